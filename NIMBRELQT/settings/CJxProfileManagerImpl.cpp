/*
 * Holds the user profiles and the one fixed profile, and carries out what is done to them:
 * switching, saving, exporting, importing, copying, renaming, deleting and resetting. A profile
 * name is turned into a folder name, which leads to the profile's file and its backup copy; the
 * fixed profile keeps the table from folder names back to profile names. Loads and saves go out as
 * a pair of notices, the first handing the open settings store to the listeners, who do the
 * reading or writing. OnDWGDirectInitialized offers migration, builds the list and picks the
 * current profile, and OnDWGDirectUninitialized saves and deletes it all again. The profile
 * objects belong to this manager, so a pointer from a lookup ends with a delete or the shutdown.
 */
#include "CJxProfileManagerImpl.h"
#include "CJxMigration.h"
#include <cstdio>
#include <dlfcn.h>
#include <QDateTime>
#include <CJxHostAppServices.h>
#include "CJxStartupSwitches.h"
#include "CJxDlgMigration.h"
#include "CJxProfileUIHook.h"
#include "CJxProfileVariablesHook.h"
#include "CJxXmlSettingsFormat.h"
#include "JxProfileStartupSwitches.h"
#include <CJxDocumentManager.h>
#include <CJxMessageBox.h>
#include <CJxRegularFile.h>
#include <CJxResources.h>
#include <CJxReplacingFile.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <OdEditor.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>
#include <algorithm>

// The parts from which GetFileName builds its paths. A user profile in the folder Draft has
// Draft/profile.xml and, with the copy suffix, Draft/profile_copy.xml; the fixed profile's file
// has no folder of its own and is named profile_fixed.xml.
const CJxProfileManagerImpl::Paths CJxProfileManagerImpl::s_Paths = {
  QStringLiteral(".xml"), QStringLiteral("profile_fixed"), QStringLiteral("profile"), QStringLiteral("Profiles"),
  QStringLiteral("_copy")};

namespace {

// The manager constructed last, which GetInstance falls back on. The destructor clears it only
// while it still points to the manager being destroyed, so that a newer manager stays reachable.
CJxProfileManagerImpl* g_lastManager = nullptr;

// The macro marks the text for translation but leaves it untranslated here. GetInvariantName turns
// the translated form back into this one, so that a lookup does not depend on the language of the
// user interface.
const char* const kUnnamedProfile = QT_TRANSLATE_NOOP("CJxProfileManagerImpl", "<<unnamed profile>>");
const CJxString kVariablesGroup(L"variables");
const CJxString kCurrentProfileKey(L"CPROFILE");
const CJxString kFixedName(L"fixed");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }
QString joined(const QString& left, const QString& right) { return left + QDir::separator() + right; }

// The folders of a folder, without the dot entries.
QStringList subFolders(const QString& folder)
{
  // QDir takes an empty path for the current working directory, whose folders would then pass for
  // profiles.
  if (folder.isEmpty())
    return QStringList();
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QString shippedProfilesFolder()
{
  // With the program in /opt/app/bin this gives /opt/app/Default Files/Profiles, as cleanPath
  // resolves the step upwards.
  return QDir::cleanPath(joined(CJxUtils::applicationDirPath().toQString(), QStringLiteral("../Default Files/Profiles/")));
}

// A file copy that either replaces the target whole or leaves it alone; a
// link at the target is replaced, the file it names left as it was.
OdResult copyFile(const QString& source, const QString& target)
{
  // A profile is read from a regular file of a profile's size only.
  QByteArray bytes;
  if (!CJxRegularFile::Read(source, CJxSettingsImpl::kMaxFileBytes, bytes))
    return eCantOpenFile;
  CJxReplacingFile out(target);
  if (!out.Open())
    return eCantOpenFile;
  // A short write returns before Commit, which is what puts the new content in the target's place.
  if (out.Device().write(bytes) != bytes.size() || !out.Commit())
    return eFileWriteError;
  return eOk;
}

// Tells whether a file can be imported as a profile, by parsing it into a map that is then thrown
// away. A file that cannot be read within the size limit is refused.
bool isSettingsFile(const QString& path)
{
  QByteArray bytes;
  if (!CJxRegularFile::Read(path, CJxSettingsImpl::kMaxFileBytes, bytes))
    return false;
  // An empty file has no XML root to parse, yet it is accepted, as settings without any keys.
  if (bytes.isEmpty())
    return true;
  QBuffer buffer(&bytes);
  QSettings::SettingsMap map;
  return buffer.open(QIODevice::ReadOnly) && CJxXmlSettingsFormat::ReadXmlFile(buffer, map);
}

} // namespace

// True only when a is the higher version. Fields are compared as numbers from the left, so 10.1 is
// above 9.8, which a text comparison would get wrong. Fields beyond the shorter version are
// ignored: for 5.2 and 5.2.1 the answer is false in both directions, as it is for equal versions.
bool CompareVersion(const CJxString& a, const CJxString& b)
{
  const QStringList left = a.toQString().split(QLatin1Char('.'));
  const QStringList right = b.toQString().split(QLatin1Char('.'));
  // strtol reads the leading digits and gives 0 when there are none, so a field such as "3b"
  // counts as 3 and "beta" as 0, without an error to handle.
  auto number = [](const QString& part) {
    const std::string text = part.toStdString();
    return int(std::strtol(text.c_str(), nullptr, 10));
  };
  for (int i = 0; i < left.size() && i < right.size(); ++i) {
    const int x = number(left[i]);
    const int y = number(right[i]);
    if (x > y)
      return true;
    if (x < y)
      return false;
  }
  return false;
}

CJxProfileManagerImpl::CJxProfileManagerImpl() { g_lastManager = this; }

// Forgets the profiles without deleting them. They are deleted in OnDWGDirectUninitialized, which
// has to run while the manager still exists.
CJxProfileManagerImpl::~CJxProfileManagerImpl()
{
  m_fixed = nullptr;
  m_current = nullptr;
  m_profiles.clear();
  m_reactors.clear();
  m_reactorModules.clear();
  if (g_lastManager == this)
    g_lastManager = nullptr;
}

// Asks the system services first and takes the manager constructed last when there are no services
// or theirs is of another class. The result can still be null before the first manager is made and
// after the last one is gone.
CJxProfileManagerImpl* CJxProfileManagerImpl::GetInstance()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (auto* manager = dynamic_cast<CJxProfileManagerImpl*>(services->GetJxProfileManager()))
      return manager;
  return g_lastManager;
}

namespace {
// Unlike GetInstance this has no fallback: callers get null as long as the services do not hand
// out a manager of this class.
CJxProfileManagerImpl* servicesManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxProfileManagerImpl*>(services->GetJxProfileManager()) : nullptr;
}
} // namespace

CJxProfileImpl* CJxProfileManagerImpl::GetServicesCurrentProfile()
{
  CJxProfileManagerImpl* manager = servicesManager();
  return manager ? manager->ProfileGetCurrent() : nullptr;
}

CJxProfileImpl* CJxProfileManagerImpl::GetServicesFixedProfile()
{
  CJxProfileManagerImpl* manager = servicesManager();
  return manager ? manager->ProfileGetFixed() : nullptr;
}

// Lookup and names

CJxString CJxProfileManagerImpl::GetInvariantName(const CJxString& name)
{
  if (name.toQString() == QCoreApplication::translate("CJxProfileManagerImpl", kUnnamedProfile))
    return CJxString(QString::fromLatin1(kUnnamedProfile));
  return name;
}

// Finds a user profile by name without regard to letter case; the first match in list order wins.
// The fixed profile is not found here, which keeps it from being made current, copied or imported
// onto.
CJxProfileImpl* CJxProfileManagerImpl::GetUserProfile(const CJxString& name)
{
  const CJxString invariant = GetInvariantName(name);
  for (CJxProfileImpl* profile : m_profiles)
    if (profile->GetName().equalNoCase(invariant))
      return profile;
  return nullptr;
}

// User profiles are searched before the fixed one. The two do not compete for a new name, because
// IsValidProfileName refuses the fixed profile's name in any letter case.
CJxProfileImpl* CJxProfileManagerImpl::GetProfile(const CJxString& name)
{
  if (CJxProfileImpl* profile = GetUserProfile(name))
    return profile;
  if (m_fixed && m_fixed->GetName().equalNoCase(GetInvariantName(name)))
    return m_fixed;
  return nullptr;
}

// Checks a name for a new profile, both as text and as the folder it turns into. Blank names, the
// fixed profile's name, the dot folders and control characters are refused. The name must also be
// valid XML text, since it is stored in settings files.
bool CJxProfileManagerImpl::IsValidProfileName(const CJxString& name)
{
  const QString text = name.toQString();
  if (text.trimmed().isEmpty() || text.compare(kFixedName.toQString(), Qt::CaseInsensitive) == 0)
    return false;
  const QString folder = GetFileName(name).toQString();
  if (folder == QLatin1String(".") || folder == QLatin1String(".."))
    return false;
  for (const QChar c : folder)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return false;
  // The limit is the usual one for a single file name and counts bytes, not letters: 127 letters
  // of two bytes each make 254 and pass, 128 make 256 and are refused.
  return folder.toUtf8().size() <= 255 && CJxXmlSettingsFormat::IsXmlText(text);
}

// Different names can share a folder, because GetFileName replaces several characters by the same
// one: "a:b" and "a?b" both become "a_b". Comparing profile names alone would let the second
// profile write into the files of the first. The profile given as except is left out of the check;
// null leaves out none.
bool CJxProfileManagerImpl::FolderTaken(const CJxString& name, const CJxProfileImpl* except) const
{
  const CJxString folder = GetFileName(name);
  for (const CJxProfileImpl* profile : m_profiles)
    if (profile != except && GetFileName(profile->GetName()).equalNoCase(folder))
      return true;
  return false;
}

int CJxProfileManagerImpl::ProfileListNames(std::vector<CJxString>& names)
{
  names.clear();
  for (CJxProfileImpl* profile : m_profiles)
    names.push_back(profile->GetName());
  return int(names.size());
}

namespace {
// The file and load address of the module whose code a reactor runs (its
// table of virtual functions), when that is an add-in loaded by name.
std::pair<std::string, void*> moduleOf(CJxProfileManagerReactor* reactor)
{
  // The first pointer in an object with virtual functions leads to its class's table of them, and
  // dladdr tells which loaded file that address lies in. An empty result means that the reactor's
  // module is not tracked.
  Dl_info code{}, program{};
  if (!::dladdr(*reinterpret_cast<void**>(reactor), &code) || !code.dli_fname || !code.dli_fname[0])
    return {};
  // The program itself and the libraries it was linked with stay to the end.
  if (::dladdr(reinterpret_cast<void*>(&moduleOf), &program) && program.dli_fbase == code.dli_fbase)
    return {};
  // RTLD_NOLOAD gives a handle only if the file is already loaded under this name and loads
  // nothing itself. The handle counts as a reference, so it is closed at once; kept open, it would
  // hold the add-in in memory.
  void* handle = ::dlopen(code.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle)
    return {};
  ::dlclose(handle);
  return {code.dli_fname, code.dli_fbase};
}

// Whether the module is still loaded where it was.
bool stillLoaded(const std::pair<std::string, void*>& module)
{
  void* handle = ::dlopen(module.first.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!handle)
    return false;
  // A module that was unloaded and loaded again may lie at another address, where the old reactor
  // pointer means nothing. The address of a symbol in it gives the present base to compare with
  // the recorded one. Without that symbol, being loaded is taken as enough.
  Dl_info info{};
  void* symbol = ::dlsym(handle, "JxAppNotifyW");
  const bool same = !symbol || (::dladdr(symbol, &info) && info.dli_fbase == module.second);
  ::dlclose(handle);
  return same;
}
} // namespace

void CJxProfileManagerImpl::addReactor(CJxProfileManagerReactor* reactor)
{
  // Null and a reactor already in the list are passed over, so a reactor hears each notice once
  // however often it was added.
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
    m_reactors.push_back(reactor);
    // The module is looked up now, while the reactor is certain to exist; later the object may be
    // gone, and reading its table pointer would be the very access this record avoids.
    const std::pair<std::string, void*> module = moduleOf(reactor);
    if (!module.first.empty())
      m_reactorModules[reactor] = module;
  }
}

void CJxProfileManagerImpl::removeReactor(CJxProfileManagerReactor* reactor)
{
  // A pointer that was not registered changes nothing. Only its value is compared, so the object
  // itself is not touched.
  auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (found != m_reactors.end())
    m_reactors.erase(found);
  m_reactorModules.erase(reactor);
}

// A reactor an add-in left registered when the add-in was unloaded (its
// drawing closed) would run code that is gone: it is dropped and told on
// standard error instead.
void CJxProfileManagerImpl::DropReactorsOfUnloadedModules()
{
  for (auto it = m_reactorModules.begin(); it != m_reactorModules.end();) {
    if (stillLoaded(it->second)) {
      ++it;
      continue;
    }
    // The message and the removal from m_reactors both read the map entry, so the entry is erased
    // last; erase then gives the iterator to go on with.
    qWarning("A profile reactor of %s, which is no longer loaded, is not called any more.",
             it->second.first.c_str());
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), it->first), m_reactors.end());
    it = m_reactorModules.erase(it);
  }
}

// Notices

template <class F> void CJxProfileManagerImpl::Notify(F notice)
{
  // Comes before the list is copied, so that the copy holds no reactor whose code is gone.
  DropReactorsOfUnloadedModules();
  // A reactor removed during the series is not called any more.
  const std::vector<CJxProfileManagerReactor*> reactors = m_reactors;
  // The loop runs over the copy because a notice may add or remove reactors, which would
  // invalidate iterators into m_reactors. A reactor added meanwhile is in the list but not in the
  // copy, and hears the next notice first.
  for (CJxProfileManagerReactor* reactor : reactors)
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
      notice(reactor);
}

// Sends one event to the reactors. For a load or save of the current profile the variables hook
// runs first, so the reactors are called after the variables have been dealt with. The settings
// pointer is passed on by the four "will be loaded" and "will be saved" events alone; the others
// may come with null.
OdResult CJxProfileManagerImpl::FireEvent(_ReactorEvent event, const CJxString& name, CJxSettingsImpl* settings)
{
  if (event == kCurrentProfileWillBeLoaded)
    CJxProfileVariablesHook::Get()->LoadVariables(settings);
  else if (event == kCurrentProfileWillBeSaved)
    CJxProfileVariablesHook::Get()->SaveVariables(settings);
  // The reactors know the fourteen events 0 to 13. Another value reaches none of them and is
  // reported as an error only when there is a reactor that could have expected it.
  if (int(event) < 0 || int(event) > 13)
    return m_reactors.empty() ? eOk : eNotApplicable;
  Notify([&](CJxProfileManagerReactor* r) {
    switch (event) {
    case kCurrentProfileChanged: r->currentProfileChanged(name); break;
    case kCurrentProfileReset: r->currentProfileReset(name); break;
    case kCurrentProfileSaved: r->currentProfileSaved(name); break;
    case kCurrentProfileLoaded: r->currentProfileLoaded(name); break;
    case kCurrentProfileWillBeReset: r->currentProfileWillBeReset(name); break;
    case kCurrentProfileWillBeSaved: r->currentProfileWillBeSaved(name, settings); break;
    case kCurrentProfileWillBeLoaded: r->currentProfileWillBeLoaded(name, settings); break;
    case kCurrentProfileWillChange: r->currentProfileWillChange(name); break;
    case kProfileReset: r->profileReset(name); break;
    case kProfileSaved: r->profileSaved(name); break;
    case kProfileLoaded: r->profileLoaded(name); break;
    case kProfileWillBeSaved: r->profileWillBeSaved(name, settings); break;
    case kProfileWillBeLoaded: r->profileWillBeLoaded(name, settings); break;
    case kProfileWillReset: r->profileWillReset(name); break;
    }
  });
  // This follows the reactors' calls, so the current profile's file locations, and after a switch
  // its aliases, are rebuilt from whatever the reactors have set.
  if (m_current && event == kProfileReset) {
    m_current->GetSystemFilesImpl()->BuildPaths();
  } else if (m_current && event == kCurrentProfileChanged) {
    m_current->GetSystemFilesImpl()->BuildPaths();
    m_current->LoadAliases();
  }
  return eOk;
}

// The one way a profile is saved while the manager runs: the listeners fill the store between
// BeginSave and EndSave, then hear that it is done. The data may still be pending in the store
// afterwards, so a caller that needs the file itself calls Flush as well.
void CJxProfileManagerImpl::SaveSequence(CJxProfileImpl* profile)
{
  CJxSettingsImpl* settings = profile->BeginSave();
  // Decided once for both notices, so that they stay a matching pair even if a listener makes
  // another profile current in between.
  const bool current = profile == m_current;
  FireEvent(current ? kCurrentProfileWillBeSaved : kProfileWillBeSaved, profile->GetName(), settings);
  profile->EndSave();
  FireEvent(current ? kCurrentProfileSaved : kProfileSaved, profile->GetName(), nullptr);
}

// Mirrors SaveSequence for loading. The caller must have set m_current beforehand, as it decides
// whether the listeners, and with them the variables hook, treat this as the current profile.
void CJxProfileManagerImpl::LoadSequence(CJxProfileImpl* profile)
{
  CJxSettingsImpl* settings = profile->BeginLoad();
  const bool current = profile == m_current;
  FireEvent(current ? kCurrentProfileWillBeLoaded : kProfileWillBeLoaded, profile->GetName(), settings);
  profile->EndLoad();
  FireEvent(current ? kCurrentProfileLoaded : kProfileLoaded, profile->GetName(), nullptr);
}

// Operations

OdResult CJxProfileManagerImpl::ProfileSetCurrent(CJxProfileImpl* profile)
{
  // Saves the previous profile, switches, then loads the new one. Null is allowed for the new
  // profile and leaves none current, which the shutdown uses. Choosing the profile that is already
  // current is no shortcut: it is saved and loaded again.
  CJxString oldMenu;
  CJxProfileImpl* previous = m_current;
  if (previous) {
    CJxSettingsImpl* settings = previous->BeginSave();
    FireEvent(kCurrentProfileWillBeSaved, previous->GetName(), settings);
    oldMenu = previous->GetSystemFilesImpl()->GetMenuFile();
    previous->EndSave();
    FireEvent(kCurrentProfileSaved, previous->GetName(), nullptr);
    FireEvent(kCurrentProfileWillChange, previous->GetName(), nullptr);
  }
  // Must stand between the two halves: the save above still belongs to the old profile, and
  // LoadSequence below compares with m_current to send the notices of the current profile.
  m_current = profile;
  CJxString newMenu;
  if (profile) {
    newMenu = profile->GetSystemFilesImpl()->GetMenuFile();
    LoadSequence(profile);
    FireEvent(kCurrentProfileChanged, profile->GetName(), nullptr);
  }
  // The menu is rebuilt only when both profiles name a menu file and the two differ, so a first
  // selection at start and the last one at shutdown leave it alone.
  if (!oldMenu.empty() && !newMenu.empty() && oldMenu != newMenu)
    CJxProfileUIHook::Get()->Update(true);
  // Preferences are applied here on a change from one profile to another, not when the first
  // profile is selected or the last one is let go.
  if (previous && profile)
    profile->GetPreferencesImpl()->Apply();
  return eOk;
}

OdResult CJxProfileManagerImpl::ProfileSetCurrent(const CJxString& name)
{
  CJxProfileImpl* profile = GetUserProfile(name);
  return profile ? ProfileSetCurrent(profile) : eNotApplicable;
}

OdResult CJxProfileManagerImpl::ProfileSave(const CJxString& name)
{
  CJxProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(359);
  SaveSequence(profile);
  return eOk;
}

// Saves the profile, flushes its store and copies the resulting file to the path. The save comes
// before the path is checked, so it takes place even when the path is empty.
OdResult CJxProfileManagerImpl::ProfileExport(const CJxString& name, const CJxString& path)
{
  CJxProfileImpl* profile = GetProfile(name);
  if (!profile)
    return eInvalidInput;
  SaveSequence(profile);
  if (path.empty())
    return eNoFileName;
  CJxSettingsImpl* settings = profile->GetSettingsImpl();
  // The file must hold what was just saved before it is copied.
  if (!settings || !settings->Flush())
    return eFileWriteError;
  const QString source = settings->GetFilePath();
  if (source.isEmpty())
    return eCantOpenFile;
  return copyFile(source, path.toQString());
}

// Withdraws a profile that could not be completed, with its files and its object. It must not be
// in m_profiles any more, since the list would keep a dangling pointer.
void CJxProfileManagerImpl::Discard(CJxProfileImpl* profile)
{
  if (!profile)
    return;
  profile->Delete();
  delete profile;
}

// Puts a copy of a settings file in place as the profile's own file and loads it from there. An
// existing profile is overwritten unless it is the current one, whose live settings would be at
// odds with the new file. The checks come first, so that a refused import changes nothing.
OdResult CJxProfileManagerImpl::ProfileImport(const CJxString& name, const CJxString& path,
                                              const CJxString& description, bool importPathInfo)
{
  const CJxString invariant = GetInvariantName(name);
  CJxProfileImpl* profile = GetUserProfile(invariant);
  if (profile && profile == m_current)
    return OdResult(363);
  if (!profile && (!IsValidProfileName(invariant) || FolderTaken(invariant, nullptr)))
    return eInvalidInput;
  const QString source = path.toQString();
  if (!QFileInfo(source).isFile())
    return eCantOpenFile;
  // A file that is no settings file would only come back as an empty profile.
  if (!isSettingsFile(source))
    return eInvalidInput;

  // A profile imported onto by its name in another letter case takes that
  // name, its folder following, so that no second folder of it is made.
  if (profile)
    Rename(profile, invariant);
  const CJxString folderName = GetFileName(invariant);
  const QString profiles = GetPath(QSettings::UserScope, true);
  // Noted before GetFileName is called, because that call creates the folder. On a failed copy
  // only a folder made by this import is removed, and rmdir takes it only if it is empty.
  const bool folderExisted = !profiles.isEmpty() && QFileInfo(joined(profiles, folderName.toQString())).isDir();
  const QString target = GetFileName(QSettings::UserScope, folderName, false);
  if (target.isEmpty())
    return eCantOpenFile;
  // Pending changes of the profile must not later merge into the new file.
  if (profile && profile->GetSettingsImpl())
    profile->GetSettingsImpl()->End();
  const OdResult copied = copyFile(source, target);
  if (copied != eOk) {
    // The copy failed, so the store that was ended above is started again and the existing profile
    // goes on with its old file.
    if (profile && profile->GetSettingsImpl())
      profile->GetSettingsImpl()->Begin();
    else if (!folderExisted)
      QDir().rmdir(joined(profiles, folderName.toQString()));
    return copied;
  }
  const bool isNew = profile == nullptr;
  if (isNew)
    profile = new CJxProfileImpl(CJxString(), false);
  // Builds the stores on the file just copied, so that the load below reads the imported settings.
  profile->SetName(invariant);
  profile->SetIsImportPathInfo(importPathInfo);
  LoadSequence(profile);
  // Name and description are set after the load, so that the values given by the caller are in the
  // profile when SaveSequence runs.
  profile->SetName(invariant);
  profile->SetDescription(description);
  profile->GetSystemFilesImpl()->BuildPaths();
  // Reset reloads a profile from its backup copy; writing the copy now makes the imported state
  // the one a reset returns to.
  profile->SaveToCopy();
  SaveSequence(profile);
  // A new profile joins the list last. The listeners called during the load and save above do not
  // find it by name yet.
  if (isNew)
    m_profiles.push_back(profile);
  return eOk;
}

// Copies one user profile to a new name or onto an existing profile. A new target is set up step
// by step, and each failure takes back what was done: its entry in the name table, its files and
// its object.
OdResult CJxProfileManagerImpl::ProfileCopy(const CJxString& newName, const CJxString& sourceName,
                                            const CJxString& description)
{
  CJxProfileImpl* source = GetUserProfile(sourceName);
  if (!source)
    return OdResult(359);
  const CJxString invariant = GetInvariantName(newName);
  CJxProfileImpl* target = GetUserProfile(invariant);
  // The current profile may be the target only when it is the source as well, as happens when
  // ProfileRename changes just the letter case of its name.
  if (target && target == m_current) {
    if (!invariant.equalNoCase(GetInvariantName(sourceName)))
      return OdResult(363);
    target->SetDescription(description);
  }
  const bool isNew = target == nullptr;
  if (isNew) {
    if (!IsValidProfileName(invariant) || FolderTaken(invariant, nullptr))
      return eInvalidInput;
    target = new CJxProfileImpl(CJxString(), false);
    target->SetName(invariant);
    // SetName has already tried to make the folder and open the stores; a missing store or an
    // empty path shows that it did not work. The name table entry made by SetName is removed along
    // with the profile.
    if (!target->GetSettingsImpl() || target->GetSettingsImpl()->GetFilePath().isEmpty()) {
      if (m_fixed)
        m_fixed->RemoveProfileName(GetFileName(invariant));
      Discard(target);
      return OdResult(366);
    }
  }
  // The source is saved under its own name, into its own folder, before
  // the copy takes anything from it.
  SaveSequence(source);
  if (!isNew)
    Rename(target, invariant);
  if (!target->CopyFrom(source)) {
    if (isNew) {
      if (m_fixed)
        m_fixed->RemoveProfileName(GetFileName(invariant));
      Discard(target);
    }
    return OdResult(366);
  }
  if (isNew)
    m_profiles.push_back(target);
  target->SetName(invariant);
  target->SetDescription(description);
  SaveSequence(target);
  // Flush shows whether the copy really reached the disk. A new profile that did not is taken out
  // of the list and the name table before Discard deletes the object they lead to.
  if (!target->GetSettingsImpl()->Flush() && isNew) {
    m_profiles.erase(std::find(m_profiles.begin(), m_profiles.end(), target));
    if (m_fixed)
      m_fixed->RemoveProfileName(GetFileName(invariant));
    Discard(target);
    return OdResult(366);
  }
  return eOk;
}

// Moves a profile's folder to match a new spelling of its name, as from "Draft" to "draft". The
// comparison of folder names heeds letter case; when they are the same nothing is done, not even
// to the name.
void CJxProfileManagerImpl::Rename(CJxProfileImpl* profile, const CJxString& name)
{
  if (GetFileName(profile->GetName()) == GetFileName(name))
    return;
  // The same profile under a name that differs in letter case: its folder
  // follows the new name, so that no second folder of the profile remains.
  const QString profiles = GetPath(QSettings::UserScope, false);
  const QString from = joined(profiles, GetFileName(profile->GetName()).toQString());
  const QString to = joined(profiles, GetFileName(name).toQString());
  // Both stores end their work on the old path before the folder moves, as a later write would go
  // to a place that is gone. SetName then builds new ones on the moved files.
  if (profile->GetSettingsImpl())
    profile->GetSettingsImpl()->End();
  if (profile->GetBackupSettingsImpl())
    profile->GetBackupSettingsImpl()->End();
  if (!profiles.isEmpty() && QFileInfo(from).isDir())
    QDir().rename(from, to);
  profile->SetName(name);
}

// Renames by copying to the new name and deleting the old profile, so an error in the copy leaves
// the old one in place. An unknown old name is reported by ProfileCopy.
OdResult CJxProfileManagerImpl::ProfileRename(const CJxString& newName, const CJxString& oldName,
                                              const CJxString& description)
{
  CJxProfileImpl* current = m_current;
  CJxProfileImpl* profile = GetUserProfile(oldName);
  const CJxString invariant = GetInvariantName(newName);
  // Renaming never overwrites another profile.
  CJxProfileImpl* existing = GetUserProfile(invariant);
  if (profile && existing && existing != profile)
    return eInvalidInput;
  const OdResult copied = ProfileCopy(invariant, oldName, description);
  if (copied != eOk)
    return copied;
  // ProfileDelete refuses the current profile, so the copy has to become current before the old
  // one can go.
  if (profile == current)
    ProfileSetCurrent(invariant);
  // Names that differ only in letter case mean one and the same profile, which the deletion below
  // would destroy.
  if (newName.equalNoCase(oldName))
    return eOk;
  return ProfileDelete(oldName);
}

// Takes a profile off the list without deleting its object or files, which stay with the caller.
// The name must match in letter case too. For a name not in the list, a leftover entry in the name
// table is removed and the result is false.
bool CJxProfileManagerImpl::RemoveProfile(const CJxString& name)
{
  const CJxString invariant = GetInvariantName(name);
  auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                            [&](CJxProfileImpl* p) { return p->GetName() == invariant; });
  if (found == m_profiles.end()) {
    if (m_fixed)
      m_fixed->RemoveProfileName(invariant);
    return false;
  }
  m_profiles.erase(found);
  return true;
}

OdResult CJxProfileManagerImpl::ProfileDelete(const CJxString& name)
{
  CJxProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(359);
  if (profile == m_current)
    return OdResult(363);
  if (profile == m_fixed)
    return eNotApplicable;
  // The profile that was found is the one deleted, whatever the letter case
  // of the name. It leaves the list and the name table first; when its
  // files cannot all be removed it stays out of them, and what is left of
  // its files is not written again.
  const CJxString folderName = GetFileName(profile->GetName());
  m_profiles.erase(std::find(m_profiles.begin(), m_profiles.end(), profile));
  if (m_fixed)
    m_fixed->RemoveProfileName(folderName);
  const bool deleted = profile->Delete();
  delete profile;
  return deleted ? eOk : OdResult(366);
}

// Reloads a profile from its backup copy between two notices. When the reload fails, the notice
// announcing it has already gone out and no second one follows.
OdResult CJxProfileManagerImpl::ProfileReset(const CJxString& name)
{
  CJxProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(359);
  const bool current = profile == m_current;
  FireEvent(current ? kCurrentProfileWillBeReset : kProfileWillReset, name, nullptr);
  if (!profile->Reset())
    return OdResult(366);
  if (current) {
    FireEvent(kCurrentProfileReset, name, nullptr);
    // The profile takes the name it was reset by; its folder follows a
    // name that differs in letter case.
    const CJxString invariant = GetInvariantName(name);
    if (GetFileName(profile->GetName()) != GetFileName(invariant))
      Rename(profile, invariant);
    else
      profile->SetName(invariant);
  } else {
    FireEvent(kProfileReset, name, nullptr);
  }
  return eOk;
}

// Folders and file names

QString CJxProfileManagerImpl::GetPath(QSettings::Scope scope, bool create)
{
  // The system scope stands for the folder of the running version, the user scope for the profiles
  // folder inside it. The result is empty when the folder is missing and create is off, or when it
  // cannot be made; callers have to check for that before joining anything to it.
  const QString version = CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, true, create, false).toQString();
  if (scope == QSettings::SystemScope || version.isEmpty())
    return version;
  const QString profiles = native(joined(version, s_Paths.strProfilesFolder));
  if (QFileInfo::exists(profiles))
    return profiles;
  if (!create)
    return QString();
  return QDir(version).mkdir(s_Paths.strProfilesFolder) ? profiles : QString();
}

// Gives the path of a profile's settings file or backup copy. It expects a folder name, as the
// other GetFileName returns, not a profile name. An empty name stands for the fixed profile.
// Asking for a path creates the profile's folder if it is missing, so this is no way to test
// whether a profile exists.
QString CJxProfileManagerImpl::GetFileName(QSettings::Scope scope, const CJxString& name, bool copy)
{
  const QString folderName = name.toQString();
  // Only a plain folder name stays inside the profiles folder.
  if (folderName.contains(QLatin1Char('/')) || folderName.contains(QLatin1Char('\\')) ||
      folderName == QLatin1String(".") || folderName == QLatin1String(".."))
    return QString();
  const QString base = GetPath(scope, true);
  if (base.isEmpty())
    return QString();
  const QString suffix = (copy ? s_Paths.strCopySuffix : QString()) + s_Paths.strExtension;
  if (folderName.isEmpty())
    return native(joined(base, s_Paths.strFixedProfileName + suffix));
  const QString folder = native(joined(base, folderName));
  if (!QFileInfo(folder).isDir() && !QDir(base).mkdir(folderName))
    return QString();
  return joined(folder, s_Paths.strProfileName + suffix);
}

// Turns a profile name into its folder name by replacing characters that file systems refuse:
// "<<unnamed profile>>" becomes "__unnamed profile__". The way back cannot be computed, which is
// why the name table keeps the profile names. Letter case is kept.
CJxString CJxProfileManagerImpl::GetFileName(const CJxString& name)
{
  QString text = name.toQString();
  for (QChar& c : text) {
    switch (c.unicode()) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      c = QLatin1Char('_');
      break;
    default:
      break;
    }
  }
  return CJxString(text);
}

// Puts the path together without creating anything, so the folder may not exist. An empty
// subfolder gives the version's own folder, as cleanPath drops the extra separators.
QString CJxProfileManagerImpl::GetUserDataPath(const CJxString& version, const CJxString& subFolder)
{
  const QString root = CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, false, false, false).toQString();
  return QDir::cleanPath(native(joined(joined(root, version.toQString()), subFolder.toQString()) + QDir::separator()));
}

// Versions

bool CJxProfileManagerImpl::SetCurrentUserVersion(CJxString& latest)
{
  // Records the running version and looks for the highest version that has a folder of user data.
  // False means that there is no data root or that the highest version is the running one. Without
  // any version folder the result is true and latest stays as the caller passed it.
  m_userVersion = CJxMigration::ReadShippedVersion();
  const QString root = CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, false, false, false).toQString();
  if (!QFileInfo(root).isDir())
    return false;
  const QStringList names =
    QDir(root).entryList(QStringList() << QStringLiteral("[0123456789]*.[0123456789]*.[0123456789]*"),
                         QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  if (names.isEmpty())
    return true;
  // The folders come sorted as text, which puts 10.1.0 before 9.2.0, so the last one is not simply
  // the highest. Starting from 0.0.0, 10.1.0 is taken first, and 9.2.0 is then not greater and is
  // passed over.
  QString highest;
  for (const QString& name : names) {
    if (highest.isEmpty())
      highest = QStringLiteral("0.0.0");
    if (CompareVersion(CJxString(name), CJxString(highest)))
      highest = name;
  }
  latest = CJxString(highest);
  return highest.compare(m_userVersion.toQString(), Qt::CaseInsensitive) != 0;
}

bool CJxProfileManagerImpl::IsPortingSupported(const CJxString& version) const
{
  return CJxMigration(const_cast<CJxProfileManagerImpl*>(this)).IsPortingSupported(version);
}

// Start-up and shutdown

void CJxProfileManagerImpl::CreateProfilesBackup(const QString& profilesFolder)
{
  // Makes the backup copies that later stand for the unchanged state of each profile. It has to
  // run before the user's changes get into the files, since CreatePatch finds those changes by
  // comparing a profile file with its copy.
  if (profilesFolder.isEmpty())
    return;
  const QString fixed = joined(profilesFolder, s_Paths.strFixedProfileName + s_Paths.strExtension);
  // Copies of regular files of their own only (a named pipe at a profile's
  // name would hold the start, a link names no profile of the user's), the
  // user's alone; a copy that is there already stays.
  CJxReplacingFile::CopyNew(fixed, joined(profilesFolder, s_Paths.strFixedProfileName + s_Paths.strCopySuffix +
                                                             s_Paths.strExtension),
                            nullptr, 0600, false);
  for (const QString& folder : subFolders(profilesFolder)) {
    const QString folderPath = joined(profilesFolder, folder);
    const QString file = joined(folderPath, s_Paths.strProfileName + s_Paths.strExtension);
    {
      // Made on the file itself, so that its stores stay in that folder.
      CJxProfileImpl profile(CJxString(file), false);
      // The file is loaded and saved once before it is copied, so that what a load and save change
      // in it is in the copy as well and does not look like a change by the user. No notices are
      // sent for this.
      profile.BeginLoad();
      profile.GetSystemFilesImpl()->BuildPaths();
      profile.EndLoad();
      CJxSettingsImpl* settings = profile.BeginSave();
      profile.EndSave();
      if (settings)
        settings->Flush();
    }
    const QString copy = joined(folderPath, s_Paths.strProfileName + s_Paths.strCopySuffix + s_Paths.strExtension);
    // CopyNew is told to leave an existing target alone, so an older copy, for example one that
    // came with the shipped files, must go first.
    QFile::remove(copy);
    CJxReplacingFile::CopyNew(file, copy, nullptr, 0600, false);
  }
}

void CJxProfileManagerImpl::OnDWGDirectInitialized()
{
  // The profiles' stores, the migration and the file locations all ask for
  // the user data folder.
  const CJxSystemFilesImpl::PathPass pass;
  // Comes before any profile is made; OnDestroy at the end of the shutdown is its counterpart.
  CJxSettingsImpl::OnCreate();
  CJxMigration migration(this);
  std::vector<CJxMigrationVersion> versions;
  CJxString running;
  const bool found = migration.GetCurrentUserVersions(versions, running);
  // True when the running version is above every version found: with 5.2.0 running, 5.1.0 and
  // 4.9.3 leave it true, while a folder of 5.2.0 itself makes it false. With no versions found it
  // stays true.
  bool newer = true;
  for (const CJxMigrationVersion& version : versions) {
    if (!CompareVersion(m_userVersion, version.GetVersionNumber())) {
      newer = false;
      break;
    }
  }
  // A file of this name beside the version folders asks for the migration offer to be made again,
  // even if the running version already has settings.
  const QString marker = joined(
    CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, false, false, false).toQString(),
    QStringLiteral(".migration"));
  const bool markerFound = QFileInfo::exists(marker);
  bool migrate = false;
  CJxMigrationSettings answer;
  const bool suppressed = GetJxResources() && GetJxResources()->IsMigrationOfferSuppressed();
  // Migration is offered on the first start of a newer version or when the marker is there, though
  // the marker does not count in a hidden start. Suppression by the resources overrules both.
  if (!suppressed && ((found && newer) || (markerFound && !JxStartupHidden()))) {
    // Removed before the question is asked, so that a refusal holds and the offer does not return
    // at the next start.
    if (markerFound)
      QFile::remove(marker);
    if (!versions.empty()) {
      migrate = AskForMigration(versions, markerFound, answer);
      // Has to happen before GetPath below creates the profiles folder, so that the shipped
      // profiles are copied into a new, empty one.
      if (migrate && markerFound && !answer.GetKeepCurrentSettingsForUnselectedCategories())
        SetRunningVersionAside();
    }
  }

  const QString profilesFolder = GetPath(QSettings::UserScope, true);
  // The first start of a version, or one whose settings were set aside: the shipped profiles are
  // copied in and backed up at once, before the migration below writes the user's earlier changes
  // into them.
  if (!profilesFolder.isEmpty() && subFolders(profilesFolder).isEmpty()) {
    CJxSystemFilesImpl::CopyFiles(shippedProfilesFolder(), profilesFolder);
    CreateProfilesBackup(GetUserDataPath(m_userVersion, CJxString(s_Paths.strProfilesFolder)));
  }

  CJxString migratedFrom;
  if (migrate) {
    CJxMigration::SetMigrationSettings(answer);
    const bool ported = migration.PortUserChanges(m_userVersion);
    const QString title = GetJxSystemServices() && GetJxSystemServices()->GetHostAppServices()
                            ? CJxString(GetJxSystemServices()->GetHostAppServices()->program()).toQString()
                            : QCoreApplication::applicationName();
    if (ported)
      CJxMessageBox::information(nullptr, title,
                                 QCoreApplication::translate("CJxProfileManagerImpl", "Migration process completed."),
                                 QMessageBox::Ok);
    else
      CJxMessageBox::warning(nullptr, title,
                             QCoreApplication::translate("CJxProfileManagerImpl", "Migration process failed.") +
                               QStringLiteral("\n\n") + migration.GetMigrationError().toQString(),
                             QMessageBox::Ok);
    migratedFrom = answer.GetMigrationVersion().GetVersionNumber();
  }

  // The fixed profile comes before the user profiles because their display names are looked up in
  // its name table and SetName records names there.
  m_fixed = new CJxProfileImpl(CJxString(), true);
  m_fixed->SetName(kFixedName);
  CJxSettingsImpl* fixedSettings = m_fixed->BeginLoad();
  CJxString currentName(fixedSettings->Read<QString>(kVariablesGroup, kCurrentProfileKey));
  // A value that is already set is kept. The earlier version is recorded only after a migration
  // into a version that had no settings yet; in the other cases the running version counts as its
  // own predecessor.
  if (m_previousUserVersion.empty())
    m_previousUserVersion = !newer || migratedFrom.empty() ? m_userVersion : migratedFrom;

  // Listed only now, so that profiles brought in by the shipped files or by the migration are
  // included.
  const QStringList folders = subFolders(profilesFolder);
  if (folders.isEmpty()) {
    auto* profile = new CJxProfileImpl(CJxString(), false);
    profile->SetName(CJxString(QCoreApplication::translate("CJxProfileManagerImpl", kUnnamedProfile)));
    m_profiles.push_back(profile);
    currentName = profile->GetName();
    fixedSettings->Write<QString>(kVariablesGroup, kCurrentProfileKey, currentName.toQString());
  } else {
    // The folder names in use so far, as they are after any move, so that neither a later folder
    // nor a later move ends up on one of them.
    QStringList taken;
    for (const QString& folder : folders) {
      // Two folders whose names differ only in letter case would be one
      // profile twice; the second is left alone.
      if (taken.contains(folder, Qt::CaseInsensitive)) {
        qWarning("The profile folder %s is ignored: another profile folder has the same name.",
                 qPrintable(native(joined(profilesFolder, folder))));
        continue;
      }
      auto* profile = new CJxProfileImpl(CJxString(), false);
      // The display name comes from the name table, whose keys are in lower case, else from the
      // profile's own file, else from the folder. A name that an earlier profile already has is
      // given up for the folder name, as lookups by name would find only the first of the two.
      CJxString display = m_fixed->GetName(CJxString(folder.toLower()));
      if (display.empty()) {
        profile->SetName(CJxString(folder));
        profile->BeginLoad();
        display = CJxString(profile->GetSettingsImpl()->Read<QString>(CJxString(L"profile"), CJxString(L"name")));
        profile->EndLoad();
      }
      if (display.empty() || GetUserProfile(display))
        display = CJxString(folder);
      // A profile lives in the folder of its name: a stored name of another
      // folder takes the folder with it when that name is free.
      const QString wanted = GetFileName(display).toQString();
      // For example, a folder "old" with the stored name "Plan:A" wants to be "Plan_A". If that is
      // free the folder is moved; if it is taken, or the move fails, the profile is called "old"
      // and stays where it is.
      if (wanted.compare(folder, Qt::CaseSensitive) != 0) {
        const QString target = joined(profilesFolder, wanted);
        if (wanted.isEmpty() || QFileInfo::exists(target) || taken.contains(wanted, Qt::CaseInsensitive) ||
            !IsValidProfileName(display)) {
          display = CJxString(folder);
        } else {
          // SetName rebuilds the stores, so those opened on the folder to read its name are let go
          // before the folder is moved.
          profile->SetName(CJxString());
          if (!QDir().rename(joined(profilesFolder, folder), target))
            display = CJxString(folder);
        }
      }
      // The first object served to find the name. A new one is made on the final name, so that
      // nothing read on the way remains in it.
      delete profile;
      profile = new CJxProfileImpl(CJxString(), false);
      profile->SetName(display);
      taken << GetFileName(display).toQString();
      m_profiles.push_back(profile);
    }
    if (m_profiles.empty()) {
      auto* profile = new CJxProfileImpl(CJxString(), false);
      profile->SetName(CJxString(QCoreApplication::translate("CJxProfileManagerImpl", kUnnamedProfile)));
      m_profiles.push_back(profile);
    }
    // No current profile is on record yet, so the first one in the list is taken and recorded.
    if (currentName.empty()) {
      currentName = m_profiles.front()->GetName();
      fixedSettings->Write<QString>(kVariablesGroup, kCurrentProfileKey, currentName.toQString());
    }
  }
  m_fixed->EndLoad();

  // A profile named on the command line goes before the recorded one, provided that it exists.
  const CJxString switchProfile = JxStartupProfileSwitch();
  const bool switchFound = !switchProfile.empty() && GetUserProfile(switchProfile);
  if (switchFound)
    currentName = switchProfile;
  // Both branches above leave at least one profile in the list, so front() is valid even when the
  // recorded profile has disappeared, and m_current is set from here on.
  if (GetUserProfile(currentName))
    ProfileSetCurrent(currentName);
  else
    ProfileSetCurrent(m_profiles.front());
  if (!switchProfile.empty() && !switchFound && m_current)
    TellProfileNotFound(switchProfile, m_current->GetName());
  if (migrate && m_current)
    m_current->GetPreferencesImpl()->OpenSave()->SetForceOpenWithCodepage(1);
  m_current->GetSystemFilesImpl()->PostBuildPaths();
  // ProfileSetCurrent has already loaded the current profile. The others are loaded here with the
  // notices for profiles that are not current, which leaves the variables hook out.
  for (CJxProfileImpl* profile : m_profiles)
    if (profile != m_current)
      LoadSequence(profile);
  // The recent files list follows documents and editor from here on. It lives inside the fixed
  // profile, so the shutdown has to unregister it before deleting that profile.
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->AddReactor(m_fixed->GetRecentFilesImpl());
  if (OdEditorImpl* editor = odedEditor())
    editor->addReactor(m_fixed->GetRecentFilesImpl()->GetEditorReactor());
  // Set after the profile has been loaded, so that these values take the place of the ones the
  // load brought in.
  if (migrate && m_current) {
    m_current->GetPreferencesImpl()->System()->SetCheckBackBufferIssues(true);
    if (CJxSystemServices* services = GetJxSystemServices())
      if (auto* host = dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices())) {
        host->setRENDERENGINE(2);
        host->setTABLEINDICATOR(1);
      }
  }
}

// Lets the user choose what to migrate and returns whether to go ahead. The choices are put into
// answer even when the dialog is cancelled, so they count only if the result is true.
bool CJxProfileManagerImpl::AskForMigration(const std::vector<CJxMigrationVersion>& versions, bool again,
                                            CJxMigrationSettings& answer)
{
  QList<CJxMigrationVersion> list(versions.begin(), versions.end());
  CJxDlgMigration dialog(list, again, nullptr);
  // A script does not answer the dialog: in a window it is asked as at any
  // start. Only without a screen can nobody answer: the dialog's defaults
  // are taken as if OK had been pressed, and one line says what is carried
  // over.
  if (CJxMessageBox::isHeadless()) {
    answer = dialog.GetMigrationDetails();
    QStringList categories;
    categories << (answer.GetAllProfiles() ? QStringLiteral("all profiles") : QStringLiteral("the active profile"));
    if (answer.GetUserInterface())
      categories << QStringLiteral("user interface");
    if (answer.GetAliasFileLocation())
      categories << QStringLiteral("aliases");
    if (answer.GetDrawingSupportFolders())
      categories << QStringLiteral("drawing support folders");
    if (answer.GetSystemFolders())
      categories << QStringLiteral("system folders");
    if (answer.GetPrintStyles())
      categories << QStringLiteral("print styles");
    if (answer.GetPreferencesAndSystemVariables())
      categories << QStringLiteral("preferences and settings");
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("CJxProfileManagerImpl", "Migrating the settings of %1: %2.")
                              .arg(answer.GetMigrationVersion().GetVersionName().toQString(),
                                   categories.join(QStringLiteral(", ")))));
    return true;
  }
  const bool accepted = dialog.exec() == QDialog::Accepted;
  answer = dialog.GetMigrationDetails();
  return accepted;
}

void CJxProfileManagerImpl::SetRunningVersionAside()
{
  // The running version's settings restart from the shipped defaults; what
  // they were is kept in a dated folder beside them, never deleted.
  const QString folder = QDir::cleanPath(GetPath(QSettings::SystemScope, true));
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return;
  const QString aside = folder + QStringLiteral(".backup-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  // If the folder cannot be moved, the start goes on with the settings as they are and the user is
  // told so.
  if (QDir().rename(folder, aside))
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("CJxProfileManagerImpl",
                                                        "The settings of this version were moved to %1.")
                              .arg(QDir::toNativeSeparators(aside))));
  else
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("CJxProfileManagerImpl",
                                                        "The settings of this version could not be moved aside: %1.")
                              .arg(QDir::toNativeSeparators(folder))));
}

// The profile the command line names does not exist: the user hears which
// one is used instead, on standard error and, in a window, on the command
// line once it is there.
void CJxProfileManagerImpl::TellProfileNotFound(const CJxString& wanted, const CJxString& used)
{
  const QString text = QCoreApplication::translate("CJxProfileManagerImpl",
                                                   "The profile \"%1\" was not found; the profile \"%2\" is used.")
                         .arg(wanted.toQString(), used.toQString());
  qWarning("%s", qPrintable(text));
  if (CJxMessageBox::isHeadless())
    return;
  // A timer of zero fires once the event loop runs, by which time the start-up is over. The text
  // is captured by value because this function has returned by then, and the services are asked
  // for anew as they may not have been there before.
  QTimer::singleShot(0, QCoreApplication::instance(), [text]() {
    if (CJxSystemServices* services = GetJxSystemServices())
      services->WriteLine(CJxString(text).htmlEncoded(), nullptr);
  });
}

void CJxProfileManagerImpl::OnDWGDirectUninitialized()
{
  // Without a fixed profile there was no start-up, or the shutdown has already run, so a second
  // call does nothing.
  if (!m_fixed)
    return;
  CJxSettingsImpl* fixedSettings = m_fixed->BeginSave();
  // Both registrations made at start-up are undone while the fixed profile, which contains the
  // list they point to, still exists.
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->RemoveReactor(m_fixed->GetRecentFilesImpl());
  if (OdEditorImpl* editor = odedEditor())
    editor->removeReactor(m_fixed->GetRecentFilesImpl()->GetEditorReactor());
  // The fixed profile is announced with an empty name, which tells it from the user profiles. Its
  // store is passed along, so reactors can still write shared settings before it closes.
  Notify([&](CJxProfileManagerReactor* r) { r->profileWillBeSaved(CJxString(), fixedSettings); });
  Notify([&](CJxProfileManagerReactor* r) { r->profileSaved(CJxString()); });
  m_fixed->EndSave();
  // Saves the current profile as the current one, with its variables, while all profiles still
  // exist. The cast picks the overload that takes a profile.
  ProfileSetCurrent(static_cast<CJxProfileImpl*>(nullptr));
  delete m_fixed;
  m_fixed = nullptr;
  // The list is emptied before the loop, so that a reactor looking up a name meanwhile cannot get
  // a profile that has been deleted. The copy keeps the pointers for saving and deleting them
  // here.
  const std::vector<CJxProfileImpl*> profiles = m_profiles;
  m_profiles.clear();
  for (CJxProfileImpl* profile : profiles) {
    CJxSettingsImpl* settings = profile->BeginSave();
    Notify([&](CJxProfileManagerReactor* r) { r->profileWillBeSaved(profile->GetName(), settings); });
    Notify([&](CJxProfileManagerReactor* r) { r->profileSaved(profile->GetName()); });
    profile->EndSave();
    delete profile;
  }
  // Comes last, after the profiles and the stores they own are gone.
  CJxSettingsImpl::OnDestroy();
}
