#pragma once
// vqViewport_o: a viewport of a sheet (vqViewportType), over the kit's
// OdDbViewport; the common entity members are the entity layer's. The layer
// manager takes it to name the viewport whose layer overrides go.
#include "vqEntityImpl.h"
#include <OdDbViewport.h>
#include <vqViewport_d.h>

class vqViewport_o : public vqEntityImpl<vqViewport, vqViewport_d, OdDbViewport>
{
public:
  vqViewport_o(vqObject* parent, OdDbObjectId const& id);
  // A viewport of no drawing.
  vqViewport_o(vqObject* parent, OdSmartPtr<OdDbViewport> const& viewport);
};
