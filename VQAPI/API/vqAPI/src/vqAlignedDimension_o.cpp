#include "vqAlignedDimension_o.h"

vqAlignedDimension_o::vqAlignedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqAlignedDimensionType);
}

vqAlignedDimension_o::vqAlignedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqAlignedDimensionType);
}
