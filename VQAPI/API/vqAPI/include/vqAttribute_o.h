#pragma once
// vqAttribute_o: an attribute of a block insertion of a document (vqAttributeInstanceType), over the kit's OdDbAttribute; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbAttribute.h>
#include <vqAttributeInstance_d.h>

class vqAttribute_o : public vqEntityImpl<vqAttributeInstance, vqAttributeInstance_d, OdDbAttribute>
{
public:
  vqAttribute_o(vqObject* parent, OdDbObjectId const& id);
};
