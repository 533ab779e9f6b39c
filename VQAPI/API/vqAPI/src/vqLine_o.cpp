#include "vqLine_o.h"

vqLine_o::vqLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqLineType);
}
