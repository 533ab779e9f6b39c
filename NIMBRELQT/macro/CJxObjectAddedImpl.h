#pragma once
// The record of an object added to the drawing: its class, its handle, all
// its properties and those that differ from a new object of its class.
#include "CJxPropertyChangedImpl.h"

class CJxObjectAddedImpl : public OdRxObjectImpl<CJxObjectAdded, CJxObjectAdded> {
public:
  explicit CJxObjectAddedImpl(const OdDbObject* object);
  bool IsExecutable() const override { return false; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }
  OdRxClass* GetClass() const override { return m_class; }
  const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetAllProperties() const override { return m_all; }
  const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetPropertiesDiff() const override { return m_diff; }
  const OdDbHandle& GetHandle() const override { return m_handle; }

private:
  OdRxClass* m_class = nullptr;
  std::vector<OdSmartPtr<CJxPropertyChanged>> m_all;
  std::vector<OdSmartPtr<CJxPropertyChanged>> m_diff;
  OdDbHandle m_handle;
};
