#pragma once
// vqShape_o: a shape of a shape file of a document (vqShapeType), over the kit's OdDbShape, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbShape.h>
#include <vqShape_d.h>

class vqShape_o : public vqEntityImpl<vqShape, vqShape_d, OdDbShape>
{
public:
  vqShape_o(vqObject* parent, OdDbObjectId const& id);
  vqShape_o(vqObject* parent, OdSmartPtr<OdDbShape> const& entity);
};
