#pragma once
// vqRay_o: a ray of a document (vqRayType), over the kit's OdDbRay; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbRay.h>
#include <vqRay_d.h>

class vqRay_o : public vqEntityImpl<vqRay, vqRay_d, OdDbRay>
{
public:
  vqRay_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqRay_o(vqObject* parent, OdSmartPtr<OdDbRay> const& entity);
};
