// The script server: joins the handshake server to the request server. A
// granted handshake opens the request port (once) and admits one request
// connection, of the granted peer's user and address; every request is run through the request processor and its
// reply sent back on the request's own connection. A request whose peer has
// gone has the application's running command cancelled.
#ifndef JSSERVER_H
#define JSSERVER_H

#include <QObject>
#include <QString>

class jsRpcServer;
class vqAuthServer;

class jsServer : public QObject
{
  Q_OBJECT
public:
  // Creates the request server (not yet listening) and the handshake server,
  // which starts listening at once.
  explicit jsServer(int port, QObject* parent = nullptr);
  // Deletes the handshake server, then the request server.
  ~jsServer() override;

  jsRpcServer* requestServer() const { return m_rpc; }
  vqAuthServer* handshakeServer() const { return m_auth; }

public slots:
  void checkAuthorization();
  void processRequest(int id, QString request);

private slots:
  void connectionClosed(quint64 connection);
  void requestAbandoned(int id);

private:
  jsRpcServer* m_rpc;
  vqAuthServer* m_auth;
  int m_port;
  bool m_requestsConnected = false;
};

#endif
