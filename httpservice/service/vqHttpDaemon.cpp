#include "vqHttpDaemon.h"

#include "CJxLoopbackPeer.h"
#include "QtServiceBase.h"
#include "vqDirectNotifier.h"
#include "vqNetworkMgr.h"

#include <QFile>
#include <QHostAddress>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sched.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

// One browser connection: its socket's descriptor (non-blocking) with a
// notifier for arrivals and one for room to send (on only while bytes wait),
// the bytes not yet handled, the progress of the request being read, the
// reply bytes the system has not yet taken, the file being sent and its
// clock. The clock closes the connection when it runs out: the idle time
// while no request has begun or a file it is sent does not move, the
// request time from a request's first byte (not started again by later
// bytes), the linger time once it closes; it stands still while a request
// is with the script server. It is a deadline that the daemon's one timer
// watches, so that a request starts and stops no timer of its own.
class vqHttpConnection : public QObject {
public:
  vqHttpConnection(int descriptor, QObject* parent)
    : QObject(parent), fd(descriptor), reader(descriptor, QSocketNotifier::Read, this),
      writer(descriptor, QSocketNotifier::Write, this)
  {
    writer.setEnabled(false);
    // Room for a request, kept from one to the next.
    buffer.reserve(kKeptBytes);
  }
  ~vqHttpConnection() override { close(); }

  // Lets go of the socket, its notifiers first (none may watch a closed
  // descriptor).
  void close()
  {
    if (fd < 0)
      return;
    reader.setEnabled(false);
    writer.setEnabled(false);
    ::close(fd);
    fd = -1;
  }
  // Bytes of replies that wait for the socket to take them.
  int waiting() const { return out.size() - outAt; }

  // What a connection keeps of its buffers between requests.
  static constexpr int kKeptBytes = 4096;

  int fd;
  vqDirectNotifier reader;
  vqDirectNotifier writer;
  qint64 deadline = -1;  // on the daemon's clock, in ms; -1 while it stands still
  QHostAddress peer;
  QByteArray buffer;
  QByteArray out;  // from outAt on, bytes the system has not yet taken
  int outAt = 0;
  vqHttpRequest::Progress progress;
  bool requestClock = false;  // the clock times the request being read
  bool busy = false;  // a reply is awaited from the script server
  bool closing = false;
  bool shutDown = false;  // no more is sent (a closing connection)
  bool gone = false;  // the connection has ended
  // The file being sent, the bytes of it still to go and whether the
  // connection stays open after it.
  std::unique_ptr<QFile> file;
  qint64 fileLeft = 0;
  bool fileKeepAlive = true;
  bool sending = false;  // inside sendFileBlocks
  qint64 repliedAt = -1;  // when the last reply was written, on the daemon's clock in ns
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

// The first lines of a JSON reply, up to its length. Any page may read a
// reply: what reaches the script server is decided by the origin check,
// so the reply itself hands a page nothing it could not have.
const QByteArray& keepAliveHead()
{
  static const QByteArray head("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/json; charset=utf-8\r\n"
                               "Access-Control-Allow-Origin: *\r\n");
  return head;
}

const QByteArray& closeHead()
{
  static const QByteArray head("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/json; charset=utf-8\r\n"
                               "Access-Control-Allow-Origin: *\r\n");
  return head;
}

// Appends a literal, its length known.
template <int N>
void put(QByteArray& to, const char (&text)[N])
{
  to.append(text, N - 1);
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

vqHttpDaemon::~vqHttpDaemon() = default;

void vqHttpDaemon::log(const QString& message)
{
  if (QtServiceBase* service = QtServiceBase::instance())
    service->logMessage(message, QtServiceBase::InfoMessage);
}

void vqHttpDaemon::setPaused(bool paused)
{
  m_paused = paused;
  // While paused nothing is read: bytes wait in the system; once resumed,
  // what arrived meanwhile (or the end of a connection) is read.
  for (vqHttpConnection* connection : qAsConst(m_connections))
    if (connection->fd >= 0)
      connection->reader.setEnabled(!paused);
}

int vqHttpDaemon::connectionsFrom(const QHostAddress& peer) const
{
  return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                           [&peer](const vqHttpConnection* c) { return c->peer == peer; }));
}

void vqHttpDaemon::incomingConnection(qintptr socketDescriptor)
{
  const int fd = int(socketDescriptor);
  // While paused an arrival is not served: it is closed at once.
  if (m_paused) {
    ::close(fd);
    return;
  }
  // Nothing has been read yet. A connection of another local user (or one
  // whose owner cannot be found) is closed now: only the user's own
  // programs drive the application. So is one beyond the limits of
  // connections, in all and from one address, so that no client can hold
  // every place.
  sockaddr_storage from{};
  socklen_t fromSize = sizeof from;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0
      || ::getpeername(fd, reinterpret_cast<sockaddr*>(&from), &fromSize) != 0) {
    ::close(fd);
    return;
  }
  const QHostAddress peer(reinterpret_cast<const sockaddr*>(&from));
  if (!CJxLoopbackPeer::IsOwnUser(socketDescriptor) || m_connections.size() >= m_maxConnections
      || connectionsFrom(peer) >= m_maxPerPeer) {
    ::close(fd);
    return;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto* connection = new vqHttpConnection(fd, this);
  connection->peer = peer;
  connection->reader.onActivated = [this, connection]() { readFrom(connection); };
  connection->writer.onActivated = [this, connection]() { onWritable(connection); };
  m_connections.append(connection);
  startClock(connection, m_idleTimeoutMs);
  log(QStringLiteral("New Connection"));
}

void vqHttpDaemon::readFrom(vqHttpConnection* connection)
{
  // A page's next request that the chase gave up on: how long it took.
  if (connection->repliedAt >= 0 && !connection->busy && !m_chasing) {
    if (m_epoch.nsecsElapsed() - connection->repliedAt <= kChaseWaitNs)
      m_requestWait.hit();
    connection->repliedAt = -1;
  }
  if (readNow(connection))
    chase(connection);
}

void vqHttpDaemon::chase(vqHttpConnection* connection)
{
  m_chased = connection;
  if (m_chasing)
    return;
  m_chasing = true;
  for (int turn = 0; turn < kChaseTurns && chaseOnce(); ++turn) {
  }
  m_chased = nullptr;
  m_chasing = false;
}

bool vqHttpDaemon::chaseOnce()
{
  // While a request is with the script server, its reply (which writes
  // itself out and makes its connection the one chased, in onScriptReply);
  // else the next request of the connection last answered.
  const bool reply = m_forwarding;
  ChaseWait& wait = reply ? m_replyWait : m_requestWait;
  bool waits = wait.skip == 0;
  if (!waits)
    --wait.skip;
  if (m_shared.skip > 0) {
    --m_shared.skip;
    waits = false;
  }
  const qint64 start = m_epoch.nsecsElapsed();
  bool yieldedAtOnce = false;
  for (;;) {
    if (reply) {
      if (!m_scriptClient->awaitingReply())
        return false;
      if (m_scriptClient->readNow()) {
        wait.hit();
        return true;
      }
    } else {
      vqHttpConnection* next = m_chased;
      if (!next || next->gone || next->busy || next->closing || next->file || m_paused)
        return false;
      if (readNow(next)) {
        next->repliedAt = -1;
        wait.hit();
        return true;
      }
    }
    if (!waits)
      return false;
    if (m_epoch.nsecsElapsed() - start > kChaseWaitNs) {
      wait.missed();
      return false;
    }
    // The other side most often needs the processor to answer. A yield
    // that comes back only after a slice of time went to others shows the
    // processor shared: waiting on would take time from whoever waits for
    // it, the other side among them.
    const qint64 before = m_epoch.nsecsElapsed();
    sched_yield();
    if (m_epoch.nsecsElapsed() - before > kSharedYieldNs) {
      m_shared.missed();
      return false;
    }
    if (!yieldedAtOnce) {
      yieldedAtOnce = true;
      m_shared.backoff /= 2;
    }
  }
}

bool vqHttpDaemon::readNow(vqHttpConnection* connection)
{
  if (connection->gone || m_paused)
    return false;
  // One read of what has arrived; its end (or an error) ends the connection.
  char chunk[64 * 1024];
  ssize_t n;
  do
    n = ::read(connection->fd, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    return false;
  if (n <= 0) {
    dropClient(connection);
    return false;
  }
  // A closing connection's bytes are dropped.
  if (connection->closing)
    return true;
  connection->buffer.append(chunk, int(n));
  // The first byte of a request (an empty line before one included) starts
  // its time; while a request is with the script server or a file is sent,
  // the next one's time starts once it is read.
  if (!connection->busy && !connection->file && !connection->requestClock) {
    connection->requestClock = true;
    startClock(connection, m_requestTimeoutMs);
  }
  // Bytes held for later requests while one waits are bounded too.
  if ((connection->busy || connection->file)
      && connection->buffer.size() > m_limits.maxHeaderBytes + m_limits.maxBodyBytes) {
    dropClient(connection);
    return false;
  }
  processRequests(connection);
  return true;
}

bool vqHttpDaemon::sendNow(vqHttpConnection* connection, const char* first, int firstSize, const char* second,
                           int secondSize)
{
  if (connection->gone)
    return false;
  qint64 sent = 0;
  if (connection->waiting() == 0) {
    iovec pieces[2] = {{const_cast<char*>(first), size_t(firstSize)}, {const_cast<char*>(second), size_t(secondSize)}};
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = secondSize > 0 ? 2 : 1;
    ssize_t n;
    do
      n = ::sendmsg(connection->fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      dropClient(connection);
      return false;
    }
    sent = std::max<ssize_t>(n, 0);
    if (sent == qint64(firstSize) + secondSize)
      return true;
    connection->out.resize(0);
    connection->outAt = 0;
  }
  // What the system did not take waits for room in the socket.
  if (sent < firstSize) {
    connection->out.append(first + sent, int(firstSize - sent));
    connection->out.append(second, secondSize);
  } else {
    connection->out.append(second + (sent - firstSize), int(secondSize - (sent - firstSize)));
  }
  connection->writer.setEnabled(true);
  return true;
}

void vqHttpDaemon::onWritable(vqHttpConnection* connection)
{
  if (connection->gone)
    return;
  if (connection->waiting() > 0) {
    ssize_t n;
    do
      n = ::send(connection->fd, connection->out.constData() + connection->outAt, size_t(connection->waiting()),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      dropClient(connection);
      return;
    }
    connection->outAt += int(std::max<ssize_t>(n, 0));
    if (connection->waiting() > 0)
      return;
    // Everything has gone: a large reply's room is not kept.
    if (connection->out.capacity() > vqHttpConnection::kKeptBytes)
      connection->out = QByteArray();
    else
      connection->out.resize(0);
    connection->outAt = 0;
  }
  connection->writer.setEnabled(false);
  if (connection->file) {
    if (sendFileBlocks(connection)) {
      finishReply(connection, connection->fileKeepAlive);
      // Requests that came behind the file are read now.
      processRequests(connection);
    }
  } else if (connection->closing) {
    shutDownWhenSent(connection);
  }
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
  const QList<vqHttpConnection*> connections = m_connections;
  for (vqHttpConnection* connection : connections)
    if (m_connections.contains(connection) && connection->deadline >= 0 && connection->deadline <= now) {
      connection->deadline = -1;
      dropClient(connection);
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
    // The room of a large request is not kept for the next.
    if (connection->buffer.isEmpty() && connection->buffer.capacity() > vqHttpConnection::kKeptBytes) {
      connection->buffer = QByteArray();
      connection->buffer.reserve(vqHttpConnection::kKeptBytes);
    }
    connection->requestClock = false;
    if (!hostIsTrusted(request)) {
      Reply reply;
      reply.keepAlive = request.keepAlive();
      writeClientError(connection, QStringLiteral("vqHTTPDataError"),
                       QStringLiteral("Accessed from untrusted Host: ") + request.header(vqHttpRequest::Host), reply);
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
  const std::optional<std::string_view> raw = request.rawHeader(vqHttpRequest::Host);
  if (!raw)
    return false;
  const std::string_view host = *raw;
  const quint16 listening = serverPort();
  char digits[8];
  const std::string_view port(digits, size_t(std::to_chars(digits, digits + sizeof digits, listening).ptr - digits));
  bool ascii = true;
  for (const char c : host)
    ascii = ascii && uchar(c) < 0x80;
  if (ascii) {
    // The name in any case, then its port.
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
      const size_t n = std::strlen(name);
      if (host.size() < n || qstrnicmp(host.data(), name, uint(n)) != 0)
        continue;
      if (host.size() == n ? listening == 80
                           : host[n] == ':' && host.size() == n + 1 + port.size() && host.substr(n + 1) == port)
        return true;
    }
    return false;
  }
  const QString lowered = QString::fromUtf8(host.data(), int(host.size())).toLower();
  const QString portText = QString::fromLatin1(port.data(), int(port.size()));
  for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
    const QString n = QLatin1String(name);
    if (lowered == n + QLatin1Char(':') + portText || (listening == 80 && lowered == n))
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
  // A file's reply names no Connection (the connection stays as the
  // request asked) and no CORS line.
  QByteArray reply = missing ? "HTTP/1.1 404 Not Found\r\nContent-Type: " : "HTTP/1.1 200 OK\r\nContent-Type: ";
  reply += missing ? QByteArray("text/plain; charset=utf-8") : contentType(found.fileName);
  reply += "\r\nContent-Length: " + QByteArray::number(missing ? qint64(body.size()) : found.size);
  reply += "\r\nX-Content-Type-Options: nosniff\r\n\r\n";
  reply += body;
  if (!sendNow(connection, reply.constData(), reply.size()))
    return;
  if (!found.file) {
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
  if (connection->sending || connection->gone)
    return false;
  connection->sending = true;
  startClock(connection, m_idleTimeoutMs);
  // One block more whenever less than one waits to be sent, a few in one
  // turn of the event loop, so that other connections have theirs; the
  // socket's room for more brings the next.
  for (int turn = 0; connection->fileLeft > 0 && connection->waiting() < kSendBlockBytes && turn < kBlocksPerTurn;
       ++turn) {
    if (m_block.size() != kSendBlockBytes)
      m_block.resize(kSendBlockBytes);
    const qint64 want = std::min<qint64>(kSendBlockBytes, connection->fileLeft);
    const qint64 got = connection->file->read(m_block.data(), want);
    if (got <= 0) {
      // The file shrank or cannot be read any more: the reply cannot be
      // what its length said, so the connection ends without the rest.
      connection->sending = false;
      dropClient(connection);
      return false;
    }
    if (!sendNow(connection, m_block.constData(), int(got))) {
      connection->sending = false;
      return false;
    }
    connection->fileLeft -= got;
  }
  connection->sending = false;
  if (connection->fileLeft > 0) {
    connection->writer.setEnabled(true);
    return false;
  }
  connection->file.reset();
  return true;
}

void vqHttpDaemon::processPost(vqHttpConnection* connection, const vqHttpRequest& request)
{
  vqNetworkMgr* mgr = getNetworkMgr();
  Reply reply;
  reply.keepAlive = request.postKeepAlive();
  const bool preflight = request.header(vqHttpRequest::RequestMethod) == QLatin1String("POST");
  const QString requestedHeaders = request.header(vqHttpRequest::RequestHeaders);
  const std::string_view origin = request.rawHeader(vqHttpRequest::Origin).value_or(std::string_view());
  if (!mgr || !mgr->isTrustedSite(origin)) {
    // The origin is shown as the check read it, its backslashes slashes.
    QString shown = request.header(vqHttpRequest::Origin);
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    writeClientError(connection, QStringLiteral("vqHTTPDataError"), QStringLiteral("Accessed from untrusted Site: ") + shown,
                     reply);
    return;
  }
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
  m_forwards.push_back({connection, request.body, reply});
  pumpForwards();
}

void vqHttpDaemon::pumpForwards()
{
  while (!m_forwarding && !m_forwards.empty()) {
    Forward next = std::move(m_forwards.front());
    m_forwards.pop_front();
    // A page that has gone waits for nothing: its request is not sent.
    if (!next.connection || next.connection->gone)
      continue;
    m_inFlight = std::move(next);
    m_forwarding = true;
    vqNetworkMgr* mgr = getNetworkMgr();
    if (mgr && mgr->dumping()) {
      QByteArray shown = m_inFlight.body;
      const int nul = shown.indexOf('\0');
      if (nul >= 0)
        shown.truncate(nul);
      mgr->debugDump(QStringLiteral("ToServer"), shown);
    }
    m_sentAt = m_epoch.nsecsElapsed();
    m_scriptClient->exchange(m_inFlight.body);
  }
}

void vqHttpDaemon::onScriptReply(vqTcpClient::Outcome outcome, const QByteArray& reply)
{
  if (!m_forwarding)
    return;
  Forward done = std::move(m_inFlight);
  m_inFlight = Forward();
  m_forwarding = false;
  // A reply that the chase gave up on (or never waited for): how long it took.
  if (!m_chasing && m_sentAt >= 0)
    if (m_epoch.nsecsElapsed() - m_sentAt <= kChaseWaitNs)
      m_replyWait.hit();
  m_sentAt = -1;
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
  chase(done.connection);
}

void vqHttpDaemon::writeClient(vqHttpConnection* connection, const QByteArray& data, const Reply& reply)
{
  // The header block is made in a buffer kept for it and leaves with the
  // body in one send, neither copied into the other.
  QByteArray& text = m_head;
  text.resize(0);
  text += reply.keepAlive ? keepAliveHead() : closeHead();
  put(text, "Content-Length: ");
  char digits[16];
  text.append(digits, int(std::to_chars(digits, digits + sizeof digits, data.size()).ptr - digits));
  put(text, "\r\n");
  if (reply.allowPost)
    put(text, "Access-Control-Allow-Methods: POST\r\n");
  if (reply.allowHeaders) {
    put(text, "Access-Control-Allow-Headers: ");
    text += reply.allowHeaders->toUtf8();
    put(text, "\r\n");
  }
  put(text, "\r\n");
  if (!sendNow(connection, text.constData(), text.size(), data.constData(), data.size()))
    return;
  vqNetworkMgr* mgr = getNetworkMgr();
  if (mgr && mgr->dumping())
    mgr->debugDump(QStringLiteral("ToBrowser"), text + data);
  connection->repliedAt = m_epoch.nsecsElapsed();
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
  if (keepAlive || connection->gone)
    return;
  // "Connection: close": the reply goes out, then this side stops sending.
  // What the client still sends is read and dropped until it closes too (or
  // a little while has passed), so that closing with unread bytes cannot
  // make the system discard the reply before the client has it.
  connection->closing = true;
  connection->buffer.clear();
  startClock(connection, kLingerMs);
  shutDownWhenSent(connection);
}

void vqHttpDaemon::shutDownWhenSent(vqHttpConnection* connection)
{
  if (connection->gone || connection->shutDown || connection->waiting() > 0)
    return;
  connection->shutDown = true;
  ::shutdown(connection->fd, SHUT_WR);
}

void vqHttpDaemon::dropClient(vqHttpConnection* connection)
{
  // Once: a connection ends by its end being read, a failed send or its
  // clock, whichever comes first.
  if (connection->gone)
    return;
  connection->close();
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
