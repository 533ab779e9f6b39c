#include "vqCircleArc_o.h"

vqCircleArc_o::vqCircleArc_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqCircleArcType);
}
