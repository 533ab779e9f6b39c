#include "jsRpcServer.h"
#include "IncomingConnection.h"
#include "jsLocalPeer.h"
#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>

namespace {
// Bytes a request socket reads ahead from the system; beyond that the peer
// is held back by TCP itself.
const qint64 kReadAhead = 1024 * 1024;
// How often an abandoned request that still runs is asked to cancel again.
const int kAbandonRepeatMs = 1000;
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
  struct Admission
  {
    QDeadlineTimer deadline;
    long uid;
    QHostAddress address;
  };
  QList<Admission> admissions;
  Limits limits;
  qint64 held = 0;
  QList<Queued> queue;
  QList<IncomingConnection*> connections;
  bool delivering = false;
  // The request running now (0: none) and its connection.
  int runningId = 0;
  QPointer<IncomingConnection> runningConnection;
  // Asks the running request's command to cancel while its peer is gone.
  QTimer* abandonTimer = nullptr;
  // Runs the queue when the event loop is about to wait, right after the
  // turn that brought the request, outside every socket's signal; a zero
  // timer stands in for a loop that only processes what is there without
  // waiting (it costs no wake-up of the loop, unlike a posted event).
  QTimer* deliveryTimer = nullptr;
};

jsRpcServer::jsRpcServer(QObject* parent) : QObject(parent), d(new Private)
{
  d->server = new QTcpServer(this);
  connect(d->server, &QTcpServer::newConnection, this, &jsRpcServer::newConnection);
  d->abandonTimer = new QTimer(this);
  connect(d->abandonTimer, &QTimer::timeout, this, &jsRpcServer::abandonRunning);
  d->deliveryTimer = new QTimer(this);
  d->deliveryTimer->setSingleShot(true);
  d->deliveryTimer->setInterval(0);
  connect(d->deliveryTimer, &QTimer::timeout, this, &jsRpcServer::deliver);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this]() {
      if (!d->queue.isEmpty())
        deliver();
    });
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

void jsRpcServer::admitConnection(long uid, QHostAddress const& address, int windowMs)
{
  d->admissions.append(Private::Admission{QDeadlineTimer(windowMs), uid, address});
}

jsRpcServer::Limits const& jsRpcServer::limits() const
{
  return d->limits;
}

void jsRpcServer::setLimits(Limits const& limits)
{
  d->limits = limits;
}

qint64 jsRpcServer::heldBytes() const
{
  return d->held;
}

bool jsRpcServer::hold(IncomingConnection* asking, qint64 delta)
{
  while (delta > 0 && d->held + delta > d->limits.heldBytes) {
    // A connection whose message runs keeps it; among the others the
    // largest holder goes, the asking one counted with what it would hold.
    IncomingConnection* largest = asking;
    qint64 most = asking->held() + delta;
    for (IncomingConnection* c : qAsConst(d->connections))
      if (c != asking && !c->m_waiting && !c->m_draining && !c->m_finished && c->held() > most) {
        largest = c;
        most = c->held();
      }
    if (largest == asking)
      return false;
    largest->closeWithError(QStringLiteral("request too large"));
  }
  d->held += delta;
  return true;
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
    while (!d->admissions.isEmpty() && d->admissions.first().deadline.hasExpired())
      d->admissions.removeFirst();
    // The peer's owner, looked up once for the connection's life.
    const long uid = d->admissions.isEmpty() ? -1 : jsLocalPeer::admittedUid(*socket);
    int admission = -1;
    for (int i = 0; uid >= 0 && i < d->admissions.size() && admission < 0; ++i)
      if (d->admissions.at(i).uid == uid && d->admissions.at(i).address == socket->peerAddress())
        admission = i;
    if (admission < 0) {
      // Not admitted by a grant of its user: closed at once, nothing read or sent.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    d->admissions.removeAt(admission);
    socket->setReadBufferSize(kReadAhead);
    // The connection object deletes its socket once nothing of it runs.
    auto* connection = new IncomingConnection(this, socket, ++d->lastConnection);
    d->connections.append(connection);
    connection->readData(); // bytes that came with the connection
  }
}

void jsRpcServer::processRequest(IncomingConnection* connection, QByteArray const& message)
{
  d->queue.append(Private::Queued{connection, connection->socket(), connection->key(), message});
  scheduleDelivery();
}

void jsRpcServer::scheduleDelivery()
{
  // Requests run from the event loop, never inside the socket's signal
  // that brought them: a request may wait in a nested event loop, in which
  // that very socket can close.
  if (!d->delivering && !d->deliveryTimer->isActive())
    d->deliveryTimer->start();
}

void jsRpcServer::deliver()
{
  if (d->delivering)
    return;
  d->deliveryTimer->stop();
  d->delivering = true;
  QPointer<jsRpcServer> self(this);
  while (!d->queue.isEmpty()) {
    const Private::Queued q = d->queue.takeFirst();
    const int id = ++d->lastRequestId;
    d->pending.insert(id, Private::Pending{q.socket, q.key});
    d->runningId = id;
    d->runningConnection = q.connection;
    // A peer that went before its request could start waits for nothing.
    if (!q.socket || q.socket->state() != QAbstractSocket::ConnectedState)
      d->abandonTimer->start(0);
    emit incomingRequest(id, QString::fromUtf8(q.message));
    if (!self)
      return;
    d->abandonTimer->stop();
    d->runningId = 0;
    d->runningConnection = nullptr;
    // Every request is answered exactly once, also when no one took it.
    if (d->pending.contains(id))
      sendReturnValue(id, QByteArrayLiteral("null"));
    if (q.connection)
      q.connection->replied();
  }
  d->delivering = false;
}

void jsRpcServer::connectionLost(IncomingConnection* connection)
{
  // Its queued messages run in turn (their replies are dropped); only the
  // one running now waits, maybe for input no one will give.
  if (d->runningId != 0 && d->runningConnection == connection && !d->abandonTimer->isActive())
    d->abandonTimer->start(0);
}

void jsRpcServer::abandonRunning()
{
  const int id = d->runningId;
  if (id == 0) {
    d->abandonTimer->stop();
    return;
  }
  d->abandonTimer->start(kAbandonRepeatMs);
  emit requestAbandoned(id);
}

void jsRpcServer::sendReturnValue(int id, QByteArray const& reply)
{
  auto it = d->pending.find(id);
  if (it == d->pending.end())
    return;
  QPointer<QTcpSocket> socket = it->socket;
  d->pending.erase(it);
  if (!socket || socket->state() != QAbstractSocket::ConnectedState)
    return;
  // What the system takes at once goes straight from the reply; the socket
  // keeps (copies) only the rest. Behind replies still unsent it keeps all,
  // so that they leave in order. An error is left to the socket's own
  // write, which meets it again and reports it as it reports any other.
  qint64 sent = 0;
  const int fd = int(socket->socketDescriptor());
  if (fd >= 0 && socket->bytesToWrite() == 0) {
    while (sent < reply.size()) {
      const ssize_t n = ::send(fd, reply.constData() + sent, size_t(reply.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0)
        sent += n;
      else if (!(n < 0 && errno == EINTR))
        break;
    }
  }
  if (sent < reply.size())
    socket->write(reply.constData() + sent, reply.size() - sent);
}

void jsRpcServer::connectionFinished(IncomingConnection* connection)
{
  if (!d->connections.removeOne(connection))
    return;
  emit connectionClosed(connection->key());
}
