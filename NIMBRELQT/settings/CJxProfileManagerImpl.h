#pragma once
// The application's profiles: the fixed profile and the user profiles, one
// of them current. Lists, finds, copies, renames, deletes, resets, imports,
// exports and saves profiles by name, switches the current profile and tells
// the registered reactors about each step. Also the folders and file names
// of the profiles, the versions of the settings, and the start-up and
// shutdown of all profiles.
#include "CJxProfileImpl.h"
#include <CJxProfileManager.h>
#include <CJxProfileManagerReactor.h>
#include <OdResult.h>
#include <QSettings>
#include <QString>
#include <map>
#include <string>
#include <vector>

class CJxProfileManagerImpl : public CJxProfileManager {
public:
  // The notices of FireEvent.
  enum _ReactorEvent {
    kCurrentProfileChanged = 0,
    kCurrentProfileReset = 1,
    kCurrentProfileSaved = 2,
    kCurrentProfileLoaded = 3,
    kCurrentProfileWillBeReset = 4,
    kCurrentProfileWillBeSaved = 5,
    kCurrentProfileWillBeLoaded = 6,
    kCurrentProfileWillChange = 7,
    kProfileReset = 8,
    kProfileSaved = 9,
    kProfileLoaded = 10,
    kProfileWillBeSaved = 11,
    kProfileWillBeLoaded = 12,
    kProfileWillReset = 13
  };

  // The fixed parts of the profile file names.
  struct Paths {
    QString strExtension;
    QString strFixedProfileName;
    QString strProfileName;
    QString strProfilesFolder;
    QString strCopySuffix;
  };
  static const Paths s_Paths;

  CJxProfileManagerImpl();
  ~CJxProfileManagerImpl() override;

  CJxProfileManagerImpl(const CJxProfileManagerImpl&) = delete;
  CJxProfileManagerImpl& operator=(const CJxProfileManagerImpl&) = delete;

  // CJxProfileManager
  OdResult ProfileRegistryKey(CJxString& key, const CJxString& name) override { return eOk; }
  int ProfileListNames(std::vector<CJxString>& names) override;
  OdResult ProfileExport(const CJxString& name, const CJxString& path) override;
  OdResult ProfileImport(const CJxString& name, const CJxString& path, const CJxString& description,
                         bool importPathInfo) override;
  OdResult ProfileDelete(const CJxString& name) override;
  OdResult ProfileReset(const CJxString& name) override;
  OdResult ProfileSetCurrent(const CJxString& name) override;
  CJxProfileImpl* ProfileGetCurrent() override { return m_current; }
  CJxProfileImpl* ProfileGetFixed() override { return m_fixed; }
  CJxProfileImpl* ProfileGet(const CJxString& name) override { return GetProfile(name); }
  OdResult ProfileCopy(const CJxString& newName, const CJxString& sourceName,
                       const CJxString& description) override;
  OdResult ProfileRename(const CJxString& newName, const CJxString& oldName,
                         const CJxString& description) override;
  OdResult ProfileSave(const CJxString& name) override;
  // Appends the reactor unless it is registered already.
  void addReactor(CJxProfileManagerReactor* reactor) override;
  void removeReactor(CJxProfileManagerReactor* reactor) override;

  // Makes the profile current (null: none), saving the one that was.
  OdResult ProfileSetCurrent(CJxProfileImpl* profile);
  // Loads every profile and makes one current; saves and destroys them.
  void OnDWGDirectInitialized();
  void OnDWGDirectUninitialized();
  void OnMainFrameCreated() {}
  void OnMainFrameAboutToDestroy() {}

  // The user profile of that name, compared without regard to case, else the
  // fixed profile when the name is "fixed", else null.
  CJxProfileImpl* GetProfile(const CJxString& name);
  CJxProfileImpl* GetCurrentProfile() { return m_current; }
  const std::vector<CJxProfileImpl*>& GetProfiles() const { return m_profiles; }
  const std::vector<CJxProfileManagerReactor*>& GetReactors() const { return m_reactors; }
  // "<<unnamed profile>>" for its translation, every other name unchanged.
  static CJxString GetInvariantName(const CJxString& name);
  // Whether a name may be given to a new profile: not empty, no characters
  // that a folder name cannot hold, not ".", "..", nor "fixed".
  static bool IsValidProfileName(const CJxString& name);
  OdResult FireEvent(_ReactorEvent event, const CJxString& name, CJxSettingsImpl* settings);

  // Versions of the settings.
  CJxString GetUserVersion() const { return m_userVersion; }
  CJxString GetPreviousUserVersion() const { return m_previousUserVersion; }
  void SetPreviousUserVersion(const CJxString& version) { m_previousUserVersion = version; }
  void SetUserVersion(const CJxString& version) { m_userVersion = version; }
  // Sets the user version from the shipped version file; latest gets the
  // highest version folder of the user data root. True when that root
  // exists and its highest version folder is not the running version's.
  bool SetCurrentUserVersion(CJxString& latest);
  bool IsPortingSupported(const CJxString& version) const;

  // The version folder (system scope) or the profiles folder (user scope)
  // of the running user version; empty when missing and not made.
  static QString GetPath(QSettings::Scope scope, bool create);
  // The file of the fixed profile (empty name) or of the user profile whose
  // folder name is given, or of its backup copy; makes the folders it needs.
  // Empty when there is no profiles folder or the name is no folder name.
  static QString GetFileName(QSettings::Scope scope, const CJxString& name, bool copy);
  // The folder name of a profile name.
  static CJxString GetFileName(const CJxString& name);
  // A sub-folder of any version's folder; makes nothing.
  static QString GetUserDataPath(const CJxString& version, const CJxString& subFolder);
  // Rewrites every profile of the folder and makes its backup copy anew.
  void CreateProfilesBackup(const QString& profilesFolder);
  // Offers the migration: the dialog under a display, its defaults headless
  // or in a batch run (said on one line). True when it is to run.
  static bool AskForMigration(const std::vector<class CJxMigrationVersion>& versions, bool again,
                              class CJxMigrationSettings& answer);
  // Moves the running version's folder to a dated backup beside it.
  void SetRunningVersionAside();

  // The manager of the running application: the one the system services
  // hold, else the last one made that still lives.
  static CJxProfileManagerImpl* GetInstance();
  // The current profile of the system services' manager; null without
  // services or while no profile is current.
  static CJxProfileImpl* GetServicesCurrentProfile();
  static CJxProfileImpl* GetServicesFixedProfile();

private:
  // Takes the profile out of the list when it is listed by exactly that name.
  bool RemoveProfile(const CJxString& name);
  CJxProfileImpl* GetUserProfile(const CJxString& name);
  // Whether another listed profile already uses the folder of the name.
  bool FolderTaken(const CJxString& name, const CJxProfileImpl* except) const;
  void SaveSequence(CJxProfileImpl* profile);
  void LoadSequence(CJxProfileImpl* profile);
  static void TellProfileNotFound(const CJxString& wanted, const CJxString& used);
  template <class F> void Notify(F notice);
  void Discard(CJxProfileImpl* profile);
  // Gives the profile a name that differs from its own in letter case, its
  // folder renamed to follow (nothing when the file names are the same).
  void Rename(CJxProfileImpl* profile, const CJxString& name);

  CJxProfileImpl* m_fixed = nullptr;
  std::vector<CJxProfileImpl*> m_profiles;
  CJxProfileImpl* m_current = nullptr;
  std::vector<CJxProfileManagerReactor*> m_reactors;
  // The module each reactor's code came from, as it was when the reactor was
  // added (file and load address; empty for the program's own).
  std::map<CJxProfileManagerReactor*, std::pair<std::string, void*>> m_reactorModules;
  void DropReactorsOfUnloadedModules();
  CJxString m_userVersion;
  CJxString m_previousUserVersion;
};

// True when version a is higher than b, compared part by part.
bool CompareVersion(const CJxString& a, const CJxString& b);
