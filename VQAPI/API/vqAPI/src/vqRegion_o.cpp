#include "vqRegion_o.h"

vqRegion_o::vqRegion_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRegionType);
}

vqRegion_o::vqRegion_o(vqObject* parent, OdSmartPtr<OdDbRegion> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRegionType);
}
