#pragma once
// vqAlignedDimension_o: the API object of an aligned dimension (vqAlignedDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <vqAlignedDimension_d.h>

class vqAlignedDimension_o : public vqGeneralDimension_o<vqAlignedDimension, vqAlignedDimension_d>
{
public:
  vqAlignedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqAlignedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
