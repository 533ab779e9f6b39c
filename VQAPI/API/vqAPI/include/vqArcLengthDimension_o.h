#pragma once
// vqArcLengthDimension_o: the API object of an arc-length dimension (vqArcLengthDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <OdDbArcDimension.h>
#include <vqArcLengthDimension_d.h>

class vqArcLengthDimension_o : public vqGeneralDimension_o<vqArcLengthDimension, vqArcLengthDimension_d, OdDbArcDimension>
{
public:
  vqArcLengthDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqArcLengthDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
