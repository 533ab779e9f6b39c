#include "vqAttributeDefinition_o.h"

vqAttributeDefinition_o::vqAttributeDefinition_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqAttributeDefinitionType);
}

vqAttributeDefinition_o::vqAttributeDefinition_o(vqObject* parent, OdSmartPtr<OdDbAttributeDefinition> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqAttributeDefinitionType);
}
