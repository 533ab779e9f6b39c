#include "CJxProfileImpl.h"
#include <QSet>
#include "CJxSettingsImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxProfileUIHook.h"
#include "CJxProfileVariablesHook.h"
#include <QDir>
#include <CJxReplacingFile.h>
#include <CJxXmlReader.h>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
const CJxString kProfileGroup(L"profile");
const CJxString kNameKey(L"name");
const CJxString kDescriptionKey(L"description");
const CJxString kWorkspaceGroup(L"Current Workspace");
const CJxString kWorkspaceKey(L"Workspace Name");
const CJxString kProfileNamesGroup(L"profile_names");
const CJxString kVariablesGroup(L"variables");
const CJxString kCurrentProfileKey(L"CPROFILE");
const CJxString kPreviousVersionGroup(L"prev_user_version");
const CJxString kVersionKey(L"version");
const CJxString kCipGroup(L"cip");

CJxProfileManagerImpl* manager() { return CJxProfileManagerImpl::GetInstance(); }

bool isCurrent(const CJxProfileImpl* profile)
{
  CJxProfileManagerImpl* profiles = manager();
  return profiles && profiles->ProfileGetCurrent() == profile;
}

QString lowerKey(const CJxString& fileName) { return fileName.toQString().toLower(); }

bool removeIfPresent(const QString& path)
{
  return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}
} // namespace

CJxProfileImpl::CJxProfileImpl(const CJxString& name, bool fixed) : m_fixed(fixed)
{
  if (fixed || !name.empty())
    CreateStores(name);
}

CJxProfileImpl::~CJxProfileImpl() { DestroyStores(); }

void CJxProfileImpl::CreateStores(const CJxString& fileName)
{
  m_settings = std::make_unique<CJxSettingsImpl>(QSettings::UserScope, fileName, false);
  m_backup = std::make_unique<CJxSettingsImpl>(QSettings::UserScope, fileName, true);
  m_backupWritten = QFileInfo::exists(m_backup->GetFilePath());
}

bool CJxProfileImpl::DestroyStores()
{
  bool written = true;
  if (m_settings)
    written = m_settings->End() && written;
  if (m_backup)
    written = m_backup->End() && written;
  m_settings.reset();
  m_backup.reset();
  m_storage.reset();
  return written;
}

CJxProfileStorageImpl* CJxProfileImpl::GetStorageImpl(bool create)
{
  if (!m_storage && create)
    m_storage = std::make_unique<CJxProfileStorageImpl>();
  return m_storage.get();
}

void CJxProfileImpl::SetName(const CJxString& name)
{
  const CJxString fileName = CJxProfileManagerImpl::GetFileName(name);
  DestroyStores();
  CreateStores(m_fixed ? CJxString() : fileName);
  m_name = name;
  if (!m_fixed) {
    CJxProfileManagerImpl* profiles = manager();
    if (profiles && profiles->ProfileGetFixed())
      profiles->ProfileGetFixed()->SetName(fileName, name);
  }
}

CJxString CJxProfileImpl::GetName(const CJxString& fileName) const
{
  auto found = m_profileNames.find(CJxString(lowerKey(fileName)));
  return found != m_profileNames.end() ? found->second : CJxString();
}

void CJxProfileImpl::SetName(const CJxString& fileName, const CJxString& profileName)
{
  m_profileNames[CJxString(lowerKey(fileName))] = profileName;
}

void CJxProfileImpl::RemoveProfileName(const CJxString& fileName)
{
  m_profileNames.erase(CJxString(lowerKey(fileName)));
}

CJxSettingsImpl* CJxProfileImpl::BeginLoad()
{
  Load(m_settings.get());
  return m_settings.get();
}

CJxSettingsImpl* CJxProfileImpl::BeginSave()
{
  Save(m_settings.get());
  // The first save of a profile without a backup copy makes it, on disk at
  // once; later saves leave it to SaveToCopy and CopyFrom, whether or not
  // its file has been written yet.
  if (!m_fixed && m_backup && !m_backupWritten) {
    Save(m_backup.get());
    m_backup->Flush();
    m_backupWritten = true;
  }
  return m_settings.get();
}

void CJxProfileImpl::Load(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  if (settings->HasKey(kProfileGroup, kNameKey)) {
    const CJxString name(settings->Read<QString>(kProfileGroup, kNameKey));
    if (!name.empty())
      m_name = name;
  }
  if (settings->HasKey(kProfileGroup, kDescriptionKey))
    m_description = CJxString(settings->Read<QString>(kProfileGroup, kDescriptionKey));
  if (!m_importPathInfo) {
    settings->RemoveGroup(CJxSystemFilesImpl::s_GroupName);
    settings->RemoveGroup(CJxString(L"current workspace"));
    m_importPathInfo = true;
  }
  if (m_fixed) {
    for (const CJxString& key : settings->GetKeys(kProfileNamesGroup))
      SetName(key, CJxString(settings->Read<QString>(kProfileNamesGroup, key)));
    m_recentFiles.Load(settings);
    if (CJxProfileManagerImpl* profiles = manager())
      profiles->SetPreviousUserVersion(CJxString(settings->Read<QString>(kPreviousVersionGroup, kVersionKey)));
    return;
  }
  if (settings->HasKey(kWorkspaceGroup, kWorkspaceKey))
    m_currentWorkspace = CJxString(settings->Read<QString>(kWorkspaceGroup, kWorkspaceKey));
  m_preferences.Load(settings);
  m_systemFiles.Load(settings);
  if (isCurrent(this)) {
    // An empty menu file setting stands for the default file: its path is
    // known before the arrangement kept for it is looked up, as when it is
    // saved.
    if (m_systemFiles.GetMenuFile().empty())
      m_systemFiles.BuildMenuFileTable();
    CJxProfileUIHook* ui = CJxProfileUIHook::Get();
    if (!m_currentWorkspace.empty())
      ui->SelectWorkspace(m_currentWorkspace);
    ui->Load(settings);
    ui->LoadToolBarLayout(settings, m_systemFiles.GetMenuFile());
    ui->RestoreState();
    ui->Update(false);
  }
  if (m_settings) {
    for (const wchar_t* key : {L"CIPCONTROL", L"CIPCONFIRM"}) {
      if (settings->HasKey(kCipGroup, CJxString(key))) {
        OdResBufPtr value = settings->Read(kCipGroup, CJxString(key), CJxSettings::kTypeInt32);
        m_settings->Write<int>(kCipGroup, CJxString(key), int(value->getInt32()));
      }
    }
    for (const wchar_t* key : {L"CIPBUILDS", L"CIPGUID"}) {
      if (settings->HasKey(kCipGroup, CJxString(key))) {
        OdResBufPtr value = settings->Read(kCipGroup, CJxString(key), CJxSettings::kTypeString);
        m_settings->Write<QString>(kCipGroup, CJxString(key), CJxString(value->getString()).toQString());
      }
    }
  }
  m_systemFiles.SetAdditioinalSupportPaths(m_preferences.System()->GetAdditionalSupportPaths());
}

void CJxProfileImpl::Save(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  settings->Write<QString>(kProfileGroup, kDescriptionKey, m_description.toQString());
  settings->Write<QString>(kProfileGroup, kNameKey, m_name.toQString());
  if (m_fixed) {
    // The table is written whole, so that the names of deleted profiles go
    // (and only they: a table that did not change leaves the file alone).
    QSet<QString> kept;
    for (const auto& entry : m_profileNames)
      kept.insert(entry.first.toQString().toLower());
    for (const QString& key : settings->GetKeyNames(kProfileNamesGroup))
      if (!kept.contains(key.toLower()))
        settings->RemoveKey(kProfileNamesGroup, CJxString(key));
    if (settings->HasSubGroups(kProfileNamesGroup))
      settings->RemoveGroup(kProfileNamesGroup);
    for (const auto& entry : m_profileNames)
      settings->Write<QString>(kProfileNamesGroup, entry.first, entry.second.toQString());
    m_recentFiles.Save(settings);
    if (CJxProfileManagerImpl* profiles = manager()) {
      if (CJxProfileImpl* current = profiles->ProfileGetCurrent())
        settings->Write<QString>(kVariablesGroup, kCurrentProfileKey, current->GetName().toQString());
      settings->Write<QString>(kPreviousVersionGroup, kVersionKey, profiles->GetPreviousUserVersion().toQString());
    }
    return;
  }
  if (!m_currentWorkspace.empty())
    settings->Write<QString>(kWorkspaceGroup, kWorkspaceKey, m_currentWorkspace.toQString());
  m_preferences.Save(settings);
  m_systemFiles.Save(settings);
  if (isCurrent(this)) {
    CJxProfileUIHook* ui = CJxProfileUIHook::Get();
    ui->SaveState();
    ui->Save(settings);
    ui->SaveToolBarLayout(settings, m_systemFiles.GetMenuFile());
  }
}

bool CJxProfileImpl::Delete()
{
  if (!m_settings)
    return false;
  const QString profileFile = m_settings->GetFilePath();
  const QString copyFile = m_backup ? m_backup->GetFilePath() : QString();
  const QSettings::Scope scope = m_settings->GetScope();
  const CJxString fileName = m_settings->GetProfileFileName();
  // Closed first, so that no pending change writes the files again.
  m_settings->End();
  if (m_backup)
    m_backup->End();
  bool removed = removeIfPresent(profileFile) && removeIfPresent(copyFile);
  m_backupWritten = QFileInfo::exists(copyFile);
  if (removed && scope == QSettings::UserScope && !m_fixed) {
    const QString profiles = CJxProfileManagerImpl::GetPath(QSettings::UserScope, false);
    const QString folder = QDir::toNativeSeparators(profiles + QDir::separator() + fileName.toQString());
    removed = !profiles.isEmpty() && !fileName.empty() && (!QFileInfo::exists(folder) || QDir().rmdir(folder));
  }
  if (!removed) {
    m_settings->Begin();
    if (m_backup)
      m_backup->Begin();
  }
  return removed;
}

bool CJxProfileImpl::CopyFrom(CJxProfileImpl* other)
{
  if (!other)
    return false;
  m_fixed = other->m_fixed;
  const CJxString name = m_name;
  m_storage.reset();
  Load(other->GetSettingsImpl());
  if (!m_fixed && other->GetSettingsImpl() && m_settings) {
    CJxProfileVariablesHook::Get()->LoadVariables(other->GetSettingsImpl());
    CJxProfileVariablesHook::Get()->SaveVariables(m_settings.get());
  }
  const bool written = DestroyStores();
  SetName(name);
  Save(m_backup.get());
  m_backupWritten = m_backup != nullptr;
  return written && m_backup && m_backup->Flush();
}

bool CJxProfileImpl::SaveToCopy()
{
  if (!m_backup)
    return false;
  Save(m_backup.get());
  m_backupWritten = true;
  return m_backup->Flush();
}

bool CJxProfileImpl::Reset()
{
  CJxProfileUIHook::Get()->SetCleanScreenState(false);
  Load(m_backup.get());
  return true;
}

void CJxProfileImpl::ApplySettingsCopyToToolBar()
{
  CJxProfileUIHook::Get()->LoadToolBarLayout(m_backup.get(), m_systemFiles.GetMenuFile());
  CJxProfileUIHook::Get()->RestoreToolbarsFromLayout();
}

// Command aliases

CJxString CJxProfileImpl::ResolveAlias(const CJxString& command)
{
  QString text = command.toQString();
  while (text.startsWith(QLatin1Char(' ')))
    text.remove(0, 1);
  while (text.endsWith(QLatin1Char(' ')))
    text.chop(1);
  while (text.startsWith(QLatin1Char('\n')))
    text.remove(0, 1);
  while (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  const CJxString key(text.toUpper());
  auto found = m_aliases.find(key);
  if (found != m_aliases.end())
    return found->second;
  found = m_aliases.find(CJxString(L"_") + key);
  if (found != m_aliases.end())
    return found->second;
  return command;
}

void CJxProfileImpl::LoadAliases()
{
  m_aliases.clear();
  const QString folder = m_systemFiles.GetAliasPath().toQString();
  if (folder.isEmpty())
    return;
  const QDir dir(folder);
  for (const QString& entry : dir.entryList(QStringList() << QStringLiteral("*.xml")))
    LoadAliasFile(CJxString(QDir::toNativeSeparators(dir.path() + QDir::separator() + entry)), m_aliases);
}

bool CJxProfileImpl::ReadAliasFile(const QString& path, std::map<CJxString, CJxString>& aliases)
{
  QDomDocument document;
  if (!CJxXmlReader::ReadFile(path, document, nullptr, CJxXmlReader::kMaxDepth, CJxSettingsImpl::kMaxFileBytes))
    return false;
  for (QDomElement record = document.documentElement().firstChildElement(QStringLiteral("record"));
       !record.isNull(); record = record.nextSiblingElement(QStringLiteral("record")))
    aliases[CJxString(record.attribute(QStringLiteral("alias")).toUpper())] =
      CJxString(record.attribute(QStringLiteral("command")).toUpper());
  return true;
}

bool CJxProfileImpl::LoadAliasFile(const CJxString& path, std::map<CJxString, CJxString>& aliases)
{
  QDomDocument document;
  const bool parsed =
    CJxXmlReader::ReadFile(path.toQString(), document, nullptr, CJxXmlReader::kMaxDepth, CJxSettingsImpl::kMaxFileBytes);
  // A file that does not parse stays where it is, the user's to mend; what
  // was read of it counts for nothing.
  if (!parsed)
    document.clear();
  const QFileInfo info(path.toQString());
  const QString base = info.absolutePath() + QDir::separator() + info.completeBaseName();
  // The copies keep the file as first read (an empty document for a file
  // that did not parse); once made, they are never written again.
  for (const QString& suffix : {QStringLiteral(".bak"), QStringLiteral(".original")})
    if (!QFileInfo::exists(base + suffix) && !QFileInfo(base + suffix).isSymLink())
      CreateBackUp(document, CJxString(base + suffix));
  if (!parsed)
    return false;
  for (QDomElement record = document.documentElement().firstChildElement(QStringLiteral("record"));
       !record.isNull(); record = record.nextSiblingElement(QStringLiteral("record"))) {
    const QString alias = record.attribute(QStringLiteral("alias")).toUpper();
    aliases[CJxString(alias)] = CJxString(record.attribute(QStringLiteral("command")).toUpper());
  }
  return true;
}

void CJxProfileImpl::CreateBackUp(const QDomDocument& document, const CJxString& path)
{
  // Made beside the alias file and put in place whole: a link planted at
  // the name meanwhile is replaced, never written through.
  CJxReplacingFile::WriteWith(path.toQString(), [&document](QIODevice& device) {
    QTextStream stream(&device);
    stream.setCodec("UTF-8");
    document.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    return stream.status() == QTextStream::Ok;
  }, nullptr, 0600);
}
