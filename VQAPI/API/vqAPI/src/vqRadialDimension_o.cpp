#include "vqRadialDimension_o.h"

vqRadialDimension_o::vqRadialDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqRadialDimensionType);
}

vqRadialDimension_o::vqRadialDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqRadialDimensionType);
}
