#pragma once
// vqDiameterDimension_o: the API object of a diameter dimension (vqDiameterDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <vqDiameterDimension_d.h>

class vqDiameterDimension_o : public vqGeneralDimension_o<vqDiameterDimension, vqDiameterDimension_d>
{
public:
  vqDiameterDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqDiameterDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
