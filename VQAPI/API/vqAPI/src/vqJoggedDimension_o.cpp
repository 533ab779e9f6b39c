#include "vqJoggedDimension_o.h"

vqJoggedDimension_o::vqJoggedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqGeneralDimension_o(parent, id)
{
  setVqType(vqJoggedDimensionType);
}

vqJoggedDimension_o::vqJoggedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqGeneralDimension_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqJoggedDimensionType);
}
