#pragma once
// The search for earlier installed versions whose settings can be carried
// over, and the migration choices of the process.
#include "CJxMigrationSettings.h"
#include <QString>
#include <memory>
#include <vector>

class CJxProfileManagerImpl;

class CJxMigration {
public:
  explicit CJxMigration(CJxProfileManagerImpl* manager);
  ~CJxMigration();

  // Sets the manager's user version from the shipped version file, appends
  // the earlier versions that qualify and answers whether migration can be
  // offered. The version folders are taken in the order of their numbers
  // (9.5.0 before 10.0.0) up to the running version.
  bool GetCurrentUserVersions(std::vector<CJxMigrationVersion>& versions, CJxString& running);
  // The name shown for an earlier version: the application name and the
  // first release of the resources' list at or above it, else a year-style
  // number.
  static QString GetVersionName(int major, int minor, int patch);
  // Whether the version kept the copy of its shipped fixed profile.
  bool IsPortingSupported(const CJxString& version) const;
  static bool splitVersion(const QString& version, int& major, int& minor, int& patch);
  static int versionAbsoluteValue(int major, int minor, int patch);
  CJxString GetMigrationError() const { return m_error; }

  // The shipped version file ("version.xml" of the shipped defaults folder).
  static QString GetVersionFilePath();
  // The version number in the shipped version file; empty when missing.
  static CJxString ReadShippedVersion();

  // Carries the user's changes of the chosen earlier version into the
  // running one: the fixed profile, the profiles, and as chosen the
  // interface groups, workspaces and aliases. The earlier version's folder
  // is only read; patches are made in a private temporary folder.
  bool PortUserChanges(const CJxString& running);
  bool PortFixedProfileChanges(CJxString& earlierActive, CJxString& runningActive);
  void PortProfileChanges(const QString& earlierActive, const QString& runningActive);
  bool PortUIChanges(const QString& earlier, const QString& current);
  bool PortWorkspaceChanges(const QString& earlier, const QString& current);
  bool PortUIGroup(const QString& base, const QString& user, const QString& target, const QString& patch);
  bool PortUIWorkspace(const QString& base, const QString& user, const QString& target, const QString& patch);
  bool PortAliasChanges(const QString& earlier, const QString& current);
  bool PatchAliasFile(const QString& target, const QString& user, const QString& base);

  static void SetMigrationSettings(const CJxMigrationSettings& settings) { s_jxMigSettings = settings; }
  static CJxMigrationSettings GetMigrationSettings() { return s_jxMigSettings; }

private:
  // A path for a patch file in the private temporary folder.
  QString PatchPath(const QString& name);

  CJxProfileManagerImpl* m_manager;
  std::unique_ptr<class QTemporaryDir> m_patches;
  CJxString m_fromVersion;
  CJxString m_toVersion;
  CJxString m_error;

  static CJxMigrationSettings s_jxMigSettings;
};
