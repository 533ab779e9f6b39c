#include "vqTolerance_o.h"

vqTolerance_o::vqTolerance_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqToleranceType);
}

vqTolerance_o::vqTolerance_o(vqObject* parent, OdSmartPtr<OdDbFcf> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqToleranceType);
}
