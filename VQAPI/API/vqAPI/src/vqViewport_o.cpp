#include "vqViewport_o.h"

vqViewport_o::vqViewport_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqViewportType);
}

vqViewport_o::vqViewport_o(vqObject* parent, OdSmartPtr<OdDbViewport> const& viewport)
  : vqEntityImpl(parent, OdDbObjectPtr(viewport.get()))
{
  setVqType(vqViewportType);
}
