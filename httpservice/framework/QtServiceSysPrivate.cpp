#include "QtServiceSysPrivate.h"

#include "QtServiceControl.h"
#include "QtUnixSocket.h"

#include <QCoreApplication>

#include <cstring>
#include <unistd.h>

namespace {
// A control line is a few characters; a peer that sends more without a line
// end is not speaking the protocol.
constexpr int kMaxPending = 4096;
} // namespace

QtServiceSysPrivate::QtServiceSysPrivate() = default;

QtServiceSysPrivate::~QtServiceSysPrivate()
{
  delete[] m_ident;
}

const char* QtServiceSysPrivate::logIdentity(const QString& serviceName)
{
  if (!m_ident) {
    const QByteArray name = encodeName(serviceName).toLocal8Bit();
    m_ident = new char[size_t(name.size()) + 1];
    std::memcpy(m_ident, name.constData(), size_t(name.size()) + 1);
  }
  return m_ident;
}

void QtServiceSysPrivate::incomingConnection(qintptr socketDescriptor)
{
  if (!peerIsSameUser(int(socketDescriptor))) {
    ::close(int(socketDescriptor));
    return;
  }
  auto* socket = new QtUnixSocket(this);
  if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
    ::close(int(socketDescriptor));
    delete socket;
    return;
  }
  connect(socket, &QTcpSocket::readyRead, this, &QtServiceSysPrivate::slotReady);
  connect(socket, &QTcpSocket::disconnected, this, &QtServiceSysPrivate::slotClosed);
}

QString QtServiceSysPrivate::getCommand(const QTcpSocket* socket)
{
  QString& buffer = m_cache[socket];
  const int end = buffer.indexOf(QStringLiteral("\r\n"));
  if (end < 0)
    return QString();
  const QString command = buffer.left(end);
  buffer.remove(0, end + 2);
  return command;
}

QString QtServiceSysPrivate::answer(const QString& command)
{
  QtServiceBase* service = QtServiceBase::instance();
  const QString no = QStringLiteral("false");
  const QString yes = QStringLiteral("true");
  if (command == QLatin1String("terminate")) {
    if (serviceFlags & QtServiceBase::Unstoppable)
      return no;
    if (service)
      service->stop();
    QCoreApplication::instance()->quit();
    return yes;
  }
  if (command == QLatin1String("pause") || command == QLatin1String("resume")) {
    if (!(serviceFlags & QtServiceBase::Suspendable))
      return no;
    if (service) {
      if (command == QLatin1String("pause"))
        service->pause();
      else
        service->resume();
    }
    return yes;
  }
  if (command == QLatin1String("alive"))
    return yes;
  if (command.size() < 5 || !command.startsWith(QLatin1String("num:")))
    return no;
  if (service)
    service->processCommand(command.mid(4).toInt());
  return yes;
}

void QtServiceSysPrivate::slotReady()
{
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  if (!socket)
    return;
  QByteArray bytes = socket->readAll();
  const int nul = bytes.indexOf('\0');
  if (nul >= 0)
    bytes.truncate(nul);
  m_cache[socket] += QString::fromUtf8(bytes);
  QString command = getCommand(socket);
  while (!command.isEmpty()) {
    socket->write(answer(command).toLatin1());
    socket->flush();
    command = getCommand(socket);
  }
  if (m_cache.value(socket).size() > kMaxPending) {
    m_cache.remove(socket);
    socket->abort();
  }
}

void QtServiceSysPrivate::slotClosed()
{
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  if (!socket)
    return;
  m_cache.remove(socket);
  socket->deleteLater();
}
