#pragma once
// vqOrdinateDimension_o: the API object of an ordinate dimension (vqOrdinateDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <OdDbOrdinateDimension.h>
#include <vqOrdinateDimension_d.h>

class vqOrdinateDimension_o : public vqGeneralDimension_o<vqOrdinateDimension, vqOrdinateDimension_d, OdDbOrdinateDimension>
{
public:
  vqOrdinateDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqOrdinateDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
