#include "CJxFileLockManager.h"
#include <QFile>
#include <QSaveFile>
#include <QCoreApplication>
#include <signal.h>
#include <unistd.h>
#include <cerrno>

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
    QFile::remove(lockFileOf(kv.first).toQString());
  m_locks.clear();
  m_initialized = false;
}

CJxString CJxFileLockManager::lockFileOf(const CJxString& path) { return path + L".lck"; }

static bool processAlive(int pid)
{
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

static int lockOwner(const QString& lockFile)
{
  QFile f(lockFile);
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  return QString::fromLatin1(f.readLine(32)).trimmed().toInt();
}

bool CJxFileLockManager::isLockedByOther(const CJxString& path) const
{
  const int owner = lockOwner(lockFileOf(path).toQString());
  return owner != 0 && owner != int(::getpid()) && processAlive(owner);
}

bool CJxFileLockManager::lock(const CJxString& path)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_locks.find(path);
  if (it != m_locks.end()) {
    ++it->second;
    return true;
  }
  if (isLockedByOther(path))
    return false;
  QFile f(lockFileOf(path).toQString());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;   // a folder we cannot write: the drawing is simply not locked
  f.write(QByteArray::number(qint64(::getpid())) + '\n');
  f.close();
  m_locks[path] = 1;
  return true;
}

void CJxFileLockManager::unlock(const CJxString& path)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_locks.find(path);
  if (it == m_locks.end())
    return;
  if (--it->second > 0)
    return;
  m_locks.erase(it);
  QFile::remove(lockFileOf(path).toQString());
}
