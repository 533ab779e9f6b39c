#include "QtUnixSocket.h"

#include "QtServiceControl.h"

#include <unistd.h>

QtUnixSocket::QtUnixSocket(QObject* parent) : QTcpSocket(parent) {}

bool QtUnixSocket::connectTo(const QString& path)
{
  const int fd = connectUnixSocket(path);
  if (fd < 0)
    return false;
  if (!setSocketDescriptor(fd, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
    ::close(fd);
    return false;
  }
  return true;
}
