#pragma once
// vqRadialDimension_o: the API object of a radius dimension (vqRadialDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <OdDbRadialDimension.h>
#include <vqRadialDimension_d.h>

class vqRadialDimension_o : public vqGeneralDimension_o<vqRadialDimension, vqRadialDimension_d, OdDbRadialDimension>
{
public:
  vqRadialDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqRadialDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
