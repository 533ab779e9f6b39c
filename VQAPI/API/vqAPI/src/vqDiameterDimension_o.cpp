#include "vqDiameterDimension_o.h"

vqDiameterDimension_o::vqDiameterDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqDiameterDimensionType);
}

vqDiameterDimension_o::vqDiameterDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqDiameterDimensionType);
}
