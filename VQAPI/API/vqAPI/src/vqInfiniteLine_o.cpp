/*
 * Wraps an infinite line for the API, from an id or an opened OdDbXline; both constructors set the
 * same type.
 */
#include "vqInfiniteLine_o.h"

vqInfiniteLine_o::vqInfiniteLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqInfiniteLineType);
}

vqInfiniteLine_o::vqInfiniteLine_o(vqObject* parent, OdSmartPtr<OdDbXline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqInfiniteLineType);
}
