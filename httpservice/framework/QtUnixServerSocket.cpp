#include "QtUnixServerSocket.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

QtUnixServerSocket::QtUnixServerSocket(QObject* parent) : QTcpServer(parent) {}

QtUnixServerSocket::QtUnixServerSocket(const QString& path, QObject* parent) : QTcpServer(parent)
{
  setPath(path);
}

void QtUnixServerSocket::setPath(const QString& path)
{
  m_path.clear();
  const QByteArray bytes = path.toLatin1();
  struct sockaddr_un addr;
  std::memset(&addr, 0, sizeof addr);
  if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof addr.sun_path)
    return;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return;
  ::unlink(bytes.constData());
  const socklen_t len = socklen_t(offsetof(struct sockaddr_un, sun_path) + size_t(bytes.size()) + 1);
  if (::bind(fd, reinterpret_cast<struct sockaddr*>(&addr), len) != 0) {
    ::close(fd);
    return;
  }
  if (::chmod(bytes.constData(), 0600) != 0 || ::listen(fd, 5) != 0 || !setSocketDescriptor(fd)) {
    ::close(fd);
    ::unlink(bytes.constData());
    return;
  }
  m_path = path;
}

void QtUnixServerSocket::close()
{
  QTcpServer::close();
  if (!m_path.isEmpty()) {
    QFile::remove(m_path);
    m_path.clear();
  }
}
