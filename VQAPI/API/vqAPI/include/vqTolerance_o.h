#pragma once
// vqTolerance_o: a feature control frame of a document (vqToleranceType), over the kit's OdDbFcf; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbFcf.h>
#include <vqTolerance_d.h>

class vqTolerance_o : public vqEntityImpl<vqTolerance, vqTolerance_d, OdDbFcf>
{
public:
  vqTolerance_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqTolerance_o(vqObject* parent, OdSmartPtr<OdDbFcf> const& entity);
};
