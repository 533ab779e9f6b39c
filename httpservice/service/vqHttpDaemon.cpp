#include "vqHttpDaemon.h"

#include "CJxLoopbackPeer.h"
#include "QtServiceBase.h"
#include "vqNetworkMgr.h"
#include "vqSocketWrite.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

// One browser connection: its socket, the bytes not yet handled, the
// progress of the request being read, the file being sent and its clock.
// The clock closes the connection when it runs out: the idle time while no
// request has begun or a file it is sent does not move, the request time
// from a request's first byte (not started again by later bytes), the
// linger time once it closes; it stands still while a request is with the
// script server. It is a deadline that the daemon's one timer watches, so
// that a request starts and stops no timer of its own.
class vqHttpConnection : public QObject {
public:
  explicit vqHttpConnection(QObject* parent) : QObject(parent), socket(new QTcpSocket(this)) {}

  QTcpSocket* socket;
  qint64 deadline = -1;  // on the daemon's clock, in ms; -1 while it stands still
  QHostAddress peer;
  QByteArray buffer;
  vqHttpRequest::Progress progress;
  bool requestClock = false;  // the clock times the request being read
  bool busy = false;  // a reply is awaited from the script server
  bool closing = false;
  bool gone = false;  // the browser has closed the connection
  // The file being sent, the bytes of it still to go and whether the
  // connection stays open after it.
  std::unique_ptr<QFile> file;
  qint64 fileLeft = 0;
  bool fileKeepAlive = true;
  bool sending = false;  // inside sendFileBlocks
};

namespace {

// The content type of a file by its name's extension.
QByteArray contentType(const QString& fileName)
{
  static const QMap<QString, QByteArray> types = {
    {QStringLiteral("html"), "text/html; charset=utf-8"},
    {QStringLiteral("htm"), "text/html; charset=utf-8"},
    {QStringLiteral("js"), "text/javascript; charset=utf-8"},
    {QStringLiteral("mjs"), "text/javascript; charset=utf-8"},
    {QStringLiteral("css"), "text/css; charset=utf-8"},
    {QStringLiteral("json"), "application/json"},
    {QStringLiteral("txt"), "text/plain; charset=utf-8"},
    {QStringLiteral("xml"), "application/xml"},
    {QStringLiteral("svg"), "image/svg+xml"},
    {QStringLiteral("png"), "image/png"},
    {QStringLiteral("jpg"), "image/jpeg"},
    {QStringLiteral("jpeg"), "image/jpeg"},
    {QStringLiteral("gif"), "image/gif"},
    {QStringLiteral("ico"), "image/x-icon"},
    {QStringLiteral("webp"), "image/webp"},
    {QStringLiteral("wasm"), "application/wasm"},
    {QStringLiteral("woff"), "font/woff"},
    {QStringLiteral("woff2"), "font/woff2"},
    {QStringLiteral("pdf"), "application/pdf"},
  };
  const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return "application/octet-stream";
  return types.value(name.mid(dot + 1).toLower(), "application/octet-stream");
}

// The path of a request target: the query and fragment dropped, the rest
// percent-decoded as UTF-8.
QString targetPath(const QByteArray& target)
{
  QByteArray path = target;
  const int cut = path.indexOf('?');
  if (cut >= 0)
    path.truncate(cut);
  const int hash = path.indexOf('#');
  if (hash >= 0)
    path.truncate(hash);
  const QByteArray decoded = QByteArray::fromPercentEncoding(path);
  return QString::fromUtf8(decoded.constData(), decoded.size());
}

// How long a closing connection is drained before it is dropped.
constexpr int kLingerMs = 2000;

} // namespace

QString vqJsonEscape(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case '"':
      out += QStringLiteral("\\\"");
      break;
    case '\\':
      out += QStringLiteral("\\\\");
      break;
    case '\n':
      out += QStringLiteral("\\n");
      break;
    case '\r':
      out += QStringLiteral("\\r");
      break;
    case '\t':
      out += QStringLiteral("\\t");
      break;
    default:
      if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      else
        out += c;
    }
  }
  return out;
}

vqHttpDaemon::vqHttpDaemon(quint16 port, QObject* parent) : QTcpServer(parent), m_scriptClient(new vqTcpClient(this))
{
  listen(QHostAddress(QHostAddress::LocalHost), port);
  connect(m_scriptClient, &vqTcpClient::finished, this, &vqHttpDaemon::onScriptReply);
  m_epoch.start();
  m_clock.setSingleShot(true);
  connect(&m_clock, &QTimer::timeout, this, &vqHttpDaemon::onClock);
  // The channel opens at once, so that the first page's request finds it.
  m_scriptClient->validate();
}

vqHttpDaemon::~vqHttpDaemon()
{
  for (vqHttpConnection* connection : m_connections)
    connection->socket->disconnect(this);
}

void vqHttpDaemon::log(const QString& message)
{
  if (QtServiceBase* service = QtServiceBase::instance())
    service->logMessage(message, QtServiceBase::InfoMessage);
}

void vqHttpDaemon::setPaused(bool paused)
{
  m_paused = paused;
  if (paused)
    return;
  // What arrived meanwhile is read now.
  const QList<vqHttpConnection*> connections = m_connections;
  for (vqHttpConnection* connection : connections)
    if (m_connections.contains(connection) && connection->socket->bytesAvailable() > 0)
      readFrom(connection);
}

int vqHttpDaemon::connectionsFrom(const QHostAddress& peer) const
{
  return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                           [&peer](const vqHttpConnection* c) { return c->peer == peer; }));
}

void vqHttpDaemon::incomingConnection(qintptr socketDescriptor)
{
  // While paused an arrival is not served: it is closed at once.
  if (m_paused) {
    ::close(int(socketDescriptor));
    return;
  }
  auto* connection = new vqHttpConnection(this);
  if (!connection->socket->setSocketDescriptor(socketDescriptor)) {
    ::close(int(socketDescriptor));
    delete connection;
    return;
  }
  // Nothing has been read yet. A connection of another local user (or one
  // whose owner cannot be found) is closed now: only the user's own
  // programs drive the application. So is one beyond the limits of
  // connections, in all and from one address, so that no client can hold
  // every place.
  connection->peer = connection->socket->peerAddress();
  if (!CJxLoopbackPeer::IsOwnUser(*connection->socket) || m_connections.size() >= m_maxConnections
      || connectionsFrom(connection->peer) >= m_maxPerPeer) {
    connection->socket->abort();
    delete connection;
    return;
  }
  connection->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  m_connections.append(connection);
  connect(connection->socket, &QTcpSocket::readyRead, this, &vqHttpDaemon::readClient);
  connect(connection->socket, &QTcpSocket::disconnected, this, &vqHttpDaemon::discardClient);
  connect(connection->socket, &QTcpSocket::bytesWritten, connection, [this, connection]() {
    if (connection->file && sendFileBlocks(connection)) {
      finishReply(connection, connection->fileKeepAlive);
      // Requests that came behind the file are read now.
      processRequests(connection);
    }
  });
  startClock(connection, m_idleTimeoutMs);
  log(QStringLiteral("New Connection"));
}

void vqHttpDaemon::readClient()
{
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  if (!socket || m_paused)
    return;
  readFrom(static_cast<vqHttpConnection*>(socket->parent()));
}

void vqHttpDaemon::readFrom(vqHttpConnection* connection)
{
  if (connection->gone)
    return;
  if (connection->closing) {
    m_discard.resize(0);
    if (vqReadOnce(*connection->socket, m_discard) < 0)
      dropClient(connection);
    return;
  }
  const int before = connection->buffer.size();
  if (vqReadOnce(*connection->socket, connection->buffer) < 0) {
    dropClient(connection);
    return;
  }
  // The first byte of a request (an empty line before one included) starts
  // its time; while a request is with the script server or a file is sent,
  // the next one's time starts once it is read.
  if (connection->buffer.size() > before && !connection->busy && !connection->file && !connection->requestClock) {
    connection->requestClock = true;
    startClock(connection, m_requestTimeoutMs);
  }
  // Bytes held for later requests while one waits are bounded too.
  if ((connection->busy || connection->file)
      && connection->buffer.size() > m_limits.maxHeaderBytes + m_limits.maxBodyBytes) {
    connection->socket->abort();
    return;
  }
  processRequests(connection);
}

void vqHttpDaemon::startClock(vqHttpConnection* connection, int ms)
{
  const qint64 now = m_epoch.elapsed();
  connection->deadline = now + ms;
  // The timer is moved only when this deadline comes before the one it
  // waits for; a later one is found when the timer fires.
  if (!m_clock.isActive() || connection->deadline < m_clockDue) {
    m_clockDue = connection->deadline;
    m_clock.start(ms);
  }
}

void vqHttpDaemon::onClock()
{
  const qint64 now = m_epoch.elapsed();
  // Closing one may close others (their signals run at once): the list is
  // walked as it was, each still there checked again.
  const QList<vqHttpConnection*> connections = m_connections;
  for (vqHttpConnection* connection : connections)
    if (m_connections.contains(connection) && connection->deadline >= 0 && connection->deadline <= now) {
      connection->deadline = -1;
      connection->socket->abort();
    }
  qint64 next = -1;
  for (const vqHttpConnection* connection : qAsConst(m_connections))
    if (connection->deadline >= 0 && (next < 0 || connection->deadline < next))
      next = connection->deadline;
  if (next >= 0) {
    m_clockDue = next;
    m_clock.start(int(std::max<qint64>(0, next - m_epoch.elapsed())));
  }
}

void vqHttpDaemon::updateClock(vqHttpConnection* connection)
{
  // Closing connections linger on their own time; a request with the
  // script server has its own bound there; a file being sent keeps the
  // idle time, started again by every block that leaves.
  if (connection->closing || connection->file || connection->gone)
    return;
  if (connection->busy) {
    connection->requestClock = false;
    connection->deadline = -1;
    return;
  }
  if (connection->buffer.isEmpty() && !connection->requestClock) {
    startClock(connection, m_idleTimeoutMs);
    return;
  }
  // A request has begun: from its first byte it has the request time to
  // arrive whole, however its bytes trickle in.
  if (!connection->requestClock) {
    connection->requestClock = true;
    startClock(connection, m_requestTimeoutMs);
  }
}

void vqHttpDaemon::processRequests(vqHttpConnection* connection)
{
  while (!connection->busy && !connection->closing && !connection->file && !connection->gone) {
    // Empty lines before a request are passed over.
    int skip = 0;
    while (skip < connection->buffer.size() && (connection->buffer[skip] == '\r' || connection->buffer[skip] == '\n'))
      ++skip;
    if (skip > 0 && connection->progress.headerEnd < 0)
      connection->buffer.remove(0, skip);
    if (connection->buffer.isEmpty())
      break;
    vqHttpRequest request;
    int consumed = 0;
    const vqHttpRequest::Status status =
      vqHttpRequest::parse(connection->buffer, m_limits, &connection->progress, &request, &consumed);
    Reply closing;
    closing.keepAlive = false;
    switch (status) {
    case vqHttpRequest::Incomplete:
      updateClock(connection);
      return;
    case vqHttpRequest::Malformed:
      writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("Malformed request"), closing);
      return;
    case vqHttpRequest::TooLarge:
      writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("Request too large"), closing);
      return;
    case vqHttpRequest::Unsupported:
      writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("Transfer-Encoding not supported"),
                       closing);
      return;
    case vqHttpRequest::Complete:
      break;
    }
    connection->buffer.remove(0, consumed);
    connection->requestClock = false;
    if (!hostIsTrusted(request)) {
      Reply reply;
      reply.keepAlive = request.keepAlive();
      writeClientError(connection, QStringLiteral("vqHTTPDataError"),
                       QStringLiteral("Accessed from untrusted Host: ") + request.header(QStringLiteral("Host")), reply);
    } else if (request.method == "GET") {
      processGet(connection, request);
    } else {
      processPost(connection, request);
    }
  }
  updateClock(connection);
}

bool vqHttpDaemon::hostIsTrusted(const vqHttpRequest& request) const
{
  // Pages of any other name that reach this port (a name made to point at
  // the loopback address) are kept out.
  const QByteArray* raw = request.rawHeader(QStringLiteral("Host"));
  if (!raw)
    return false;
  const quint16 listening = serverPort();
  const QByteArray port = QByteArray::number(listening);
  bool ascii = true;
  for (const char c : *raw)
    ascii = ascii && uchar(c) < 0x80;
  if (ascii) {
    // The name in any case, then its port.
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
      const int n = int(std::strlen(name));
      if (raw->size() < n || qstrnicmp(raw->constData(), name, uint(n)) != 0)
        continue;
      if (raw->size() == n ? listening == 80
                           : raw->at(n) == ':' && raw->size() == n + 1 + port.size() && raw->endsWith(port))
        return true;
    }
    return false;
  }
  const QString host = QString::fromUtf8(*raw).toLower();
  const QString portText = QString::fromLatin1(port);
  for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
    const QString n = QLatin1String(name);
    if (host == n + QLatin1Char(':') + portText || (listening == 80 && host == n))
      return true;
  }
  return false;
}

void vqHttpDaemon::processGet(vqHttpConnection* connection, const vqHttpRequest& request)
{
  QString path = targetPath(request.target);
  vqNetworkMgr::FoundFile found = getNetworkMgr() ? getNetworkMgr()->findFile(path) : vqNetworkMgr::FoundFile();
  const bool keepAlive = request.keepAlive();
  // A file that is not there (or not inside the web folders) is said so.
  const bool missing = found.fileName.isEmpty();
  const QByteArray body = missing ? QByteArray("Not Found\n") : QByteArray();
  QByteArray reply = missing ? "HTTP/1.1 404 Not Found\r\nConnection: " : "HTTP/1.1 200 OK\r\nConnection: ";
  reply += keepAlive ? "keep-alive" : "close";
  reply += "\r\nContent-Type: ";
  reply += missing ? QByteArray("text/plain; charset=utf-8") : contentType(found.fileName);
  reply += "\r\nContent-Length: " + QByteArray::number(missing ? qint64(body.size()) : found.size);
  reply += "\r\nX-Content-Type-Options: nosniff\r\n\r\n";
  reply += body;
  connection->socket->write(reply);
  if (!found.file) {
    connection->socket->flush();
    finishReply(connection, keepAlive);
    return;
  }
  // The file follows in blocks as the socket takes them: never read whole,
  // so that large files and many of them cost the service little memory.
  connection->file = std::move(found.file);
  connection->fileLeft = found.size;
  connection->fileKeepAlive = keepAlive;
  connection->requestClock = false;
  startClock(connection, m_idleTimeoutMs);
  if (sendFileBlocks(connection))
    finishReply(connection, keepAlive);
}

bool vqHttpDaemon::sendFileBlocks(vqHttpConnection* connection)
{
  if (connection->sending)
    return false;
  connection->sending = true;
  startClock(connection, m_idleTimeoutMs);
  QTcpSocket* socket = connection->socket;
  // One block more whenever less than one is waiting in the socket: the
  // socket writes it out from the event loop and reports it, which brings
  // the next.
  while (connection->fileLeft > 0 && socket->bytesToWrite() < kSendBlockBytes
         && socket->state() == QAbstractSocket::ConnectedState) {
    if (m_block.size() != kSendBlockBytes)
      m_block.resize(kSendBlockBytes);
    const qint64 want = std::min<qint64>(kSendBlockBytes, connection->fileLeft);
    const qint64 got = connection->file->read(m_block.data(), want);
    if (got <= 0) {
      // The file shrank or cannot be read any more: the reply cannot be
      // what its length said, so the connection ends without the rest.
      connection->file.reset();
      connection->sending = false;
      socket->abort();
      return false;
    }
    socket->write(m_block.constData(), got);
    connection->fileLeft -= got;
  }
  connection->sending = false;
  if (connection->fileLeft > 0)
    return false;
  connection->file.reset();
  // The last block leaves now, as every other reply does.
  socket->flush();
  return true;
}

void vqHttpDaemon::processPost(vqHttpConnection* connection, const vqHttpRequest& request)
{
  vqNetworkMgr* mgr = getNetworkMgr();
  Reply reply;
  reply.keepAlive = request.keepAlive();
  const bool preflight = request.header(QStringLiteral("Access-Control-Request-Method")) == QLatin1String("POST");
  const QString requestedHeaders = request.header(QStringLiteral("Access-Control-Request-Headers"));
  const QString origin = request.header(QStringLiteral("Origin"));
  if (!mgr || !mgr->isTrustedSite(origin)) {
    writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("Accessed from untrusted Site: ") + origin,
                     reply);
    return;
  }
  reply.allowOrigin = origin;
  if (preflight) {
    Reply allow = reply;
    allow.allowPost = true;
    allow.allowHeaders = &requestedHeaders;
    writeClient(connection, QByteArray(), allow);
    return;
  }
  if (request.body.isEmpty()) {
    writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("NULL data"), reply);
    return;
  }
  // The body waits for its turn on the request channel; this connection
  // reads nothing more until its reply is written.
  connection->busy = true;
  m_forwards.enqueue({connection, request.body, reply});
  pumpForwards();
}

void vqHttpDaemon::pumpForwards()
{
  while (!m_forwarding && !m_forwards.isEmpty()) {
    Forward next = m_forwards.dequeue();
    // A page that has gone waits for nothing: its request is not sent.
    if (!next.connection || next.connection->gone)
      continue;
    m_inFlight = next;
    m_forwarding = true;
    vqNetworkMgr* mgr = getNetworkMgr();
    if (mgr && mgr->dumping()) {
      QByteArray shown = next.body;
      const int nul = shown.indexOf('\0');
      if (nul >= 0)
        shown.truncate(nul);
      mgr->debugDump(QStringLiteral("ToServer"), shown);
    }
    m_scriptClient->exchange(next.body);
  }
}

void vqHttpDaemon::onScriptReply(vqTcpClient::Outcome outcome, const QByteArray& reply)
{
  if (!m_forwarding)
    return;
  Forward done = m_inFlight;
  m_inFlight = Forward();
  m_forwarding = false;
  if (vqHttpConnection* connection = done.connection) {
    connection->busy = false;
    switch (outcome) {
    case vqTcpClient::Replied:
      writeClient(connection, reply, done.reply);
      break;
    case vqTcpClient::TimedOut:
      writeClientError(connection, QStringLiteral("vqJServerError"), QStringLiteral("jsServer reply timed out"), done.reply);
      break;
    case vqTcpClient::TooLarge:
      writeClientError(connection, QStringLiteral("vqJServerError"), QStringLiteral("jsServer reply too large"), done.reply);
      break;
    case vqTcpClient::ConnectionFailed:
    case vqTcpClient::ConnectionLost:
      writeClientError(connection, QStringLiteral("vqJServerError"), QStringLiteral("jsServer connection Failed"),
                       done.reply);
      break;
    }
    // Requests that came behind the forwarded one are read now.
    if (!connection->closing)
      processRequests(connection);
  }
  pumpForwards();
}

void vqHttpDaemon::writeClient(vqHttpConnection* connection, const QByteArray& data, const Reply& reply)
{
  // The header block is made in a buffer kept for it and leaves with the
  // body in one write, neither copied into the other.
  QByteArray& text = m_head;
  text.resize(0);
  text += "HTTP/1.1 200 OK\r\nConnection: ";
  text += reply.keepAlive ? "keep-alive" : "close";
  text += "\r\nContent-Type: text/json; charset=utf-8\r\n";
  if (!reply.allowOrigin.isEmpty()) {
    text += "Access-Control-Allow-Origin: ";
    text += reply.allowOrigin.toUtf8();
    text += "\r\nVary: Origin\r\n";
  }
  text += "Content-Length: ";
  text += QByteArray::number(data.size());
  text += "\r\n";
  if (reply.allowPost)
    text += "Access-Control-Allow-Methods: POST\r\n";
  if (reply.allowHeaders) {
    text += "Access-Control-Allow-Headers: ";
    text += reply.allowHeaders->toUtf8();
    text += "\r\n";
  }
  text += "\r\n";
  vqWriteNow(*connection->socket, text, data);
  vqNetworkMgr* mgr = getNetworkMgr();
  if (mgr && mgr->dumping())
    mgr->debugDump(QStringLiteral("ToBrowser"), text + data);
  finishReply(connection, reply.keepAlive);
}

void vqHttpDaemon::writeClientError(vqHttpConnection* connection, const QString& errType, const QString& errStr,
                                    const Reply& reply)
{
  const QString body = QStringLiteral("{\"name\":\"") + vqJsonEscape(errType) + QStringLiteral("\", \"message\":\"")
                       + vqJsonEscape(errStr) + QStringLiteral("\\n\"}");
  writeClient(connection, body.toUtf8(), reply);
}

void vqHttpDaemon::finishReply(vqHttpConnection* connection, bool keepAlive)
{
  // A connection that stays open is timed again by processRequests.
  if (keepAlive)
    return;
  // "Connection: close": the reply goes out, then this side stops sending.
  // What the client still sends is read and dropped until it closes too (or
  // a little while has passed), so that closing with unread bytes cannot
  // make the system discard the reply before the client has it.
  connection->closing = true;
  connection->buffer.clear();
  startClock(connection, kLingerMs);
  QTcpSocket* socket = connection->socket;
  auto shutDown = [socket]() {
    if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
      ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
  };
  connect(socket, &QTcpSocket::bytesWritten, connection, shutDown);
  shutDown();
}

void vqHttpDaemon::discardClient()
{
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  if (!socket)
    return;
  dropClient(static_cast<vqHttpConnection*>(socket->parent()));
}

void vqHttpDaemon::dropClient(vqHttpConnection* connection)
{
  // Once: the end of a connection is seen by a read as well as signalled.
  if (connection->gone)
    return;
  connection->socket->disconnect(this);
  m_connections.removeOne(connection);
  connection->gone = true;
  connection->file.reset();
  connection->deadline = -1;
  connection->deleteLater();
  log(QStringLiteral("Connection closed"));
  // The page whose request is with the script server has gone: the channel
  // is dropped, so that the script server cancels what the request waits
  // on (a command waiting for input), and the next request goes over a new
  // channel instead of waiting for a reply no one will read.
  if (m_forwarding && m_inFlight.connection == connection) {
    m_inFlight = Forward();
    m_forwarding = false;
    m_scriptClient->abandon();
    pumpForwards();
  }
}
