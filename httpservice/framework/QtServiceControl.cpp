#include "QtServiceControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether a folder is one no other account can put anything into: a real
// folder (not a link), of this user, that neither its group nor others may
// write.
bool ownPrivateFolder(const QByteArray& path, uid_t uid, QString* why)
{
  const QString name = QFile::decodeName(path);
  struct stat st;
  if (::lstat(path.constData(), &st) != 0) {
    if (why)
      *why = QStringLiteral("cannot read %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (why)
      *why = QStringLiteral("%1 is not a folder").arg(name);
    return false;
  }
  if (st.st_uid != uid) {
    if (why)
      *why = QStringLiteral("%1 belongs to another user").arg(name);
    return false;
  }
  if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    if (why)
      *why = QStringLiteral("%1 can be changed by other users").arg(name);
    return false;
  }
  return true;
}

// The user's cache folder ($XDG_CACHE_HOME, else .cache in the home
// folder), made (0700) where it is missing.
QString cacheFolder(uid_t uid)
{
  QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
  if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) {
    QString home = QFile::decodeName(qgetenv("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
      const struct passwd* pw = ::getpwuid(uid);
      home = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
    }
    if (home.isEmpty())
      return QString();
    cache = home + QStringLiteral("/.cache");
  }
  cache = QDir::cleanPath(cache);
  // Each missing folder on the way is made for this user alone.
  const QStringList parts = cache.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path;
  for (const QString& part : parts) {
    path += QLatin1Char('/') + part;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
      break;
  }
  return cache;
}

} // namespace

QString controlFolder(QString* why)
{
  const uid_t uid = ::geteuid();
  auto refuse = [&](const QString& reason) {
    if (why)
      *why = reason;
    return QString();
  };
  // The runtime folder when it is the user's own; otherwise (unset, or one
  // that others may write, where another account could make the folder
  // first) the user's cache folder.
  QString base = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  if (base.isEmpty() || !QDir::isAbsolutePath(base) || !ownPrivateFolder(QFile::encodeName(QDir::cleanPath(base)), uid, nullptr)) {
    base = cacheFolder(uid);
    if (base.isEmpty())
      return refuse(QStringLiteral("there is no runtime folder of this user and no home folder"));
    QString reason;
    if (!ownPrivateFolder(QFile::encodeName(base), uid, &reason))
      return refuse(reason);
  }
  const QString folder = QDir::cleanPath(base) + QStringLiteral("/qtservice-") + QString::number(uid);
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return refuse(QStringLiteral("cannot make %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat st;
  if (::lstat(path.constData(), &st) != 0)
    return refuse(QStringLiteral("cannot read %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
  if (!S_ISDIR(st.st_mode))
    return refuse(QStringLiteral("%1 is not a folder").arg(folder));
  if (st.st_uid != uid)
    return refuse(QStringLiteral("%1 belongs to another user").arg(folder));
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
    return refuse(QStringLiteral("cannot make %1 private").arg(folder));
  return folder;
}

QString registryFile()
{
  const QString folder = controlFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/QtSoftware.conf");
}

QString encodeName(const QString& name)
{
  static const QString keep = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
  QString out;
  for (const QChar c : name.toLower())
    if (keep.contains(c))
      out += c;
  return out;
}

QString loginName()
{
  const struct passwd* pw = ::getpwuid(::getuid());
  return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString socketPath(const QString& name)
{
  const QString folder = controlFolder();
  if (folder.isEmpty())
    return QString();
  return folder + QLatin1Char('/') + encodeName(name) + QLatin1Char('.') + loginName();
}

QString lockPath(const QString& name)
{
  const QString socket = socketPath(name);
  return socket.isEmpty() ? QString() : socket + QStringLiteral(".lock");
}

bool peerIsSameUser(int fd)
{
  struct ucred cred;
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
    return false;
  return cred.uid == ::geteuid();
}

int connectUnixSocket(const QString& path)
{
  const QByteArray bytes = path.toLatin1();
  struct sockaddr_un addr;
  std::memset(&addr, 0, sizeof addr);
  // A path that does not fit is refused rather than cut, so that two
  // services never meet on one shortened path.
  if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof addr.sun_path)
    return -1;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  const socklen_t len = socklen_t(offsetof(struct sockaddr_un, sun_path) + size_t(bytes.size()) + 1);
  int rc;
  do
    rc = ::connect(fd, reinterpret_cast<struct sockaddr*>(&addr), len);
  while (rc != 0 && errno == EINTR);
  if (rc != 0 || !peerIsSameUser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendCmd(const QString& name, const QString& command, int timeoutMs)
{
  const int fd = connectUnixSocket(socketPath(name));
  if (fd < 0)
    return false;
  QElapsedTimer clock;
  clock.start();
  const QByteArray line = (command + QStringLiteral("\r\n")).toLatin1();
  qint64 sent = 0;
  while (sent < line.size()) {
    const ssize_t n = ::send(fd, line.constData() + sent, size_t(line.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    sent += n;
  }
  // The answer is "true" or "false" without a line end: read until the
  // service has had its say (an answer that cannot be "true" any more, the
  // connection closed, or the time is up).
  QByteArray answer;
  for (;;) {
    const int left = timeoutMs - int(clock.elapsed());
    if (left <= 0)
      break;
    struct pollfd p = {fd, POLLIN, 0};
    const int rc = ::poll(&p, 1, left);
    if (rc < 0 && errno == EINTR)
      continue;
    if (rc <= 0)
      break;
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    answer.append(buf, int(n));
    if (answer.size() >= 4 || !QByteArray("true").startsWith(answer))
      break;
  }
  ::close(fd);
  const int nul = answer.indexOf('\0');
  if (nul >= 0)
    answer.truncate(nul);
  return QString::fromUtf8(answer) == QLatin1String("true");
}

int takeServiceLock(const QString& lockFile)
{
  if (lockFile.isEmpty())
    return -1;
  const QByteArray path = QFile::encodeName(lockFile);
  // Never through a link, never waiting on a named pipe put there.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0)
    return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool serviceLockHeld(const QString& lockFile)
{
  if (lockFile.isEmpty())
    return false;
  const QByteArray path = QFile::encodeName(lockFile);
  // Never through a link, never waiting on a named pipe put there.
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool waitServiceLockFree(const QString& lockFile, int timeoutMs)
{
  QElapsedTimer clock;
  clock.start();
  while (serviceLockHeld(lockFile)) {
    if (clock.elapsed() >= timeoutMs)
      return false;
    QThread::msleep(20);
  }
  return true;
}

bool startDetachedProcess(const QString& program, const QStringList& arguments, const QString& workDir, bool quiet)
{
  // Everything the children need is made before fork: after it only calls
  // that are safe in a forked child run.
  QVector<QByteArray> bytes;
  bytes.append(QFile::encodeName(program));
  for (const QString& a : arguments)
    bytes.append(a.toLocal8Bit());
  QVector<char*> argv;
  for (QByteArray& b : bytes)
    argv.append(b.data());
  argv.append(nullptr);
  const QByteArray dir = QFile::encodeName(workDir);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0)
    return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (pid == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0)
      ::_exit(grandchild < 0 ? 1 : 0);
    int err = 0;
    if (!dir.isEmpty() && ::chdir(dir.constData()) != 0)
      err = errno;
    if (err == 0 && quiet) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2)
          ::close(null);
      }
    }
    if (err == 0) {
      // Nothing of the starter's open files reaches the new program but
      // the report pipe, which closes itself on exec.
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != report[1])
          ::close(fd);
      ::execv(argv[0], argv.data());
      err = errno;
    }
    while (::write(report[1], &err, sizeof err) < 0 && errno == EINTR) {
    }
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do
    n = ::read(report[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}
