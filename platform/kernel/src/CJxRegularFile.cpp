#include "CJxRegularFile.h"
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxRegularFile", text); }

QString sizeText(qint64 bytes)
{
  const qint64 mib = qint64(1) << 20;
  if (bytes >= mib && bytes % mib == 0)
    return tr("%1 MiB").arg(bytes / mib);
  if (bytes >= 1024 && bytes % 1024 == 0)
    return tr("%1 KiB").arg(bytes / 1024);
  return tr("%1 bytes").arg(bytes);
}

} // namespace

int CJxRegularFile::Open(const QString& fileName, int flags)
{
  if (fileName.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  const QByteArray path = QFile::encodeName(fileName);
  struct stat st;
  if (::stat(path.constData(), &st) != 0)
    return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  int fd = -1;
  do
    fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return -1;
  int why = EINVAL;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0)
      return fd;
    why = errno;
  }
  ::close(fd);
  errno = why;
  return -1;
}

bool CJxRegularFile::Read(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error)
{
  bytes.clear();
  auto fail = [&](const QString& why) {
    bytes.clear();
    if (error)
      *error = why;
    return false;
  };
  const int fd = Open(fileName, O_RDONLY);
  if (fd < 0)
    return fail(errno == EINVAL ? tr("not a regular file") : QString::fromLocal8Bit(std::strerror(errno)));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const QString tooLarge = tr("larger than %1").arg(sizeText(maxBytes));
  struct stat st;
  if (::fstat(fd, &st) != 0)
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (st.st_size > maxBytes)
    return fail(tooLarge);
  // The file may grow while it is read: one byte more than the bound tells.
  const qint64 wanted = std::min<qint64>(maxBytes, qint64(st.st_size)) + 1;
  bytes.resize(int(std::min<qint64>(wanted, qint64(1) << 30)));
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes)
        return fail(tooLarge);
      bytes.resize(int(std::min<qint64>(maxBytes + 1, got * 2 + 4096)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (n == 0)
      break;
    got += n;
  }
  if (got > maxBytes)
    return fail(tooLarge);
  bytes.resize(int(got));
  return true;
}
