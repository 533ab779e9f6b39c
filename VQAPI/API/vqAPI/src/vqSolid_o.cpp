/*
 * Wraps a solid entity, given by id or by pointer, and tags it vqSolidType.
 */
#include "vqSolid_o.h"

vqSolid_o::vqSolid_o(vqObject* parent, OdDbObjectId const& id)
  : vqCornerEntityImpl(parent, id)
{
  setVqType(vqSolidType);
}

vqSolid_o::vqSolid_o(vqObject* parent, OdSmartPtr<OdDbSolid> const& entity)
  : vqCornerEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSolidType);
}
