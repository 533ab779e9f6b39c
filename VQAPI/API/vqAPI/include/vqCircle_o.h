#pragma once
// vqCircle_o: a circle of a document (vqCircleType), over the kit's OdDbCircle; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbCircle.h>
#include <vqCircle_d.h>

class vqCircle_o : public vqEntityImpl<vqCircle, vqCircle_d, OdDbCircle>
{
public:
  vqCircle_o(vqObject* parent, OdDbObjectId const& id);
};
