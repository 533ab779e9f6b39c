#include "vqArcLengthDimension_o.h"

vqArcLengthDimension_o::vqArcLengthDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqArcLengthDimensionType);
}

vqArcLengthDimension_o::vqArcLengthDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqArcLengthDimensionType);
}
