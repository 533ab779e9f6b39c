#include "vqSpline_o.h"

vqSpline_o::vqSpline_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqSplineType);
}

vqSpline_o::vqSpline_o(vqObject* parent, OdSmartPtr<OdDbSpline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSplineType);
}
