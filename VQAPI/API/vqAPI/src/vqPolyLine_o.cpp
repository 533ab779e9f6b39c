#include "vqPolyLine_o.h"

vqPolyLine_o::vqPolyLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolyLineType);
}

vqPolyLine_o::vqPolyLine_o(vqObject* parent, OdSmartPtr<OdDbPolyline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolyLineType);
}
