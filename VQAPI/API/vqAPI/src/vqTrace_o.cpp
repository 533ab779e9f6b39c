#include "vqTrace_o.h"

vqTrace_o::vqTrace_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqTraceType);
}

vqTrace_o::vqTrace_o(vqObject* parent, OdSmartPtr<OdDbTrace> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqTraceType);
}
