#include "vqTcpClient.h"

#include "vqAuthClient.h"
#include "vqJsonScanner.h"
#include "vqNetworkMgr.h"
#include "vqSocketWrite.h"

#include <QHostAddress>

vqTcpClient::vqTcpClient(QObject* parent) : QObject(parent), socket(this), m_timer(this)
{
  const vqNetworkMgr* mgr = getNetworkMgr();
  host = mgr ? mgr->serverHost : QStringLiteral("localhost");
  port = quint16(mgr ? mgr->serverPort : 7775);
  m_timer.setSingleShot(true);
  m_epoch.start();
  connect(&m_timer, &QTimer::timeout, this, &vqTcpClient::onTimeout);
  connect(&socket, &QAbstractSocket::connected, this, &vqTcpClient::onConnected);
  connect(&socket, &QAbstractSocket::errorOccurred, this, &vqTcpClient::onDropped);
  connect(&socket, &QAbstractSocket::disconnected, this, &vqTcpClient::onDropped);
  connect(&socket, &QIODevice::readyRead, this, &vqTcpClient::readData);
}

vqTcpClient::~vqTcpClient()
{
  socket.disconnect(this);
  socket.abort();
}

bool vqTcpClient::isConnected() const
{
  return m_state == Connected && socket.state() == QAbstractSocket::ConnectedState;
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
  // Unbuffered: a reply is read by one read straight into it.
  socket.connectToHost(address, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void vqTcpClient::onConnected()
{
  if (m_state != Connecting)
    return;
  m_timer.stop();
  m_state = Connected;
  socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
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
  socket.abort();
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
  socket.abort();
}

void vqTcpClient::writeData(const QByteArray& data)
{
  m_sent = true;
  // Bytes that came outside an exchange were read and dropped when they
  // came (readData): no reply to this one.
  vqWriteNow(socket, data);
  // The reply's time is a deadline; the timer is started again only when
  // it would fire after it (a timer still running from an earlier request
  // fires sooner and is sent on to the deadline then).
  m_replyDeadline = m_epoch.elapsed() + m_replyTimeoutMs;
  if (!m_timer.isActive() || m_timerDue > m_replyDeadline) {
    m_timerDue = m_replyDeadline;
    m_timer.start(m_replyTimeoutMs);
  }
}

void vqTcpClient::readData()
{
  const bool awaited = m_busy && m_sent;
  if (!awaited)
    m_discard.resize(0);
  if (vqReadOnce(socket, awaited ? m_reply : m_discard) < 0) {
    // The script server closed the channel (the socket, unbuffered, does
    // not say so itself).
    if (m_state == Connected)
      onDropped();
    return;
  }
  if (!awaited)
    return;
  if (m_reply.size() > kMaxReplyBytes) {
    m_state = Unconnected;
    m_timer.stop();
    socket.abort();
    finish(TooLarge);
    return;
  }
  int end = 0;
  switch (vqJsonScanner::scan(m_reply, 0, &end)) {
  case vqJsonScanner::Incomplete:
    return;
  case vqJsonScanner::Complete:
    finish(Replied, m_reply.left(end));
    return;
  case vqJsonScanner::Invalid:
    // Not JSON: handed on as it came, the reply being the script server's.
    finish(Replied, m_reply);
    return;
  }
}

void vqTcpClient::onTimeout()
{
  if (m_state == Connecting) {
    m_state = Unconnected;
    socket.abort();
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
    socket.abort();
    finish(TimedOut);
  }
}

void vqTcpClient::finish(Outcome outcome, const QByteArray& reply)
{
  // A reply's timer is left to run out on its own: the next request most
  // often comes before it does.
  if (outcome != Replied)
    m_timer.stop();
  m_busy = false;
  m_sent = false;
  m_request.clear();
  m_reply.clear();
  emit finished(outcome, reply);
}
