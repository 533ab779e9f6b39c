/*
 * Holds what is known about a drawing's file: its name, type and versions, read-only state, a
 * stamp of its state on disk and its lock. StampFromDisk records device, inode, time and size, and
 * IsChangedOnDisk later compares them with a fresh look. Lock goes through the process-wide
 * CJxFileLockManager and turns the data read-only when the file is held elsewhere. The destructor
 * gives back a lock that is still held.
 */
#include "CJxFileData.h"
#include "CJxFileLockManager.h"
#include "CJxSystemServices.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <sys/stat.h>

CJxFileData* CJxFileData::Create(const CJxString& fileName)
{
  auto* data = new CJxFileData;
  data->m_fileName = fileName;
  return data;
}

CJxString CJxFileData::GetAutoName()
{
  // Shared by the whole process and atomic, so no two calls get the same number; the first name is
  // Drawing1.dxf.
  static std::atomic<int> s_counter{0};
  return CJxString::format(L"Drawing%d.dxf", ++s_counter);
}

CJxFileData::~CJxFileData()
{
  if (m_locked)
    Lock(false);
}

// m_locked and m_lockedPath are left out: the lock count belongs to the object that took it, and a
// copied flag would make two objects release it.
void CJxFileData::CopyFrom(const CJxFileData& other)
{
  m_fileName = other.m_fileName;
  m_fileType = other.m_fileType;
  m_dwgVersion = other.m_dwgVersion;
  m_nativeVersion = other.m_nativeVersion;
  m_readOnly = other.m_readOnly;
  m_readOnlyCause = other.m_readOnlyCause;
  m_readOnlyReason = other.m_readOnlyReason;
  m_untitled = other.m_untitled;
  m_stamp = other.m_stamp;
}

void CJxFileData::SetFileName(const CJxString& name)
{
  // A stamp describes the file under the old name, so a new name drops it; setting the same name
  // keeps it.
  if (name != m_fileName)
    m_stamp = DiskStamp();
  m_fileName = name;
}

CJxFileData::DiskStamp CJxFileData::StampOf(const CJxString& fileName)
{
  DiskStamp stamp;
  struct stat st;
  // stat follows links, so the stamp is that of the target; a folder or missing file gives an
  // invalid stamp.
  if (fileName.empty() || ::stat(QFile::encodeName(fileName.toQString()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return stamp;
  stamp.valid = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modifiedNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  return stamp;
}

void CJxFileData::StampFromDisk() { m_stamp = StampOf(m_fileName); }

void CJxFileData::ClearDiskStamp() { m_stamp = DiskStamp(); }

bool CJxFileData::IsChangedOnDisk() const
{
  // Without a stamp there is nothing to compare, and a file that has since vanished also counts as
  // unchanged.
  if (!m_stamp.valid)
    return false;
  const DiskStamp now = StampOf(m_fileName);
  if (!now.valid)
    return false;
  // The inode reveals a file replaced by renaming another over it, even when time and size agree.
  return now.device != m_stamp.device || now.inode != m_stamp.inode || now.modifiedNs != m_stamp.modifiedNs ||
         now.size != m_stamp.size;
}

// A line on the command line, for no particular document.
static void say(const QString& text)
{
  // Escaping keeps characters such as < and & in a file name from being read as markup.
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(text.toHtmlEscaped() + QLatin1Char('\n')), nullptr);
}

// Relative and absolute spellings must give one key, since the manager compares paths as text.
static CJxString lockKey(const CJxString& fileName)
{
  const QFileInfo info(fileName.toQString());
  return CJxString(info.absoluteFilePath());
}

bool CJxFileData::Lock(bool on)
{
  if (on) {
    // The manager counts every successful tryLock, so each object takes one count at most.
    if (m_locked)
      return true;
    if (m_fileName.empty())
      return false;
    const CJxString key = lockKey(m_fileName);
    // Stays 0 when no process id is known, as for a held lock file that is still empty; the
    // messages then name no process.
    int holder = 0;
    switch (CJxFileLockManager::Instance()->tryLock(key, &holder)) {
    case CJxFileLockManager::kLocked:
      // Kept for unlock, because m_fileName may change while the lock is held.
      m_lockedPath = key;
      m_locked = true;
      return true;
    case CJxFileLockManager::kHeldByOther:
      // Someone else edits the file: this copy must not replace it.
      if (holder > 0) {
        SetReadOnly(true, kLockedElsewhere,
                    CJxString(QCoreApplication::translate("CJxFileData", "it is in use by another session (process %1)")
                                .arg(holder)));
        say(QCoreApplication::translate("CJxFileData", "%1 is in use by another session (process %2): it is opened read-only.")
              .arg(key.toQString(), QString::number(holder)));
      } else {
        SetReadOnly(true, kLockedElsewhere,
                    CJxString(QCoreApplication::translate("CJxFileData", "it is in use by another session")));
        say(QCoreApplication::translate("CJxFileData", "%1 is in use by another session: it is opened read-only.")
              .arg(key.toQString()));
      }
      return false;
    case CJxFileLockManager::kNotALockFile:
      SetReadOnly(true, kLockedElsewhere,
                  CJxString(QCoreApplication::translate("CJxFileData",
                                                        "it is locked by %1, which is not a lock file of this program")
                              .arg(CJxFileLockManager::lockFileOf(key).toQString())));
      say(QCoreApplication::translate("CJxFileData",
                                      "%1 is locked by %2, which is not a lock file of this program: it is opened read-only.")
            .arg(key.toQString(), CJxFileLockManager::lockFileOf(key).toQString()));
      return false;
    case CJxFileLockManager::kCannotLock:
      break;
    }
    return false;   // a folder we cannot write: the drawing is simply not locked
  }
  if (m_locked) {
    CJxFileLockManager::Instance()->unlock(m_lockedPath);
    m_locked = false;
    m_lockedPath.clear();
  }
  return true;
}

// A lock held by this process under the same key does not count as use by others.
bool CJxFileData::IsInUse() const
{
  return !m_fileName.empty() && CJxFileLockManager::Instance()->isLockedByOther(lockKey(m_fileName));
}
