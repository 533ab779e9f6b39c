#include "CJxSingleApplication.h"
#include "JxHandOverMessage.h"
#include <QDir>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The one byte a running instance answers a hand-over with.
const QByteArray kTaken("\x01", 1);
const QByteArray kRefused("\x00", 1);
}

bool CJxSingleApplication::m_bOpenFileOnStartUp = false;
int CJxSingleApplication::s_messageCounter = 0;

// Whether the other end of a connected local socket runs as this user. A
// message carries a drawing and a script to run: it is taken only from the
// user's own processes, and sent only to the user's own instance.
static bool peerIsSameUser(const QLocalSocket& socket)
{
  struct ucred cred;
  socklen_t len = sizeof cred;
  const int fd = int(socket.socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
    return false;
  return cred.uid == ::geteuid();
}

CJxSingleApplication::CJxSingleApplication(const QString& id, int& argc, char** argv)
  : QApplication(argc, argv), m_id(id)
{
}

CJxSingleApplication::~CJxSingleApplication() = default;

// The per-user folder: the runtime folder when the system gives one, else a
// folder of our own in the temporary folder, which must belong to us and be
// closed to everyone else.
QString CJxSingleApplication::socketPath(const QString& id)
{
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (base.isEmpty() || !QFileInfo(base).isDir())
    base = QDir::tempPath();
  const QString folder = base + QStringLiteral("/tessarine-") + QString::number(::getuid());
  const QByteArray native = QFile::encodeName(folder);
  ::mkdir(native.constData(), 0700);
  struct stat st;
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return QString();
  if ((st.st_mode & 077) != 0)
    ::chmod(native.constData(), 0700);
  QString name = id;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return folder + QLatin1Char('/') + name + QStringLiteral(".sock");
}

bool CJxSingleApplication::isRunning() const
{
  const QString path = socketPath(m_id);
  if (path.isEmpty())
    return false;
  QLocalSocket probe;
  probe.connectToServer(path);
  return probe.waitForConnected(200);
}

void CJxSingleApplication::initialize(bool activate)
{
  const QString path = socketPath(m_id);
  if (path.isEmpty() || isRunning())
    return;
  QLocalServer::removeServer(path);   // a stale socket of an instance that died
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(path)) {
    delete m_server;
    m_server = nullptr;
    return;
  }
  connect(m_server, &QLocalServer::newConnection, this, &CJxSingleApplication::readConnection);
  if (activate)
    connect(this, &CJxSingleApplication::messageReceived, this, &CJxSingleApplication::activateWindow);
}

void CJxSingleApplication::readConnection()
{
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    if (!peerIsSameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer]() {
      // A message is a 4-byte big-endian length and that many UTF-8 bytes.
      *buffer += socket->readAll();
      while (buffer->size() >= 4) {
        const quint32 n = (quint32(uchar(buffer->at(0))) << 24) | (quint32(uchar(buffer->at(1))) << 16) |
                          (quint32(uchar(buffer->at(2))) << 8) | quint32(uchar(buffer->at(3)));
        if (n > (1u << 20)) {   // not one of ours
          socket->abort();
          return;
        }
        if (quint32(buffer->size()) < 4 + n)
          return;
        const QString text = QString::fromUtf8(buffer->mid(4, int(n)));
        buffer->remove(0, int(4 + n));
        // The sender waits for the answer: taken only with a window that
        // opens what the message names.
        const bool taken = m_activationWindow != nullptr;
        socket->write(taken ? kTaken : kRefused);
        socket->flush();
        if (!taken)
          continue;
        // Handled from the event loop, never inside the socket's signal: the
        // handler opens drawings and may show a box, whose loop would let
        // the socket go while this reads from it.
        QMetaObject::invokeMethod(
          this, [this, text]() {
            bool handled = false;
            emit messageReceived(text, handled);
          },
          Qt::QueuedConnection);
      }
    });
  }
}

bool CJxSingleApplication::sendMessage(const QString& message, int timeout)
{
  const QString path = socketPath(m_id);
  if (path.isEmpty())
    return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  const int waitMs = (timeout / 1000) * 1000;
  if (!socket.waitForConnected(qMax(waitMs, 100)) || !peerIsSameUser(socket))
    return false;
  const QByteArray bytes = message.toUtf8();
  ++s_messageCounter;
  QByteArray frame(4, '\0');
  const quint32 n = quint32(bytes.size());
  frame[0] = char(n >> 24); frame[1] = char(n >> 16); frame[2] = char(n >> 8); frame[3] = char(n);
  socket.write(frame + bytes);
  const int answerMs = qMax(waitMs, 100);
  QByteArray answer;
  if (socket.waitForBytesWritten(answerMs))
    while (answer.isEmpty() && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(answerMs)))
      answer = socket.read(1);
  socket.disconnectFromServer();
  if (answer == kTaken)
    return true;
  const QString why = answer == kRefused
                        ? tr("The running instance cannot open drawings (it was started hidden).")
                        : tr("The running instance did not answer within %1 ms.").arg(answerMs);
  std::fprintf(stderr, "%s %s\n", qPrintable(why),
               qPrintable(tr("This start opens its drawing as an instance of its own.")));
  std::fflush(stderr);
  return false;
}

bool CJxSingleApplication::event(QEvent* e)
{
  if (e->type() == QEvent::FileOpen) {
    const QString file = static_cast<QFileOpenEvent*>(e)->file();
    const QString message = JxHandOverMessage::Compose({QCoreApplication::applicationFilePath(), file}, false);
    m_bOpenFileOnStartUp = true;
    m_queue.push_back(message);
    SendMessage();
    return false;
  }
  return QApplication::event(e);
}

void CJxSingleApplication::SendMessage()
{
  if (m_queue.empty())
    return;
  const QString message = m_queue.front();
  m_queue.pop_front();
  if (m_activationWindow) {
    bool handled = false;
    emit messageReceived(message, handled);
  } else {
    // No window to take it yet (a hidden start never has one): it waits,
    // tried again every 5 ms.
    m_queue.push_back(message);
    QTimer::singleShot(5, this, SLOT(SendMessage()));
  }
}

void CJxSingleApplication::activateWindow()
{
  if (!m_activationWindow)
    return;
  m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
  m_activationWindow->activateWindow();
  m_activationWindow->raise();
}
