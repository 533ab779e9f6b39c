#pragma once
// vqAttributeDefinition_o: an attribute definition of a block of a document (vqAttributeDefinitionType), over the kit's OdDbAttributeDefinition; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbAttributeDefinition.h>
#include <vqAttributeDefinition_d.h>

class vqAttributeDefinition_o : public vqEntityImpl<vqAttributeDefinition, vqAttributeDefinition_d, OdDbAttributeDefinition>
{
public:
  vqAttributeDefinition_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqAttributeDefinition_o(vqObject* parent, OdSmartPtr<OdDbAttributeDefinition> const& entity);
};
