#include "vqInfiniteLine_o.h"

vqInfiniteLine_o::vqInfiniteLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqInfiniteLineType);
}
