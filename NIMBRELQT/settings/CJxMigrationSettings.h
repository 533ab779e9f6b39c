#pragma once
// The categories chosen for a migration of settings, and the version they
// come from. Without a migration the defaults stay in force for the run.
#include "CJxMigrationVersion.h"

class CJxMigrationSettings {
public:
  CJxMigrationVersion GetMigrationVersion() const { return m_version; }
  void SetMigrationVersion(CJxMigrationVersion version) { m_version = version; }
  bool GetAllProfiles() const { return m_allProfiles; }
  void SetAllProfiles(bool on) { m_allProfiles = on; }
  bool GetUserInterface() const { return m_userInterface; }
  void SetUserInterface(bool on) { m_userInterface = on; }
  bool GetAliasFileLocation() const { return m_aliasFileLocation; }
  void SetAliasFileLocation(bool on) { m_aliasFileLocation = on; }
  bool GetDrawingSupportFolders() const { return m_drawingSupportFolders; }
  void SetDrawingSupportFolders(bool on) { m_drawingSupportFolders = on; }
  bool GetSystemFolders() const { return m_systemFolders; }
  void SetSystemFolders(bool on) { m_systemFolders = on; }
  bool GetPrintStyles() const { return m_printStyles; }
  void SetPrintStyles(bool on) { m_printStyles = on; }
  bool GetPreferencesAndSystemVariables() const { return m_preferencesAndSystemVariables; }
  void SetPreferencesAndSystemVariables(bool on) { m_preferencesAndSystemVariables = on; }
  bool GetKeepCurrentSettingsForUnselectedCategories() const { return m_keepCurrentSettings; }
  void SetKeepCurrentSettingsForUnselectedCategories(bool on) { m_keepCurrentSettings = on; }

private:
  CJxMigrationVersion m_version;
  bool m_allProfiles = false;
  bool m_userInterface = true;
  bool m_aliasFileLocation = true;
  bool m_drawingSupportFolders = true;
  bool m_systemFolders = true;
  bool m_printStyles = true;
  bool m_preferencesAndSystemVariables = true;
  bool m_keepCurrentSettings = true;
};
