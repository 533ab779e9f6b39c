#pragma once
// The record of an existing object that was modified, with the properties
// the modification changed. It is pending from the object's opening for
// modification to its report of the modification.
#include "CJxPropertyChangedImpl.h"

class CJxObjectModifiedImpl : public OdRxObjectImpl<CJxObjectModified, CJxObjectModified> {
public:
  explicit CJxObjectModifiedImpl(const OdDbObject* object);
  bool IsExecutable() const override { return false; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }
  OdRxClass* GetClass() const override { return m_class; }
  const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetProperties() const override { return m_properties; }
  const OdDbHandle& GetHandle() const override { return m_handle; }

  void ModificationStarted(const OdDbObject* object);
  void ModificationEnded(const OdDbObject* object);

private:
  OdRxClass* m_class = nullptr;
  CJxPropertyMap m_before;
  std::vector<OdSmartPtr<CJxPropertyChanged>> m_properties;
  OdDbHandle m_handle;
};
