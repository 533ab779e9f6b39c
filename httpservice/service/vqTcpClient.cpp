#include "vqTcpClient.h"

#include "vqAuthClient.h"
#include "vqDirectNotifier.h"
#include "vqJsonScanner.h"
#include "vqNetworkMgr.h"

#include <QHostAddress>

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

vqTcpClient::vqTcpClient(QObject* parent) : QObject(parent), m_timer(this)
{
  const vqNetworkMgr* mgr = getNetworkMgr();
  host = mgr ? mgr->serverHost : QStringLiteral("localhost");
  port = quint16(mgr ? mgr->serverPort : 7775);
  m_timer.setSingleShot(true);
  m_epoch.start();
  connect(&m_timer, &QTimer::timeout, this, &vqTcpClient::onTimeout);
}

vqTcpClient::~vqTcpClient()
{
  closeSocket();
}

void vqTcpClient::closeSocket()
{
  // The notifiers go first (none may watch a closed descriptor), and later:
  // this may run inside one's own activation.
  for (vqDirectNotifier* notifier : {m_reader.release(), m_writer.release()}) {
    if (notifier) {
      notifier->setEnabled(false);
      notifier->deleteLater();
    }
  }
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
  m_out = QByteArray();
  m_outAt = 0;
}

bool vqTcpClient::isConnected() const
{
  return m_state == Connected && m_fd >= 0;
}

void vqTcpClient::validate()
{
  if (m_state != Unconnected)
    return;
  m_state = Handshaking;
  if (m_auth)
    m_auth->deleteLater();
  m_auth = new vqAuthClient(this);
  connect(m_auth, &vqAuthClient::finished, this, &vqTcpClient::onGranted);
  m_auth->connectServer();
}

void vqTcpClient::onGranted(bool granted)
{
  if (m_state != Handshaking)
    return;
  if (!granted) {
    m_state = Unconnected;
    if (m_auth)
      m_auth->deleteLater();
    emit validated(false);
    if (m_busy)
      finish(ConnectionFailed);
    return;
  }
  // The script server listens only on the loopback address; its host name
  // is "localhost", which is sought there and nowhere else.
  m_state = Connecting;
  m_timer.start(kConnectTimeoutMs);
  m_timerDue = m_epoch.elapsed() + kConnectTimeoutMs;
  const QHostAddress address = host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                  : QHostAddress(host);
  sockaddr_storage to{};
  socklen_t toSize = 0;
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  if (isV4) {
    auto& in = reinterpret_cast<sockaddr_in&>(to);
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    in.sin_addr.s_addr = htonl(v4);
    toSize = sizeof in;
  } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(to);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    std::memcpy(&in6.sin6_addr, &bytes, sizeof bytes);
    toSize = sizeof in6;
  }
  m_fd = toSize ? ::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) : -1;
  int result = -1;
  if (m_fd >= 0) {
    do
      result = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), toSize);
    while (result < 0 && errno == EINTR);
  }
  if (m_fd < 0 || (result < 0 && errno != EINPROGRESS)) {
    // No address, or refused at once: as a connection that failed.
    onDropped();
    return;
  }
  // The connection's outcome comes as room to send.
  m_reader = std::make_unique<vqDirectNotifier>(m_fd, QSocketNotifier::Read, this);
  m_reader->setEnabled(false);
  m_reader->onActivated = [this]() { readData(); };
  m_writer = std::make_unique<vqDirectNotifier>(m_fd, QSocketNotifier::Write, this);
  m_writer->onActivated = [this]() { onWritable(); };
}

void vqTcpClient::onWritable()
{
  if (m_state == Connecting) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
      onDropped();
      return;
    }
    m_writer->setEnabled(false);
    onConnected();
    return;
  }
  if (m_state != Connected)
    return;
  ssize_t n;
  do
    n = ::send(m_fd, m_out.constData() + m_outAt, size_t(m_out.size() - m_outAt), MSG_NOSIGNAL | MSG_DONTWAIT);
  while (n < 0 && errno == EINTR);
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
    onDropped();
    return;
  }
  m_outAt += int(std::max<ssize_t>(n, 0));
  if (m_outAt < m_out.size())
    return;
  m_out = QByteArray();
  m_outAt = 0;
  m_writer->setEnabled(false);
}

void vqTcpClient::onConnected()
{
  if (m_state != Connecting)
    return;
  m_timer.stop();
  m_state = Connected;
  const int one = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_reader->setEnabled(true);
  // The handshake connection has served its turn.
  if (m_auth)
    m_auth->deleteLater();
  emit validated(true);
  if (m_busy && !m_sent)
    writeData(m_request);
}

void vqTcpClient::onDropped()
{
  if (m_state == Handshaking || m_state == Unconnected)
    return;
  const bool wasConnecting = m_state == Connecting;
  m_state = Unconnected;
  m_timer.stop();
  closeSocket();
  if (wasConnecting)
    emit validated(false);
  if (m_busy)
    finish(m_sent ? ConnectionLost : ConnectionFailed);
}

void vqTcpClient::exchange(const QByteArray& body)
{
  m_busy = true;
  m_sent = false;
  m_request = body;
  m_reply.clear();
  if (isConnected())
    writeData(body);
  else
    validate();
}

void vqTcpClient::abandon()
{
  if (!m_busy)
    return;
  const bool sent = m_sent;
  m_busy = false;
  m_sent = false;
  m_request.clear();
  m_reply.clear();
  // Not yet sent (the channel still opening): the channel goes on opening
  // for the next request.
  if (!sent)
    return;
  m_timer.stop();
  m_state = Unconnected;
  closeSocket();
}

void vqTcpClient::writeData(const QByteArray& data)
{
  m_sent = true;
  // Bytes that came outside an exchange were read and dropped when they
  // came (readData): no reply to this one. What the system does not take
  // at once goes when the socket has room.
  ssize_t n = 0;
  if (m_outAt == m_out.size()) {
    do
      n = ::send(m_fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      onDropped();
      return;
    }
    n = std::max<ssize_t>(n, 0);
  }
  if (n < data.size()) {
    m_out.append(data.constData() + n, int(data.size() - n));
    m_writer->setEnabled(true);
  }
  // The reply's time is a deadline; the timer is started again only when
  // it would fire after it (a timer still running from an earlier request
  // fires sooner and is sent on to the deadline then).
  m_replyDeadline = m_epoch.elapsed() + m_replyTimeoutMs;
  if (!m_timer.isActive() || m_timerDue > m_replyDeadline) {
    m_timerDue = m_replyDeadline;
    m_timer.start(m_replyTimeoutMs);
  }
}

bool vqTcpClient::readData()
{
  if (m_state != Connected)
    return false;
  const bool awaited = m_busy && m_sent;
  char chunk[64 * 1024];
  ssize_t n;
  do
    n = ::read(m_fd, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    return false;
  if (n <= 0) {
    // The script server closed the channel.
    onDropped();
    return true;
  }
  // Bytes that came outside an exchange are dropped.
  if (!awaited)
    return true;
  m_reply.append(chunk, int(n));
  if (m_reply.size() > kMaxReplyBytes) {
    m_state = Unconnected;
    m_timer.stop();
    closeSocket();
    finish(TooLarge);
    return true;
  }
  int end = 0;
  switch (vqJsonScanner::scan(m_reply, 0, &end)) {
  case vqJsonScanner::Incomplete:
    break;
  case vqJsonScanner::Complete:
    finish(Replied, m_reply.left(end));
    break;
  case vqJsonScanner::Invalid:
    // Not JSON: handed on as it came, the reply being the script server's.
    finish(Replied, m_reply);
    break;
  }
  return true;
}

void vqTcpClient::onTimeout()
{
  if (m_state == Connecting) {
    m_state = Unconnected;
    closeSocket();
    emit validated(false);
    if (m_busy)
      finish(ConnectionFailed);
    return;
  }
  if (m_busy && m_sent) {
    const qint64 left = m_replyDeadline - m_epoch.elapsed();
    if (left > 0) {
      m_timerDue = m_replyDeadline;
      m_timer.start(int(left));
      return;
    }
    m_state = Unconnected;
    closeSocket();
    finish(TimedOut);
  }
}

void vqTcpClient::finish(Outcome outcome, const QByteArray& reply)
{
  // The reply may be the one gathered here, which is cleared for the next.
  const QByteArray answer = reply;
  // A reply's timer is left to run out on its own: the next request most
  // often comes before it does.
  if (outcome != Replied)
    m_timer.stop();
  m_busy = false;
  m_sent = false;
  m_request.clear();
  m_reply.clear();
  emit finished(outcome, answer);
}
