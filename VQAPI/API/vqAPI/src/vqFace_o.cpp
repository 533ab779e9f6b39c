#include "vqFace_o.h"

vqFace_o::vqFace_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqFaceType);
}
