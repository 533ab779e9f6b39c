#include "vqAttributeDefinition_o.h"

vqAttributeDefinition_o::vqAttributeDefinition_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqAttributeDefinitionType);
}
