#include "vqBlockInstance_o.h"

vqBlockInstance_o::vqBlockInstance_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqBlockInstanceType);
}
