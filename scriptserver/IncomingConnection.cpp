#include "IncomingConnection.h"
#include "jsRpcServer.h"
#include "vqJasonSerializer.h"
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <sys/socket.h>

namespace {
// How long a stream ended by an error may go on sending after its error reply.
const int kDrainMs = 10000;
// One wait for more of a message begun, and how many may pass empty before
// the message is handed on as it is.
const int kWaitMs = 6000;
const int kEmptyWaits = 10;
} // namespace

IncomingConnection::IncomingConnection(jsRpcServer* server, QTcpSocket* socket, quint64 key)
    : QObject(server), m_server(server), m_socket(socket), m_key(key)
{
  connect(socket, &QTcpSocket::readyRead, this, &IncomingConnection::readData);
  connect(socket, &QTcpSocket::disconnected, this, &IncomingConnection::socketClosed);
  m_waitTimer = new QTimer(this);
  m_waitTimer->setSingleShot(true);
  m_waitTimer->setInterval(kWaitMs);
  connect(m_waitTimer, &QTimer::timeout, this, &IncomingConnection::waitPassed);
}

IncomingConnection::~IncomingConnection()
{
  if (m_socket)
    m_socket->disconnect(this);
  if (m_held)
    m_server->hold(this, -m_held);
}

QByteArray IncomingConnection::errorReply(QString const& message)
{
  QVariantMap error;
  error.insert(QStringLiteral("name"), QStringLiteral("vqJServerError"));
  error.insert(QStringLiteral("message"), message);
  return vqJasonSerializer::serializeMap(error).toUtf8();
}

void IncomingConnection::readData()
{
  if (!m_socket) {
    finish();
    return;
  }
  if (m_draining) {
    m_socket->readAll();
    return;
  }
  // While a message of this connection waits for its reply, or its replies
  // for the peer, the bytes after it stay in the socket, which then stops
  // reading from the system.
  if (m_waiting || m_finished || m_paused)
    return;
  pump();
}

void IncomingConnection::pump()
{
  while (!scanBuffered()) {
    if (!m_socket || m_socket->bytesAvailable() <= 0) {
      awaitRest();
      return;
    }
    if (!take(m_socket->readAll()))
      return;
  }
}

bool IncomingConnection::take(QByteArray const& bytes)
{
  if (!m_server->hold(this, bytes.size())) {
    closeWithError(QStringLiteral("request too large"));
    return false;
  }
  m_held += bytes.size();
  m_buffer.append(bytes);
  // Bytes that came end the wait for them; the next wait starts now.
  if (m_waitTimer->isActive())
    m_waitTimer->start();
  return true;
}

void IncomingConnection::awaitRest()
{
  if (m_scanner.begun() && !m_waiting && !m_paused && !m_draining && !m_finished && !m_waitTimer->isActive())
    m_waitTimer->start();
}

void IncomingConnection::endWaits()
{
  m_waitTimer->stop();
  m_waitsPassed = 0;
}

void IncomingConnection::waitPassed()
{
  if (m_waiting || m_paused || m_draining || m_finished || !m_scanner.begun())
    return;
  // Bytes the socket holds that no signal has brought yet.
  if (m_socket && m_socket->bytesAvailable() > 0) {
    m_waitTimer->start();
    pump();
    return;
  }
  if (++m_waitsPassed < kEmptyWaits) {
    m_waitTimer->start();
    return;
  }
  // The message never ended: what came of it is handed on as it is and
  // answered; the next message starts after it.
  const int start = std::max(m_scanner.start(), 0);
  const int textEnd = m_scanner.nul() >= 0 ? m_scanner.nul() : m_buffer.size();
  const bool skipping = m_skipping;
  m_skipping = false;
  m_scanner.restart(m_buffer.size());
  endWaits();
  if (skipping) {
    // Its error went out when it nested too deeply.
    pump();
    return;
  }
  m_waiting = true;
  m_server->processRequest(this, m_buffer.mid(start, textEnd - start));
}

void IncomingConnection::syncHeld()
{
  const qint64 size = m_buffer.size();
  if (size != m_held) {
    m_server->hold(this, size - m_held);
    m_held = size;
  }
}

bool IncomingConnection::scanBuffered()
{
  for (;;) {
    switch (m_scanner.scan(m_buffer)) {
    case jsMessageScanner::NeedMore: {
      // Keep only the message begun, or nothing while passing over one.
      const int keepFrom = (m_skipping || m_scanner.start() < 0) ? m_buffer.size() : m_scanner.start();
      if (keepFrom > 0) {
        m_buffer.remove(0, keepFrom);
        m_scanner.shift(keepFrom);
        syncHeld();
      }
      return false;
    }
    case jsMessageScanner::Complete: {
      const int start = m_scanner.start();
      const int textEnd = m_scanner.textEnd();
      // From a NUL on, what came is dropped: the rest of the message and
      // whatever followed it, a NUL right after its end too.
      const bool nulAfter = m_scanner.end() < m_buffer.size() && m_buffer[m_scanner.end()] == '\0';
      m_scanner.restart(m_scanner.nul() >= 0 || nulAfter ? m_buffer.size() : m_scanner.end());
      endWaits();
      if (m_skipping) {
        m_skipping = false;
        continue;
      }
      if (m_scanner.mismatched()) {
        // Braces and brackets that do not pair up are no JSON text: the
        // message gets the reply of a request that cannot be read, and the
        // next one starts after it, so the replies stay in step.
        send(QByteArrayLiteral("null"));
        continue;
      }
      m_waiting = true;
      m_server->processRequest(this, m_buffer.mid(start, textEnd - start));
      return true;
    }
    case jsMessageScanner::TooDeep:
      send(errorReply(QStringLiteral("request nested too deeply")));
      m_skipping = true;
      m_scanner.skipDepth();
      continue;
    case jsMessageScanner::TooLarge:
      if (m_skipping)
        closeWithError(QString());
      else
        closeWithError(QStringLiteral("request too large"));
      return true;
    case jsMessageScanner::HasNul:
    {
      // A NUL between requests is dropped with what came with it. When a
      // request came after it, the NUL cut its text to nothing: it gets the
      // one reply of an empty text, so that no request goes unanswered.
      const auto begun = std::find_if(m_buffer.cbegin() + m_scanner.nul() + 1, m_buffer.cend(), [](char c) {
        return c != '\0' && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
      });
      const bool request = begun != m_buffer.cend();
      m_scanner.restart(m_buffer.size());
      if (!request)
        continue;
      endWaits();
      m_waiting = true;
      m_server->processRequest(this, QByteArray());
      return true;
    }
    }
  }
}

void IncomingConnection::replied()
{
  m_waiting = false;
  if (m_finished || m_draining)
    return;
  if (repliesPiledUp()) {
    // Read on once the peer has taken its replies.
    m_paused = true;
    connect(m_socket, &QTcpSocket::bytesWritten, this, &IncomingConnection::repliesWritten, Qt::UniqueConnection);
    return;
  }
  pump();
  if (m_closed && !m_waiting)
    finish();
}

bool IncomingConnection::repliesPiledUp() const
{
  return m_socket && m_socket->state() == QAbstractSocket::ConnectedState &&
         m_socket->bytesToWrite() > m_server->limits().unsentBytes;
}

void IncomingConnection::repliesWritten()
{
  if (!m_paused || repliesPiledUp())
    return;
  m_paused = false;
  if (m_socket)
    disconnect(m_socket, &QTcpSocket::bytesWritten, this, &IncomingConnection::repliesWritten);
  if (m_finished || m_draining)
    return;
  pump();
  if (m_closed && !m_waiting)
    finish();
}

void IncomingConnection::send(QByteArray const& bytes)
{
  if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
    m_socket->write(bytes);
}

void IncomingConnection::closeWithError(QString const& message)
{
  if (!message.isEmpty())
    send(errorReply(message));
  endWaits();
  m_draining = true;
  m_paused = false;
  m_buffer.clear();
  syncHeld();
  if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
    finish();
    return;
  }
  // The error reply goes out, then the end of the stream; what the peer goes
  // on sending is read and dropped, so that the reply isn't lost to a reset.
  m_socket->readAll();
  m_socket->flush();
  if (m_socket->bytesToWrite() == 0)
    shutdownWriting();
  else
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
      if (m_socket && m_socket->bytesToWrite() == 0)
        shutdownWriting();
    });
  m_drainTimer = new QTimer(this);
  m_drainTimer->setSingleShot(true);
  connect(m_drainTimer, &QTimer::timeout, this, [this] {
    if (m_socket)
      m_socket->abort();
    finish();
  });
  m_drainTimer->start(kDrainMs);
}

void IncomingConnection::shutdownWriting()
{
  if (m_socket && m_socket->socketDescriptor() >= 0)
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
}

void IncomingConnection::socketClosed()
{
  m_closed = true;
  if (m_draining || m_finished) {
    finish();
    return;
  }
  // A peer that goes away while its request runs is waited for no longer:
  // the server cancels the command the request waits on.
  if (m_waiting) {
    m_server->connectionLost(this);
    return;
  }
  // Messages that arrived whole before the peer went are still handled;
  // their replies have nowhere to go.
  m_paused = false;
  pump();
  if (!m_waiting)
    finish();
}

void IncomingConnection::finish()
{
  if (m_finished)
    return;
  m_finished = true;
  endWaits();
  m_buffer.clear();
  syncHeld();
  if (m_drainTimer)
    m_drainTimer->stop();
  if (m_socket) {
    m_socket->disconnect(this);
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
      m_socket->abort();
    m_socket->deleteLater();
  }
  m_server->connectionFinished(this);
  deleteLater();
}
