/*
 * Copies and hands out the items of a custom action record.
 */
#include "CJxCustomActionImpl.h"
#include <stdexcept>

OdRxObjectPtr CJxCustomActionImpl::clone() const
{
  // The attach flag hands the new object's first reference to the pointer, so none is left over.
  return OdRxObjectPtr(static_cast<CJxCustomAction*>(new CJxCustomActionImpl(m_type, m_data)), kOdRxObjAttach);
}

CJxCustomActionData* CJxCustomActionImpl::GetData(int index)
{
  if (index < 0 || index >= int(m_data.size()))
    throw std::out_of_range("custom action item");
  // Points into this record's own vector: changes through it alter the record, and it must not
  // outlive it.
  return &m_data[size_t(index)];
}
