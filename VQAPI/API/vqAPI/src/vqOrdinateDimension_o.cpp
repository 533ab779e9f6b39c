#include "vqOrdinateDimension_o.h"

vqOrdinateDimension_o::vqOrdinateDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqOrdinateDimensionType);
}

vqOrdinateDimension_o::vqOrdinateDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqOrdinateDimensionType);
}
