#include "vqSocketWrite.h"

#include <QAbstractSocket>

#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

void vqWriteNow(QAbstractSocket& socket, const QByteArray& first, const QByteArray& second)
{
  const qint64 total = qint64(first.size()) + second.size();
  if (total == 0)
    return;
  qint64 sent = 0;
  const int fd = int(socket.socketDescriptor());
  if (fd >= 0 && socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() == 0) {
    iovec pieces[2] = {{const_cast<char*>(first.constData()), size_t(first.size())},
                       {const_cast<char*>(second.constData()), size_t(second.size())}};
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = second.isEmpty() ? 1 : 2;
    ssize_t n;
    do
      n = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    // An error is left to the socket: its own write meets it again and
    // reports it the way it reports any other.
    sent = n > 0 ? n : 0;
  }
  if (sent >= total)
    return;
  if (sent < first.size()) {
    socket.write(first.constData() + sent, first.size() - sent);
    socket.write(second);
  } else {
    socket.write(second.constData() + (sent - first.size()), second.size() - (sent - first.size()));
  }
  socket.flush();
}

QByteArray vqTakeRead(QAbstractSocket& socket)
{
  const qint64 available = socket.bytesAvailable();
  return available > 0 ? socket.read(available) : QByteArray();
}

qint64 vqReadOnce(QAbstractSocket& socket, QByteArray& bytes)
{
  if (socket.state() != QAbstractSocket::ConnectedState)
    return -1;
  char chunk[64 * 1024];
  const qint64 n = socket.read(chunk, sizeof chunk);
  if (n > 0)
    bytes.append(chunk, int(n));
  if (n < 0 || socket.state() != QAbstractSocket::ConnectedState)
    return -1;
  return n;
}
