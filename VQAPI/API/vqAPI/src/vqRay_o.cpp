#include "vqRay_o.h"

vqRay_o::vqRay_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRayType);
}

vqRay_o::vqRay_o(vqObject* parent, OdSmartPtr<OdDbRay> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRayType);
}
