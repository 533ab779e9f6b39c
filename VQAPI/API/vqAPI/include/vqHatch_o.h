#pragma once
// vqHatch_o: a hatch (pattern or fill over closed loops) of a document (vqHatchType), over the kit's OdDbHatch; the
// common entity members are the entity layer's. A temporary one, made in
// the application's temporary-entity mode, belongs to no drawing.
#include "vqEntityImpl.h"
#include <OdDbHatch.h>
#include <vqHatch_d.h>

class vqHatch_o : public vqEntityImpl<vqHatch, vqHatch_d, OdDbHatch>
{
public:
  vqHatch_o(vqObject* parent, OdDbObjectId const& id);
  vqHatch_o(vqObject* parent, OdSmartPtr<OdDbHatch> const& entity);
};
