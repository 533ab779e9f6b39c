/*
 * Opens and reads regular files only, refusing folders, pipes, devices and sockets. Open() does
 * the checks and returns a descriptor, or -1 with errno set, where EINVAL is its answer for
 * something that is not a regular file. Read() and ReadOwn() go through ReadWith(), which turns
 * that errno into a text and bounds the size; ReadOwn() also refuses a link at the name itself.
 */
#include "CJxRegularFile.h"
#include "JxFolderTrust.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
  // A larger unit is used only when it divides evenly, so the text is exact: 3145728 gives 3 MiB,
  // while 1536 stays 1536 bytes.
  const qint64 mib = qint64(1) << 20;
  if (bytes >= mib && bytes % mib == 0)
    return tr("%1 MiB").arg(bytes / mib);
  if (bytes >= 1024 && bytes % 1024 == 0)
    return tr("%1 KiB").arg(bytes / 1024);
  return tr("%1 bytes").arg(bytes);
}

} // namespace

int CJxRegularFile::Open(const QString& fileName, int flags, unsigned mode)
{
  if (fileName.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  // A file is made only at the name itself, never where a link points.
  if (flags & O_CREAT)
    flags |= O_NOFOLLOW;
  // A write goes through the links the user made in folders of the user's
  // own and no further: what stands at the end is opened itself.
  QString name = fileName;
  if ((flags & O_ACCMODE) != O_RDONLY && !(flags & O_NOFOLLOW)) {
    name = JxFolderTrust::WriteTarget(fileName);
    flags |= O_NOFOLLOW;
  }
  const bool follow = !(flags & O_NOFOLLOW);
  const QByteArray path = QFile::encodeName(name);
  struct stat st;
  // Looking first keeps open() away from a device or pipe already standing there, since opening
  // one can have effects of its own. A missing name passes only with O_CREAT.
  if ((follow ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) != 0) {
    if (errno != ENOENT || !(flags & O_CREAT))
      return -1;
  } else if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  int fd = -1;
  // O_NONBLOCK keeps the call from waiting on a named pipe that took the name after the check, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  do
    fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode_t(mode & 0777));
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // O_NOFOLLOW answers ELOOP for a link put there meanwhile.
    if (errno == ELOOP && !follow)
      errno = EINVAL;
    return -1;
  }
  int why = EINVAL;
  // The name may stand for something else since the first look, so the opened file itself is
  // checked. O_NONBLOCK is then taken off, and the caller gets an ordinary blocking descriptor.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0)
      return fd;
    why = errno;
  }
  ::close(fd);
  // close() may change errno, so the reason is put back after it.
  errno = why;
  return -1;
}

int CJxRegularFile::OpenForAppend(const QString& fileName, unsigned mode)
{
  return Open(fileName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, mode);
}

QString CJxRegularFile::KindAt(const QString& fileName)
{
  struct stat st;
  // An empty result means a regular file, no file at all, or a name that could not be looked at.
  if (fileName.isEmpty() || ::lstat(QFile::encodeName(fileName).constData(), &st) != 0 || S_ISREG(st.st_mode))
    return QString();
  if (S_ISLNK(st.st_mode))
    return tr("a symbolic link");
  if (S_ISDIR(st.st_mode))
    return tr("a folder");
  if (S_ISFIFO(st.st_mode))
    return tr("a named pipe");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
    return tr("a device");
  if (S_ISSOCK(st.st_mode))
    return tr("a socket");
  return tr("not a regular file");
}

bool CJxRegularFile::Read(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error)
{
  return ReadWith(fileName, O_RDONLY, maxBytes, bytes, error);
}

bool CJxRegularFile::ReadOwn(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error)
{
  return ReadWith(fileName, O_RDONLY | O_NOFOLLOW, maxBytes, bytes, error);
}

bool CJxRegularFile::ReadWith(const QString& fileName, int flags, qint64 maxBytes, QByteArray& bytes, QString* error)
{
  bytes.clear();
  auto fail = [&](const QString& why) {
    bytes.clear();
    if (error)
      *error = why;
    return false;
  };
  const int fd = Open(fileName, flags);
  if (fd < 0) {
    if (errno != EINVAL)
      return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // This second look at the name only chooses the wording; the open has already failed.
    const bool link = (flags & O_NOFOLLOW) && QFileInfo(fileName).isSymLink();
    return fail(link ? tr("a symbolic link") : tr("not a regular file"));
  }
  // Closes the descriptor on each return below, the failing ones included.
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
  // With a bound of 100 and a file of 40 bytes the buffer gets 41: the read of 40 leaves room for
  // one more call, which returns 0 and ends the loop without growing the buffer.
  bytes.resize(int(std::min<qint64>(wanted, qint64(1) << 30)));
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes)
        return fail(tooLarge);
      // Growth stops at one byte past the bound. In the same example a growing file fills 41
      // bytes, the buffer goes to 101, and a 101st byte read makes the call fail.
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
  // Cuts off the spare room, so the size is the number of bytes read.
  bytes.resize(int(got));
  return true;
}
