#include "vqHatch_o.h"

vqHatch_o::vqHatch_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqHatchType);
}

vqHatch_o::vqHatch_o(vqObject* parent, OdSmartPtr<OdDbHatch> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqHatchType);
}
