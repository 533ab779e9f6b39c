#pragma once
// The application's test of a new value of a system variable by name, asked
// before a program sets one through the host interface. The application
// that owns the variables gives it their rule (the ranges and lists of
// values of its variable table); until it does, every value passes. One
// validator lives from the kit's start to its stop.
#include <OdResBuf.h>
#include <OdString.h>

class OdDbDatabase;

class CJxSetVarValidator {
public:
  // True when the value may be set; name is the variable's upper-case name.
  typedef bool (*Rule)(const OdString& name, const OdResBuf* value, OdDbDatabase* database);

  static CJxSetVarValidator* CreateValidator();
  static void DestroyValidator();
  // Null outside the kit's start and stop.
  static CJxSetVarValidator* GetValidator();

  void SetRule(Rule rule) { m_rule = rule; }
  bool IsValid(const OdString& name, const OdResBuf* value, OdDbDatabase* database) const;

private:
  CJxSetVarValidator() = default;
  Rule m_rule = nullptr;
};
