#include "vqShape_o.h"

vqShape_o::vqShape_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqShapeType);
}

vqShape_o::vqShape_o(vqObject* parent, OdSmartPtr<OdDbShape> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqShapeType);
}
