// The handshake server: on its own loopback port it sends every accepted
// connection a fresh salt (decimal digits of a random number from the
// system's random source), takes the peer's answer, the 16-byte MD5 digest
// of the shared text followed by the salt, and writes "Granted" or "Denied".
// After every answer it signals the script server, which opens the request
// port on a grant. Connections stay open; each is checked against its own
// salt, as often as it sends.
#ifndef VQAUTHSERVER_H
#define VQAUTHSERVER_H

#include <QByteArray>
#include <QObject>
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

signals:
  void readSocketOver();

private slots:
  void connectionAccepted();
  void readSocket();

private:
  void writeToSocket(QTcpSocket* peer);

  QTcpServer* m_server;
  QTcpSocket* m_peer = nullptr;
  QString m_answer;
  QString m_sharedText;
  jsServer* m_owner;
};

#endif
