#pragma once
// vqTrace_o: a trace of a document (vqTraceType), over the kit's OdDbTrace, or
// over a temporary one of no drawing: its corners, thickness and normal
// (vqCornerEntityImpl); the common entity members are the entity layer's.
#include "vqCornerEntityImpl.h"
#include <OdDbTrace.h>
#include <vqTrace_d.h>

class vqTrace_o : public vqCornerEntityImpl<vqTrace, vqTrace_d, OdDbTrace>
{
public:
  vqTrace_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one of no drawing.
  vqTrace_o(vqObject* parent, OdSmartPtr<OdDbTrace> const& entity);

protected:
  const wchar_t* normalAssertion() const override { return L"!pTrace.isNull()"; }
};
