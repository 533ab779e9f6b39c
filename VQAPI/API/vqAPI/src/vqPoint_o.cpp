#include "vqPoint_o.h"

vqPoint_o::vqPoint_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPointType);
}

vqPoint_o::vqPoint_o(vqObject* parent, OdSmartPtr<OdDbPoint> const& point)
  : vqEntityImpl(parent, OdDbObjectPtr(point.get()))
{
  setVqType(vqPointType);
}
