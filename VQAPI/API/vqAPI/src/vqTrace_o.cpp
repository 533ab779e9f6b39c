/*
 * Wraps a trace entity, given by id or by pointer, and leaves its behaviour to vqCornerEntityImpl.
 */
#include "vqTrace_o.h"

vqTrace_o::vqTrace_o(vqObject* parent, OdDbObjectId const& id)
  : vqCornerEntityImpl(parent, id)
{
  setVqType(vqTraceType);
}

vqTrace_o::vqTrace_o(vqObject* parent, OdSmartPtr<OdDbTrace> const& entity)
  : vqCornerEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqTraceType);
}
