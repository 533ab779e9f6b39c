#pragma once
// An earlier installed version whose settings can be carried over: its
// display name and the version number that names its folder.
#include <CJxString.h>

class CJxMigrationVersion {
public:
  CJxMigrationVersion() = default;
  CJxMigrationVersion(const CJxString& name, const CJxString& number) : m_name(name), m_number(number) {}

  CJxString GetVersionName() const { return m_name; }
  CJxString GetVersionNumber() const { return m_number; }
  void SetVersionName(const CJxString& name) { m_name = name; }
  void SetVersionNumber(const CJxString& number) { m_number = number; }

private:
  CJxString m_name;
  CJxString m_number;
};
