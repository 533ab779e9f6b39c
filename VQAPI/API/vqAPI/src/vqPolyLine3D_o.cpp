#include "vqPolyLine3D_o.h"

vqPolyLine3D_o::vqPolyLine3D_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolyLine3DType);
}

vqPolyLine3D_o::vqPolyLine3D_o(vqObject* parent, OdSmartPtr<OdDb3dPolyline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolyLine3DType);
}
