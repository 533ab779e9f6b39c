#pragma once
// vqPolyLine3D_o: a 3D polyline of a document (vqPolyLine3DType), over the kit's OdDb3dPolyline; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDb3dPolyline.h>
#include <vqPolyLine3D_d.h>

class vqPolyLine3D_o : public vqEntityImpl<vqPolyLine3D, vqPolyLine3D_d, OdDb3dPolyline>
{
public:
  vqPolyLine3D_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqPolyLine3D_o(vqObject* parent, OdSmartPtr<OdDb3dPolyline> const& entity);
};
