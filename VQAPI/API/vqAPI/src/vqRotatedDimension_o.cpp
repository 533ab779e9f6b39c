#include "vqRotatedDimension_o.h"

vqRotatedDimension_o::vqRotatedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqRotatedDimensionType);
}

vqRotatedDimension_o::vqRotatedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqRotatedDimensionType);
}
