#pragma once
// vqRegion_o: a region of a document (vqRegionType), over the kit's OdDbRegion; the
// common entity members are the entity layer's. A temporary one, made in
// the application's temporary-entity mode, belongs to no drawing.
#include "vqEntityImpl.h"
#include <OdDbRegion.h>
#include <vqRegion_d.h>

class vqRegion_o : public vqEntityImpl<vqRegion, vqRegion_d, OdDbRegion>
{
public:
  vqRegion_o(vqObject* parent, OdDbObjectId const& id);
  vqRegion_o(vqObject* parent, OdSmartPtr<OdDbRegion> const& entity);
};
