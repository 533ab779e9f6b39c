#pragma once
// vqTrace_o: a trace of a document (vqTraceType), over the kit's OdDbTrace, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbTrace.h>
#include <vqTrace_d.h>

class vqTrace_o : public vqEntityImpl<vqTrace, vqTrace_d, OdDbTrace>
{
public:
  vqTrace_o(vqObject* parent, OdDbObjectId const& id);
  vqTrace_o(vqObject* parent, OdSmartPtr<OdDbTrace> const& entity);
};
