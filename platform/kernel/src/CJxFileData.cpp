#include "CJxFileData.h"
#include "CJxFileLockManager.h"
#include <QFileInfo>
#include <atomic>

CJxFileData* CJxFileData::Create(const CJxString& fileName)
{
  auto* data = new CJxFileData;
  data->m_fileName = fileName;
  return data;
}

CJxString CJxFileData::GetAutoName()
{
  static std::atomic<int> s_counter{0};
  return CJxString::format(L"Drawing%d.dwg", ++s_counter);
}

CJxFileData::~CJxFileData()
{
  if (m_locked)
    Lock(false);
}

void CJxFileData::CopyFrom(const CJxFileData& other)
{
  m_fileName = other.m_fileName;
  m_fileType = other.m_fileType;
  m_dwgVersion = other.m_dwgVersion;
  m_nativeVersion = other.m_nativeVersion;
  m_readOnly = other.m_readOnly;
  m_untitled = other.m_untitled;
}

static CJxString lockKey(const CJxString& fileName)
{
  const QFileInfo info(fileName.toQString());
  return CJxString(info.absoluteFilePath());
}

bool CJxFileData::Lock(bool on)
{
  if (on) {
    if (m_locked)
      return true;
    if (m_fileName.empty())
      return false;
    const CJxString key = lockKey(m_fileName);
    if (!CJxFileLockManager::Instance()->lock(key))
      return false;
    m_lockedPath = key;
    m_locked = true;
    return true;
  }
  if (m_locked) {
    CJxFileLockManager::Instance()->unlock(m_lockedPath);
    m_locked = false;
    m_lockedPath.clear();
  }
  return true;
}

bool CJxFileData::IsInUse() const
{
  return !m_fileName.empty() && CJxFileLockManager::Instance()->isLockedByOther(lockKey(m_fileName));
}
