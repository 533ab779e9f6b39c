#pragma once
// One profile: a named set of user settings in a settings file of its own
// (preferences, file locations, current workspace, window layout, command
// aliases), with a backup copy beside it. The fixed profile holds what all
// profiles share: the table of profile names, the recent files, the name of
// the current profile and the previous user version.
#include "CJxPreferencesImpl.h"
#include "CJxProfileStorageImpl.h"
#include "CJxRecentFilesImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemFilesImpl.h"
#include <CJxProfile.h>
#include <OdRxObject.h>
#include <map>
#include <set>
#include <memory>

class QDomDocument;

class CJxProfileImpl : public CJxProfile {
public:
  // A fixed profile, or a profile with a name, opens its stores at once on
  // the name as given; a user profile without a name has none until SetName.
  CJxProfileImpl(const CJxString& name, bool fixed);
  ~CJxProfileImpl() override;

  CJxProfileImpl(const CJxProfileImpl&) = delete;
  CJxProfileImpl& operator=(const CJxProfileImpl&) = delete;

  // CJxProfile
  CJxString GetName() const override { return m_name; }
  CJxString GetDescription() const override { return m_description; }
  CJxSettings* GetSettings() override { return m_settings.get(); }
  CJxProfileStorage* GetStorage(bool create) override { return GetStorageImpl(create); }
  CJxSystemFilesImpl* GetSystemFiles() override { return &m_systemFiles; }
  CJxRecentFiles* GetRecentFiles() override { return m_fixed ? &m_recentFiles : nullptr; }
  CJxString ResolveAlias(const CJxString& command) override;
  void LoadAliases() override;
  CJxPreferencesImpl* GetPreferences() override { return &m_preferences; }

  // Gives the profile its name and rebuilds its stores on the name's files;
  // a user profile's name is recorded in the fixed profile's name table.
  void SetName(const CJxString& name);
  void SetDescription(const CJxString& description) { m_description = description; }
  bool IsFixed() const { return m_fixed; }

  // The name table of the fixed profile: profile file name to profile name.
  // File names are kept in lower case, as the settings file holds them.
  CJxString GetName(const CJxString& fileName) const;
  void SetName(const CJxString& fileName, const CJxString& profileName);
  void RemoveProfileName(const CJxString& fileName);
  const std::map<CJxString, CJxString>& GetProfileNames() const { return m_profileNames; }

  bool IsImportPathInfo() const { return m_importPathInfo; }
  void SetIsImportPathInfo(bool on) { m_importPathInfo = on; }

  CJxSettingsImpl* GetSettingsImpl() { return m_settings.get(); }
  CJxSettingsImpl* GetBackupSettingsImpl() { return m_backup.get(); }
  CJxSystemFilesImpl* GetSystemFilesImpl() { return &m_systemFiles; }
  CJxPreferencesImpl* GetPreferencesImpl() { return &m_preferences; }
  CJxProfileStorageImpl* GetStorageImpl(bool create);
  CJxRecentFilesImpl* GetRecentFilesImpl() { return m_fixed ? &m_recentFiles : nullptr; }

  void GetCurrentWorkspace(CJxString& name) const { name = m_currentWorkspace; }
  void SetCurrentWorkspace(const CJxString& name) { m_currentWorkspace = name; }

  CJxSettingsImpl* BeginLoad();
  void EndLoad() {}
  // Saves into the profile's store and, while the backup copy's file is
  // missing, into the backup copy too.
  CJxSettingsImpl* BeginSave();
  void EndSave() {}

  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);

  // Removes the profile file, its backup copy and, for a user profile, its
  // folder. Files that are gone stay gone; on failure the stores reopen so
  // that the profile stays usable.
  bool Delete();
  // Takes over the settings of another profile, keeping this one's name and
  // files; false when this profile's files could not be written.
  bool CopyFrom(CJxProfileImpl* other);
  bool SaveToCopy();
  // Reloads the profile from its backup copy.
  bool Reset();
  void ApplySettingsCopyToToolBar();

  // Reads one alias file (root element with "record" children holding
  // "alias" and "command") into the table, both in upper case; keeps copies
  // ".bak" and ".original" of the file as first read (only of a file that
  // parsed). True when it parsed.
  static bool LoadAliasFile(const CJxString& path, std::map<CJxString, CJxString>& aliases);
  // Reads an alias file's records as LoadAliasFile does, touching no file:
  // false when it cannot be read as XML.
  static bool ReadAliasFile(const QString& path, std::map<CJxString, CJxString>& aliases);

  // Profile patches carry a user's changes from one version's profile file
  // into another's. They work on the files alone and open no store, so the
  // earlier version's files are only ever read. CreatePatch writes, for the
  // keys the migration choices let through (every key without choices),
  // those of the profile file that its backup copy lacks or holds with
  // another value, under "added/" or "changed/"; ApplyPatch applies a patch
  // to a profile file. False when a file cannot be written.
  static bool CreatePatch(const QString& profileFile, const QString& otherFile, const QString& patchFile,
                          const class CJxMigrationSettings* choices);
  static bool ApplyPatch(const QString& profileFile, const QString& patchFile);
  // Whether a key counts as a member of a key set: every toolbar's
  // visibility key and every key of a toolbar whose group is in the set.
  static bool FindKey(const CJxString& key, const std::set<CJxString>& keys);
  static void CreateBackUp(const QDomDocument& document, const CJxString& path);
  const std::map<CJxString, CJxString>& GetAliases() const { return m_aliases; }

private:
  void CreateStores(const CJxString& fileName);
  // False when a store could not write its file on closing.
  bool DestroyStores();

  CJxString m_name;
  CJxString m_description;
  bool m_importPathInfo = true;
  CJxString m_currentWorkspace;
  std::unique_ptr<CJxSettingsImpl> m_settings;
  std::unique_ptr<CJxSettingsImpl> m_backup;
  // Whether the backup copy has been written: its file was there when the
  // stores were made, or this profile has saved into it since.
  bool m_backupWritten = false;
  std::unique_ptr<CJxProfileStorageImpl> m_storage;
  CJxSystemFilesImpl m_systemFiles;
  CJxPreferencesImpl m_preferences;
  bool m_fixed;
  OdStaticRxObject<CJxRecentFilesImpl> m_recentFiles;
  std::map<CJxString, CJxString> m_aliases;
  std::map<CJxString, CJxString> m_profileNames;
};
