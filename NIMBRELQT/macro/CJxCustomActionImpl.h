#pragma once
// The record of a step another part of the application reports: a type
// number and data items.
#include <CJxActionRecords.h>

class CJxCustomActionImpl : public OdRxObjectImpl<CJxCustomAction, CJxCustomAction> {
public:
  CJxCustomActionImpl(int type, const std::vector<CJxCustomActionData>& data) : m_type(type), m_data(data) {}
  OdRxObjectPtr clone() const override;
  bool IsExecutable() const override { return false; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }
  int GetType() const override { return m_type; }
  int GetRecordCount() const override { return int(m_data.size()); }
  // Raises std::out_of_range for an index outside the items.
  CJxCustomActionData* GetData(int index) override;

private:
  int m_type;
  std::vector<CJxCustomActionData> m_data;
};
