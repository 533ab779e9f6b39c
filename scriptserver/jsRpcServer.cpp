#include "jsRpcServer.h"
#include "IncomingConnection.h"
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Bytes a request socket reads ahead from the system; beyond that the peer
// is held back by TCP itself.
const qint64 kReadAhead = 1024 * 1024;
} // namespace

class jsRpcServer::Private
{
public:
  struct Pending
  {
    QPointer<QTcpSocket> socket;
    quint64 connection;
  };
  struct Queued
  {
    QPointer<IncomingConnection> connection;
    QPointer<QTcpSocket> socket;
    quint64 key;
    QByteArray message;
  };

  QTcpServer* server = nullptr;
  QMap<int, Pending> pending;
  int lastRequestId = 0;
  quint64 lastConnection = 0;
  QList<QDeadlineTimer> admissions;
  QList<Queued> queue;
  QList<IncomingConnection*> connections;
  bool delivering = false;
};

jsRpcServer::jsRpcServer(QObject* parent) : QObject(parent), d(new Private)
{
  d->server = new QTcpServer(this);
  connect(d->server, &QTcpServer::newConnection, this, &jsRpcServer::newConnection);
}

jsRpcServer::~jsRpcServer()
{
  // The connection objects go first, so that no socket closed below reaches them.
  const QList<IncomingConnection*> connections = d->connections;
  d->connections.clear();
  qDeleteAll(connections);
  delete d->server;
  delete d;
}

bool jsRpcServer::listen(unsigned short port, QHostAddress const& address)
{
  return d->server->listen(address, port);
}

bool jsRpcServer::isListening() const
{
  return d->server->isListening();
}

quint16 jsRpcServer::serverPort() const
{
  return d->server->isListening() ? d->server->serverPort() : 0;
}

QString jsRpcServer::errorString() const
{
  return d->server->errorString();
}

void jsRpcServer::admitConnection(int windowMs)
{
  d->admissions.append(QDeadlineTimer(windowMs));
}

quint64 jsRpcServer::connectionOf(int id) const
{
  auto it = d->pending.constFind(id);
  return it == d->pending.constEnd() ? 0 : it->connection;
}

int jsRpcServer::connectionCount() const
{
  return d->connections.size();
}

void jsRpcServer::newConnection()
{
  while (QTcpSocket* socket = d->server->nextPendingConnection()) {
    while (!d->admissions.isEmpty() && d->admissions.first().hasExpired())
      d->admissions.removeFirst();
    if (d->admissions.isEmpty()) {
      // Not admitted by a grant: closed at once, nothing read or sent.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    d->admissions.removeFirst();
    socket->setReadBufferSize(kReadAhead);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto* connection = new IncomingConnection(this, socket, ++d->lastConnection);
    d->connections.append(connection);
    connection->readData(); // bytes that came with the connection
  }
}

void jsRpcServer::processRequest(IncomingConnection* connection, QByteArray const& message)
{
  d->queue.append(Private::Queued{connection, connection->socket(), connection->key(), message});
  deliver();
}

void jsRpcServer::deliver()
{
  if (d->delivering)
    return;
  d->delivering = true;
  QPointer<jsRpcServer> self(this);
  while (!d->queue.isEmpty()) {
    const Private::Queued q = d->queue.takeFirst();
    const int id = ++d->lastRequestId;
    d->pending.insert(id, Private::Pending{q.socket, q.key});
    const int nul = q.message.indexOf('\0');
    const QString text = QString::fromUtf8(q.message.constData(), nul < 0 ? q.message.size() : nul);
    emit incomingRequest(id, text);
    if (!self)
      return;
    // Every request is answered exactly once, also when no one took it.
    if (d->pending.contains(id))
      sendReturnValue(id, QByteArrayLiteral("null"));
    if (q.connection)
      q.connection->replied();
  }
  d->delivering = false;
}

void jsRpcServer::sendReturnValue(int id, QByteArray const& reply)
{
  auto it = d->pending.find(id);
  if (it == d->pending.end())
    return;
  QPointer<QTcpSocket> socket = it->socket;
  d->pending.erase(it);
  if (socket && socket->state() == QAbstractSocket::ConnectedState)
    socket->write(reply);
}

void jsRpcServer::connectionFinished(IncomingConnection* connection)
{
  if (!d->connections.removeOne(connection))
    return;
  emit connectionClosed(connection->key());
}
