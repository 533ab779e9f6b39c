// The request server: accepts the request connections on the loopback
// request port, cuts each connection's bytes into request messages, numbers
// the requests (1, 2, 3 ... over all connections) and hands their text on
// through incomingRequest(); sendReturnValue() writes each reply to the
// connection its request came from.
//
// Requests are handled one at a time: while one runs (a request that waits
// for a prompt runs a nested event loop), the others wait in turn, and a
// connection's next message is read only after its reply went out. Requests
// run from the event loop, never inside a socket's signal. When the peer of
// the running request goes away (or has gone before it started),
// requestAbandoned() asks for the command it waits on to be cancelled, as
// soon as the request gives the event loop a turn and then every second
// while it still runs; its reply is dropped and the next request runs. Only
// a connection admitted by a granted handshake is kept: one of the granted
// peer's user, from its address, within 10 s of the grant; any other is
// closed at once, before a byte is read.
//
// What a client can make the server hold is bounded: the bytes of
// unfinished requests over all connections together (past the bound, the
// largest holder gets the size error and its connection is ended), and
// a connection's replies its peer has not read (past the bound, the
// connection's requests are not read until they have gone out).
#ifndef JSRPCSERVER_H
#define JSRPCSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class IncomingConnection;
class QTcpSocket;

class jsRpcServer : public QObject
{
  Q_OBJECT
public:
  explicit jsRpcServer(QObject* parent = nullptr);
  ~jsRpcServer() override;

  bool listen(unsigned short port, QHostAddress const& address);
  bool isListening() const;
  // The port listened on (the system's choice for port 0), 0 when not listening.
  quint16 serverPort() const;
  QString errorString() const;

  // Lets in the next request connection of that user from that address
  // accepted within windowMs; every grant of the handshake admits one.
  void admitConnection(long uid, QHostAddress const& address, int windowMs = 10000);
  // The connection of a request in progress, 0 for an id that isn't pending.
  quint64 connectionOf(int id) const;
  // The open request connections.
  int connectionCount() const;

  struct Limits
  {
    // The bytes held for unfinished requests of all connections together.
    qint64 heldBytes = 256ll * 1024 * 1024;
    // The replies of one connection that may wait for its peer to read
    // them before its requests are no longer read.
    qint64 unsentBytes = 16ll * 1024 * 1024;
  };
  Limits const& limits() const;
  // Tests make them smaller.
  void setLimits(Limits const& limits);
  // The bytes held now for requests not yet finished.
  qint64 heldBytes() const;

signals:
  void incomingRequest(int id, QString request);
  // The peer of the running request id has gone: the command it waits on
  // is to be cancelled.
  void requestAbandoned(int id);
  // A request connection has closed and its last request is done.
  void connectionClosed(quint64 connection);

public slots:
  void newConnection();
  // Writes the reply of a request to its connection; dropped when the id isn't
  // pending or its connection has gone.
  void sendReturnValue(int id, QByteArray const& reply);

private:
  friend class IncomingConnection;
  // A connection has one complete message.
  void processRequest(IncomingConnection* connection, QByteArray const& message);
  void connectionFinished(IncomingConnection* connection);
  // The peer of a connection with a message queued or running has gone.
  void connectionLost(IncomingConnection* connection);
  void scheduleDelivery();
  void deliver();
  void abandonRunning();
  // A connection's request bytes grow or shrink by delta. Growing past the
  // bound ends, with the size error, the connection that holds the most
  // (so that one client's unfinished requests can't keep every other
  // request out) until the bytes fit; false, nothing counted, when the
  // asking connection itself holds the most.
  bool hold(IncomingConnection* asking, qint64 delta);

  class Private;
  Private* d;
};

#endif
