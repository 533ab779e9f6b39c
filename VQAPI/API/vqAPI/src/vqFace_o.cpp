#include "vqFace_o.h"

vqFace_o::vqFace_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqFaceType);
}

vqFace_o::vqFace_o(vqObject* parent, OdSmartPtr<OdDbFace> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqFaceType);
}
