#include "vqAngularDimension_o.h"

vqAngularDimension_o::vqAngularDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqAngularDimensionType);
}

vqAngularDimension_o::vqAngularDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqAngularDimensionType);
}
