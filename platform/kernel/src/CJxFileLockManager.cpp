#include "CJxFileLockManager.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CJxFileLockManager* CJxFileLockManager::Instance()
{
  static CJxFileLockManager s_instance;
  return &s_instance;
}

void CJxFileLockManager::initialize()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  m_initialized = true;
}

void CJxFileLockManager::uninitialize()
{
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& kv : m_locks)
    release(kv.first, kv.second);
  m_locks.clear();
  m_initialized = false;
}

CJxString CJxFileLockManager::lockFileOf(const CJxString& path) { return path + L".lck"; }

namespace {

QByteArray nativeName(const CJxString& path) { return QFile::encodeName(path.toQString()); }

int openNoWait(const QByteArray& name, int flags, mode_t mode = 0)
{
  int fd = -1;
  do
    fd = ::open(name.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// How long an empty lock file may take to be given its maker's process id.
const int kMakingMs = 500;

// What is found under the name of a lock file.
struct Found {
  enum What { kNothing, kForeign, kHeld, kAbandoned } what = kNothing;
  int pid = 0;
  int fd = -1;      // kAbandoned: open, its advisory lock taken
  dev_t dev = 0;
  ino_t ino = 0;
};

// Looks at the entry without following a link and without waiting on a
// pipe: only a regular file of one link that names a process is a lock
// file; its advisory lock says whether its holder is still there.
Found inspect(const QByteArray& name)
{
  Found found;
  struct stat st;
  if (::lstat(name.constData(), &st) != 0) {
    found.what = errno == ENOENT ? Found::kNothing : Found::kForeign;
    return found;
  }
  found.what = Found::kForeign;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > 64)
    return found;
  const int fd = openNoWait(name, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) {
    found.what = errno == ENOENT ? Found::kNothing : Found::kForeign;
    return found;
  }
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
    ::close(fd);
    found.what = Found::kNothing;   // replaced meanwhile: look again
    return found;
  }
  char text[65] = {};
  ssize_t n = ::pread(fd, text, 64, 0);
  // A lock file is made empty, locked and given its maker's process id at
  // once: an empty one may be in the making and gets a moment to be
  // written. Still empty, it is held by a live maker if its advisory lock
  // is taken, else it is no lock file of ours (left as it is).
  for (int waited = 0; n == 0 && waited < kMakingMs; waited += 10) {
    ::usleep(10000);
    n = ::pread(fd, text, 64, 0);
  }
  if (n == 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
      found.what = Found::kHeld;
    ::close(fd);
    return found;
  }
  int pid = 0;
  ssize_t i = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (text[i] - '0');
  if (n <= 0 || pid <= 0 || i == 0 || (i < n && text[i] != '\n')) {
    ::close(fd);
    return found;
  }
  found.pid = pid;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    found.what = Found::kHeld;
    return found;
  }
  found.what = Found::kAbandoned;
  found.fd = fd;
  found.dev = st.st_dev;
  found.ino = st.st_ino;
  return found;
}

// Whether the name still stands for the file that is open.
bool sameFile(const QByteArray& name, int fd)
{
  struct stat named, opened;
  return ::lstat(name.constData(), &named) == 0 && ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

} // namespace

void CJxFileLockManager::release(const CJxString& path, const Held& held)
{
  // The name goes first, while the advisory lock still keeps others off.
  const QByteArray name = nativeName(lockFileOf(path));
  if (held.fd >= 0 && sameFile(name, held.fd))
    ::unlink(name.constData());
  if (held.fd >= 0)
    ::close(held.fd);
}

CJxFileLockManager::LockResult CJxFileLockManager::tryLock(const CJxString& path, int* holder)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_locks.find(path);
  if (it != m_locks.end()) {
    ++it->second.count;
    return kLocked;
  }
  const QByteArray name = nativeName(lockFileOf(path));
  // A few rounds: an abandoned lock file is removed and made again, and
  // another process may be doing the same at the same time.
  for (int round = 0; round < 4; ++round) {
    const int fd = openNoWait(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n';
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, text.constData(), size_t(text.size())) != text.size()) {
        ::unlink(name.constData());
        ::close(fd);
        return kCannotLock;
      }
      Held held;
      held.count = 1;
      held.fd = fd;
      m_locks[path] = held;
      return kLocked;
    }
    if (errno != EEXIST)
      return kCannotLock;   // a folder we cannot write: the drawing is simply not locked
    const Found found = inspect(name);
    switch (found.what) {
    case Found::kNothing:
      continue;
    case Found::kForeign:
      return kNotALockFile;
    case Found::kHeld:
      if (holder)
        *holder = found.pid;
      return kHeldByOther;
    case Found::kAbandoned:
      if (sameFile(name, found.fd))
        ::unlink(name.constData());
      ::close(found.fd);
      continue;
    }
  }
  return kHeldByOther;
}

void CJxFileLockManager::unlock(const CJxString& path)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_locks.find(path);
  if (it == m_locks.end())
    return;
  if (--it->second.count > 0)
    return;
  release(path, it->second);
  m_locks.erase(it);
}

bool CJxFileLockManager::isLockedByOther(const CJxString& path) const
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_locks.count(path))
      return false;
  }
  const Found found = inspect(nativeName(lockFileOf(path)));
  if (found.fd >= 0)
    ::close(found.fd);
  return found.what == Found::kForeign || found.what == Found::kHeld;
}
