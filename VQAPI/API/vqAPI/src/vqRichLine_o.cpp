#include "vqRichLine_o.h"

vqRichLine_o::vqRichLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRichLineType);
}

vqRichLine_o::vqRichLine_o(vqObject* parent, OdSmartPtr<OdDbMline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRichLineType);
}
