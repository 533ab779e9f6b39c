#pragma once
// The record of a system variable that changed, with its new value.
#include <CJxActionRecords.h>

class CJxSysVarChangedImpl : public OdRxObjectImpl<CJxSysVarChanged, CJxSysVarChanged> {
public:
  explicit CJxSysVarChangedImpl(const CJxString& name) : m_name(name) {}
  bool IsExecutable() const override { return false; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }
  const CJxString& GetSysVarName() const override { return m_name; }
  OdSmartPtr<OdResBuf> GetValue() const override { return m_value; }
  // Keeps its own copy of the value's first element.
  void SetValue(OdSmartPtr<OdResBuf> value);

private:
  CJxString m_name;
  OdSmartPtr<OdResBuf> m_value;
};
