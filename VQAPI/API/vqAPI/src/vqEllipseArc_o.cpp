#include "vqEllipseArc_o.h"

vqEllipseArc_o::vqEllipseArc_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqEllipseArcType);
}
