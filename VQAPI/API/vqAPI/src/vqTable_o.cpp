#include "vqTable_o.h"

vqTable_o::vqTable_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqTableType);
}

vqTable_o::vqTable_o(vqObject* parent, OdSmartPtr<OdDbTable> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqTableType);
}
