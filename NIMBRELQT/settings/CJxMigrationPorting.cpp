// Carrying a user's changes from an earlier version into the running one:
// profiles by profile patches, interface groups and workspaces by their
// patch files, and command aliases by merging alias tables. Nothing in the
// earlier version's folder is written: patches live in a private
// temporary folder for the time of the migration.
#include "CJxMigration.h"
#include "CJxMigrationUIHook.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxUtils.h>
#include <CJxXmlReader.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <map>
#include <set>

// Both hooks start out null. Until they are set, PortUIGroup and PortUIWorkspace report success
// without porting anything.
CJxMigrationUIHook::Port CJxMigrationUIHook::portGroup = nullptr;
CJxMigrationUIHook::Port CJxMigrationUIHook::portWorkspace = nullptr;

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxMigration", text); }

QString joined(const QString& folder, const QString& name)
{
  return QDir::toNativeSeparators(folder + QDir::separator() + name);
}

QStringList subFolders(const QString& folder)
{
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList xmlFiles(const QString& folder)
{
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("*.xml")});
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::NoSort | QDir::IgnoreCase);
  return dir.entryList();
}

// Only the last suffix goes, so "my.tools.xml" becomes "my.tools" and its siblings are sought as
// "my.tools.original" and "my.tools.bak".
QString baseName(const QString& file)
{
  const int dot = file.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? file : file.left(dot);
}

// A workspace file of the earlier version where the running one has none:
// read as the workspace reader reads it, from a regular file only (a pipe
// named like a workspace file would stop the migration for ever).
void copyWorkspace(const QString& source, const QString& target)
{
  QByteArray bytes;
  // A source that cannot be read is passed over, and the target stays absent instead of becoming
  // an empty workspace.
  if (!CJxRegularFile::Read(source, CJxXmlReader::kMaxFileBytes, bytes))
    return;
  CJxReplacingFile::Write(target, bytes, nullptr, 0600);
}

// The name of a folder less its last dot-suffix ("en.old" is "en").
QString withoutSuffix(const QString& name)
{
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

} // namespace

CJxMigration::CJxMigration(CJxProfileManagerImpl* manager) : m_manager(manager) {}
// Defined here because the unique_ptr needs the full QTemporaryDir type to delete it, and the
// header only declares that class. Destroying the object also removes the temporary folder with
// any patch left in it.
CJxMigration::~CJxMigration() = default;

// The folder is made on first use and shared by all later patches of this object. When it cannot
// be made the result is an empty path.
QString CJxMigration::PatchPath(const QString& name)
{
  if (!m_patches)
    m_patches.reset(new QTemporaryDir);
  return m_patches->isValid() ? joined(m_patches->path(), name) : QString();
}

// Runs the steps in a fixed order: fixed profile, profiles, interface groups, workspaces, aliases.
// A step that answers false ends the run, and what earlier steps wrote stays in place; nothing is
// rolled back.
bool CJxMigration::PortUserChanges(const CJxString& running)
{
  m_fromVersion = s_jxMigSettings.GetMigrationVersion().GetVersionNumber();
  m_toVersion = running;
  // No earlier version chosen means there is nothing to carry over, which counts as success.
  if (m_fromVersion.empty())
    return true;
  if (m_toVersion.empty())
    return false;
  // The running version's folders that the file locations name are made
  // and seeded first, so that the ported files find their counterparts.
  {
    CJxSystemFilesImpl locations;
    locations.BuildPaths();
  }
  CJxString earlierActive, runningActive;
  // Has to come before the profiles, since it yields the two active profile names that
  // PortProfileChanges works from.
  if (!PortFixedProfileChanges(earlierActive, runningActive))
    return false;
  PortProfileChanges(earlierActive.toQString(), runningActive.toQString());
  auto folder = [](const CJxString& version, const wchar_t* name) {
    return CJxProfileManagerImpl::GetUserDataPath(version, CJxString(name));
  };
  if (s_jxMigSettings.GetUserInterface()) {
    if (!PortUIChanges(folder(m_fromVersion, L"UI"), folder(m_toVersion, L"UI")))
      return false;
    if (!PortWorkspaceChanges(folder(m_fromVersion, L"Workspace"), folder(m_toVersion, L"Workspace")))
      return false;
  }
  bool result = true;
  if (s_jxMigSettings.GetAliasFileLocation())
    result = PortAliasChanges(folder(m_fromVersion, L"Alias"), folder(m_toVersion, L"Alias"));
  return result;
}

// Carries over what the user changed in the fixed profile, and hands back the active profile name
// of each version. A missing earlier file is the one case that fails here, with its path in
// m_error.
bool CJxMigration::PortFixedProfileChanges(CJxString& earlierActive, CJxString& runningActive)
{
  const QString earlier = CJxProfileManagerImpl::GetUserDataPath(m_fromVersion, CJxString(L"Profiles"));
  const QString running = CJxProfileManagerImpl::GetUserDataPath(m_toVersion, CJxString(L"Profiles"));
  const QString fixed = QStringLiteral("profile_fixed.xml");
  const QString earlierFixed = joined(earlier, fixed);
  if (!QFileInfo::exists(earlierFixed)) {
    m_error = CJxString(tr("Profile: File not found\nLocation: %1").arg(earlierFixed));
    return false;
  }
  // The active profiles are read from the files as they are, opening no
  // store on the earlier version's file.
  auto active = [](const QString& path) {
    QSettings::SettingsMap map;
    CJxSettingsImpl::ReadXmlFile(path, map);
    return CJxString(map.value(QStringLiteral("variables/cprofile")).toString());
  };
  earlierActive = active(earlierFixed);
  const QString runningFixed = joined(running, fixed);
  // Read before the patch is applied: the patch may carry the earlier version's own cprofile value
  // into this file, and the running version's name would then be lost.
  runningActive = active(runningFixed);
  const QString patch = PatchPath(QStringLiteral("patch.xml"));
  // The patch is drawn up between the user's file and the shipped copy beside it, the same file
  // IsPortingSupported looks for. No migration choices are passed, unlike for the ordinary
  // profiles.
  CJxProfileImpl::CreatePatch(earlierFixed, joined(earlier, QStringLiteral("profile_fixed_copy.xml")), patch, nullptr);
  CJxProfileImpl::ApplyPatch(runningFixed, patch);
  QFile::remove(patch);
  return true;
}

// Works folder by folder through the earlier version's profiles and patches the profile of the
// same folder name in the running version. A folder that cannot be made is passed over, so one bad
// profile does not stop the rest.
void CJxMigration::PortProfileChanges(const QString& earlierActive, const QString& runningActive)
{
  const QString earlier = CJxProfileManagerImpl::GetUserDataPath(m_fromVersion, CJxString(L"Profiles"));
  const QString running = CJxProfileManagerImpl::GetUserDataPath(m_toVersion, CJxString(L"Profiles"));
  // The active profiles are known by name, but the loop compares folder names, so both names are
  // converted first.
  const QString a = CJxProfileManagerImpl::GetFileName(CJxString(earlierActive)).toQString();
  const QString n = CJxProfileManagerImpl::GetFileName(CJxString(runningActive)).toQString();
  for (const QString& folder : subFolders(earlier)) {
    // Unless all profiles were chosen, only the folder of the earlier version's active profile is
    // carried over.
    if (folder != a && !s_jxMigSettings.GetAllProfiles())
      continue;
    // The running version's profile of that folder name, its folder made
    // when missing.
    const QString targetFolder = joined(running, folder);
    if (!QDir().mkpath(targetFolder))
      continue;
    const QString target = joined(targetFolder, QStringLiteral("profile.xml"));
    // When the folder is the running version's active profile, its present file is patched
    // directly. For any other folder, the files of n are laid down first, so that the patch has a
    // full profile to work on.
    if (folder != n) {
      // A profile the running version lacks starts from its active
      // profile's shipped files, which a profile folder there keeps.
      const QString shipped = QDir::cleanPath(CJxUtils::applicationDirPath().toQString() +
                                              QStringLiteral("/../Default Files/Profiles/") + n);
      CJxSystemFilesImpl::CopyFiles(shipped, QFileInfo(target).absolutePath());
      // Comes after the copy and before the patch, while the new folder does not yet hold the
      // user's changes.
      if (m_manager)
        m_manager->CreateProfilesBackup(
          CJxProfileManagerImpl::GetUserDataPath(m_manager->GetUserVersion(), CJxString(L"Profiles")));
    }
    const QString patch = PatchPath(QStringLiteral("patch.xml"));
    // Here the user's choices go along, so that the patch can be limited to the chosen categories.
    CJxProfileImpl::CreatePatch(joined(joined(earlier, folder), QStringLiteral("profile.xml")),
                                joined(joined(earlier, folder), QStringLiteral("profile_copy.xml")), patch,
                                &s_jxMigSettings);
    CJxProfileImpl::ApplyPatch(target, patch);
    // Each round uses the same patch name, so the file is removed before the next profile; a
    // leftover could otherwise be applied to the wrong one.
    QFile::remove(patch);
  }
}

// Descends into the subfolders first, then ports the XML files of this level. Only files that
// exist in both versions and have a base file in the earlier one are ported; the first group that
// fails ends the whole walk.
bool CJxMigration::PortUIChanges(const QString& earlier, const QString& current)
{
  for (const QString& folder : subFolders(earlier)) {
    const QString name = withoutSuffix(folder);
    // A name such as ".old" leaves nothing after the suffix is cut. Without this check the
    // counterpart would be the current folder itself.
    if (name.isEmpty())
      continue;
    // canonicalFilePath is empty for a path that does not exist, so a folder the running version
    // lacks is skipped with everything below it. "en.old" is matched with "en".
    const QString counterpart = QDir::toNativeSeparators(QFileInfo(current + QDir::separator() + name).canonicalFilePath());
    if (counterpart.isEmpty() || !QFileInfo(counterpart).isDir())
      continue;
    if (!PortUIChanges(QFileInfo(joined(earlier, folder)).canonicalFilePath(), counterpart))
      return false;
  }
  for (const QString& file : xmlFiles(earlier)) {
    const QString b = baseName(file);
    const QString target = joined(current, file);
    QString base;
    // The base is the state the user started from. For main.xml it is main.original if there is
    // one, else main.bak; with neither, the user's changes cannot be told from the shipped content
    // and the file is left out.
    if (QFileInfo::exists(target) && QFileInfo::exists(joined(earlier, b + QStringLiteral(".original"))))
      base = joined(earlier, b + QStringLiteral(".original"));
    else if (QFileInfo::exists(target) && QFileInfo::exists(joined(earlier, b + QStringLiteral(".bak"))))
      base = joined(earlier, b + QStringLiteral(".bak"));
    else
      continue;
    if (!PortUIGroup(base, QFileInfo(joined(earlier, file)).absoluteFilePath(), target,
                     PatchPath(b + QStringLiteral(".patch"))))
      return false;
  }
  return true;
}

// Looks at one folder level only. Unlike an interface group, a workspace that the running version
// lacks is copied whole, since there is nothing to merge it with.
bool CJxMigration::PortWorkspaceChanges(const QString& earlier, const QString& current)
{
  for (const QString& file : xmlFiles(earlier)) {
    const QString b = baseName(file);
    const QString target = joined(current, file);
    if (!QFileInfo::exists(target)) {
      QDir().mkpath(current);
      copyWorkspace(joined(earlier, file), target);
      continue;
    }
    QString base = joined(earlier, b + QStringLiteral(".original"));
    if (!QFileInfo::exists(base))
      base = joined(earlier, b + QStringLiteral(".bak"));
    // Both versions have the workspace but no base tells what the user changed, so the running
    // version's file is kept.
    if (!QFileInfo::exists(base))
      continue;
    if (!PortUIWorkspace(base, QFileInfo(joined(earlier, file)).absoluteFilePath(), target,
                         PatchPath(b + QStringLiteral(".patch"))))
      return false;
  }
  return true;
}

bool CJxMigration::PortUIGroup(const QString& base, const QString& user, const QString& target, const QString& patch)
{
  if (!CJxMigrationUIHook::portGroup)
    return true;
  QString failed;
  const bool ported = CJxMigrationUIHook::portGroup(base, user, target, patch, failed);
  // The patch goes whether or not the port succeeded, and the message names the file the hook
  // reported in failed.
  QFile::remove(patch);
  if (!ported)
    m_error = CJxString(tr("UI: Xml Error\nLocation: %1").arg(failed));
  return ported;
}

bool CJxMigration::PortUIWorkspace(const QString& base, const QString& user, const QString& target,
                                   const QString& patch)
{
  if (!CJxMigrationUIHook::portWorkspace)
    return true;
  QString failed;
  const bool ported = CJxMigrationUIHook::portWorkspace(base, user, target, patch, failed);
  QFile::remove(patch);
  if (!ported)
    m_error = CJxString(tr("Workspace: Xml Error\nLocation: %1").arg(failed));
  return ported;
}

// Pairs folders as PortUIChanges does and merges each alias file that exists in both versions and
// has a base.
bool CJxMigration::PortAliasChanges(const QString& earlier, const QString& current)
{
  for (const QString& folder : subFolders(earlier)) {
    const QString name = withoutSuffix(folder);
    if (name.isEmpty())
      continue;
    const QString counterpart = QDir::toNativeSeparators(QFileInfo(current + QDir::separator() + name).canonicalFilePath());
    if (!counterpart.isEmpty() && QFileInfo(counterpart).isDir())
      PortAliasChanges(QFileInfo(joined(earlier, folder)).canonicalFilePath(), counterpart);
  }
  for (const QString& file : xmlFiles(earlier)) {
    const QString b = baseName(file);
    const QString target = joined(current, file);
    QString base;
    // The order is the reverse of the interface groups: ".bak" is preferred and ".original" is
    // used only without it.
    if (QFileInfo::exists(target) && QFileInfo::exists(joined(earlier, b + QStringLiteral(".bak"))))
      base = joined(earlier, b + QStringLiteral(".bak"));
    else if (QFileInfo::exists(target) && QFileInfo::exists(joined(earlier, b + QStringLiteral(".original"))))
      base = joined(earlier, b + QStringLiteral(".original"));
    else
      continue;
    if (!PatchAliasFile(target, QFileInfo(joined(earlier, file)).absoluteFilePath(), base))
      return false;
  }
  return true;
}

// Merges three alias tables: what the user changed between base and user is replayed on target.
// With base C=CIRCLE, M=MOVE, user C=COPY and target C=CIRCLE, M=MOVE, X=EXPLODE, the result is
// C=COPY, X=EXPLODE: C was changed, M was removed, and X is new in the running version and stays.
// Where both sides changed an alias, the user's command wins.
bool CJxMigration::PatchAliasFile(const QString& target, const QString& user, const QString& base)
{
  std::map<CJxString, CJxString> mine, was, now;
  // Every file is read first: one that does not read leaves the target as
  // it is (a garbled file must not stand for every alias removed).
  const std::pair<const QString*, std::map<CJxString, CJxString>*> files[] = {
    {&user, &mine}, {&base, &was}, {&target, &now}};
  for (const auto& entry : files)
    if (!CJxProfileImpl::ReadAliasFile(*entry.first, *entry.second)) {
      m_error = CJxString(tr("Alias: Xml Error\nLocation: %1").arg(QDir::toNativeSeparators(*entry.first)));
      return false;
    }
  // The target's copies keep the new version's aliases as they were.
  {
    std::map<CJxString, CJxString> ignored;
    // Called for what it does beside the target, not for the table, which is dropped. It has to
    // run before the target is replaced below.
    CJxProfileImpl::LoadAliasFile(CJxString(target), ignored);
  }
  std::map<CJxString, CJxString> set;
  std::set<CJxString> removed;
  for (const auto& alias : mine) {
    auto it = was.find(alias.first);
    // Aliases the user left as they were are not collected, so a command the new version changed
    // for them is kept.
    if (it == was.end() || it->second.compare(alias.second) != 0)
      set[alias.first] = alias.second;
  }
  for (const auto& alias : was)
    if (!mine.count(alias.first))
      removed.insert(alias.first);
  // An alias is in removed only if the user's table lacks it, and in set only if that table has
  // it, so the two loops never touch the same alias and their order does not matter.
  for (const CJxString& alias : removed)
    now.erase(alias);
  for (const auto& alias : set)
    now[alias.first] = alias.second;
  // The user's aliases, the user's alone, in the place of whatever stands
  // at the name (a link there, never what it names).
  CJxReplacingFile file(target);
  // Set before Open, so that the file is created with these permissions.
  file.SetPermissions(0600);
  bool written = file.Open();
  if (written) {
    QXmlStreamWriter writer(&file.Device());
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartElement(QStringLiteral("aliases"));
    // The map is sorted, so the records come out in alias order, not in the order of the old file.
    for (const auto& alias : now) {
      writer.writeEmptyElement(QStringLiteral("record"));
      writer.writeAttribute(QStringLiteral("alias"), alias.first.toQString());
      writer.writeAttribute(QStringLiteral("command"), alias.second.toQString());
    }
    writer.writeEndElement();
    writer.writeCharacters(QStringLiteral("\n"));
    // The new content takes the target's place only at Commit. A failed Open and a failed Commit
    // end in the same message below.
    written = file.Commit();
  }
  if (!written) {
    m_error = CJxString(tr("Alias: the file %1 could not be written").arg(QDir::toNativeSeparators(target)));
    return false;
  }
  return true;
}
