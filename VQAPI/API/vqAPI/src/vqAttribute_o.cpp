#include "vqAttribute_o.h"

vqAttribute_o::vqAttribute_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqAttributeInstanceType);
}
