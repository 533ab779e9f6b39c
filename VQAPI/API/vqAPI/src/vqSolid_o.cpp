#include "vqSolid_o.h"

vqSolid_o::vqSolid_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqSolidType);
}

vqSolid_o::vqSolid_o(vqObject* parent, OdSmartPtr<OdDbSolid> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSolidType);
}
