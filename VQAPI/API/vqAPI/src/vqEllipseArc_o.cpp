#include "vqEllipseArc_o.h"

vqEllipseArc_o::vqEllipseArc_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqEllipseArcType);
}

vqEllipseArc_o::vqEllipseArc_o(vqObject* parent, OdSmartPtr<OdDbEllipse> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqEllipseArcType);
}
