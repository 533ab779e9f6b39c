#pragma once
// vqSpline_o: a spline of a document (vqSplineType), over the kit's OdDbSpline; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbSpline.h>
#include <vqSpline_d.h>

class vqSpline_o : public vqEntityImpl<vqSpline, vqSpline_d, OdDbSpline>
{
public:
  vqSpline_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqSpline_o(vqObject* parent, OdSmartPtr<OdDbSpline> const& entity);
};
