// The handshake server: on its own loopback port it sends every accepted
// connection a fresh salt (decimal digits of a random number from the
// system's random source), takes the peer's answer, the 16-byte MD5 digest
// of the shared text followed by the salt, and writes "Granted" or "Denied".
// After every answer it signals the script server, which opens the request
// port on a grant. Connections stay open; each is checked against its own
// salt, as often as it sends.
//
// Only the user's own programs are served: a connection of another user
// (or one whose owner cannot be found) is closed as it is accepted, before
// anything is sent to it. At most 64 connections are open at once (one
// more is closed at once), and one not granted within 10 s of its
// acceptance is closed.
#ifndef VQAUTHSERVER_H
#define VQAUTHSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QTcpServer;
class QTcpSocket;
class jsServer;

class vqAuthServer : public QObject
{
  Q_OBJECT
public:
  vqAuthServer(jsServer* owner, QObject* parent = nullptr);
  ~vqAuthServer() override;

  // Reads the port and the shared text and listens on 127.0.0.1.
  bool attemptConnection();
  // The handshake port of the configuration: -1 (port 65535) without one.
  int getServerPortNumber() const;
  QString getPluginsXmlFolder() const;
  // The expected answer to a salt: 16 raw bytes.
  QByteArray CreateMD5Hash(QString const& salt) const;
  // The answer written last: "Granted", "Denied" or empty before the first.
  QString GetResponseString() const;
  // The port listened on, 0 when not listening.
  quint16 serverPort() const;
  // The user and the address of the peer granted last (-1 and null before
  // the first grant): the request connection a grant admits comes from them.
  long GrantedPeerUid() const { return m_grantedUid; }
  QHostAddress GrantedPeerAddress() const { return m_grantedAddress; }
  // The handshake connections open now.
  int connectionCount() const { return m_peers.size(); }

  // Connections served at once; how long one may take to be granted.
  static const int maxConnections = 64;
  static const int grantWithinMs = 10000;
  // A peer that leaves this many answers unread is closed.
  static const qint64 maxUnsent = 64 * 1024;
  // Tests make them smaller.
  void setLimits(int connections, int grantMs);

signals:
  void readSocketOver();

private slots:
  void connectionAccepted();
  void readSocket();

private:
  void writeToSocket(QTcpSocket* peer);
  // Closes a handshake connection and forgets it.
  void drop(QTcpSocket* peer);

  QTcpServer* m_server;
  QPointer<QTcpSocket> m_peer;
  QSet<QTcpSocket*> m_peers;
  QString m_answer;
  QString m_sharedText;
  jsServer* m_owner;
  long m_grantedUid = -1;
  QHostAddress m_grantedAddress;
  int m_maxConnections = maxConnections;
  int m_grantWithinMs = grantWithinMs;
};

#endif
