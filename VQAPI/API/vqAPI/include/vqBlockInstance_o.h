#pragma once
// vqBlockInstance_o: an insertion of a block definition of a document (vqBlockInstanceType), over the kit's OdDbBlockReference; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbBlockReference.h>
#include <vqBlockInstance_d.h>

class vqBlockInstance_o : public vqEntityImpl<vqBlockInstance, vqBlockInstance_d, OdDbBlockReference>
{
public:
  vqBlockInstance_o(vqObject* parent, OdDbObjectId const& id);
};
