#pragma once
// vqPoint_o: a point of a document (vqPointType), over the kit's OdDbPoint; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbPoint.h>
#include <vqPoint_d.h>

class vqPoint_o : public vqEntityImpl<vqPoint, vqPoint_d, OdDbPoint>
{
public:
  vqPoint_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary point, of no drawing.
  vqPoint_o(vqObject* parent, OdSmartPtr<OdDbPoint> const& point);
};
