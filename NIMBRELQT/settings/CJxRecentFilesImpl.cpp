/*
 * Keeps the recent files in one list, newest first, which document creation and completed saves
 * feed through Add. Load replaces that list from the settings and Save writes it back under
 * numbered keys starting at 1. The numbering must stay without gaps, since Load stops at the first
 * missing one.
 */
#include "CJxRecentFilesImpl.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include "CJxSettingsImpl.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <QDir>
#include <QFileInfo>

CJxRecentFilesImpl::CJxRecentFilesImpl() = default;
CJxRecentFilesImpl::~CJxRecentFilesImpl() = default;

void CJxRecentFilesImpl::Add(const CJxString& path)
{
  const QString file = QDir::toNativeSeparators(path.toQString());
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  // Taken out before the size check: re-adding the fourth of ten files leaves nine, so none is
  // dropped and the list is ten again. The match is exact, hence the native separators above.
  m_files.removeOne(file);
  if (m_files.size() >= 10)
    m_files.removeLast();
  m_files.prepend(file);
}

std::vector<CJxString> CJxRecentFilesImpl::GetFileNames() const
{
  std::vector<CJxString> names;
  names.reserve(size_t(m_files.size()));
  for (const QString& file : m_files)
    names.emplace_back(file);
  return names;
}

void CJxRecentFilesImpl::DocumentCreated(CJxDocument* document)
{
  // Drawings with a file of their own; a new untitled drawing has none yet.
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (db && !db->GetFileData()->IsUntitled())
    Add(db->GetFileData()->GetFileName());
}

void CJxRecentFilesImpl::saveComplete(OdDbDatabase* database, const OdString& fileName)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (documents && database && documents->GetJxDocument(database))
    Add(CJxString(fileName));
}

void CJxRecentFilesImpl::Load(CJxSettingsImpl* settings)
{
  m_files.clear();
  if (!settings)
    return;
  const CJxString group(RecentFilesGroupName());
  for (int position = 1;; ++position) {
    // A missing key reads as an empty string, which ends the list. Files are not checked for
    // existence here, unlike in Add.
    const QString file = settings->Read<QString>(group, CJxString(RecentFileName(position)));
    if (file.isEmpty())
      break;
    m_files.append(file);
  }
}

void CJxRecentFilesImpl::Save(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  const CJxString group(RecentFilesGroupName());
  if (m_files.isEmpty()) {
    if (settings->HasGroup(group))
      settings->RemoveGroup(group);
    return;
  }
  for (int i = 0; i < m_files.size(); ++i)
    settings->Write<QString>(group, CJxString(RecentFileName(i + 1)), m_files[i]);
  // Keys left from a longer list must go, or Load would read on into them: with three files now,
  // an old "file 4" is removed. GetKeys returns its own list, so removing keys inside the loop
  // does not disturb it.
  for (const CJxString& key : settings->GetKeys(group)) {
    const QString name = key.toQString();
    bool ok = false;
    const int position = name.mid(5).toInt(&ok);
    if (name.startsWith(QLatin1String("file "), Qt::CaseInsensitive) && ok && position > m_files.size())
      settings->RemoveKey(group, key);
  }
}
