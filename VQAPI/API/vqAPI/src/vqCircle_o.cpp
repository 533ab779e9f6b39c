#include "vqCircle_o.h"

vqCircle_o::vqCircle_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqCircleType);
}
