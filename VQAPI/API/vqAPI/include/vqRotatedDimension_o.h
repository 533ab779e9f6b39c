#pragma once
// vqRotatedDimension_o: the API object of a rotated (linear) dimension (vqRotatedDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <OdDbRotatedDimension.h>
#include <vqRotatedDimension_d.h>

class vqRotatedDimension_o : public vqGeneralDimension_o<vqRotatedDimension, vqRotatedDimension_d, OdDbRotatedDimension>
{
public:
  vqRotatedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqRotatedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
