#pragma once
// One named set of user settings, kept in a settings file of its own.
#include "CJxString.h"

class CJxSettings;
class CJxProfileStorage;
class CJxSystemFiles;
class CJxRecentFiles;
class CJxPreferences;

class CJxProfile {
public:
  virtual ~CJxProfile() {}
  virtual CJxString GetName() const = 0;
  virtual CJxString GetDescription() const = 0;
  virtual CJxSettings* GetSettings() = 0;
  virtual CJxProfileStorage* GetStorage(bool create) = 0;
  virtual CJxSystemFiles* GetSystemFiles() = 0;
  // Only the fixed profile holds the list; every other profile answers null.
  virtual CJxRecentFiles* GetRecentFiles() = 0;
  virtual CJxString ResolveAlias(const CJxString& command) = 0;
  virtual void LoadAliases() = 0;
  virtual CJxPreferences* GetPreferences() = 0;
};
