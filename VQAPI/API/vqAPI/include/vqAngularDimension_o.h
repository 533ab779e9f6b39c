#pragma once
// vqAngularDimension_o: the API object of an angular dimension (by two lines or three points) (vqAngularDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <vqAngularDimension_d.h>

class vqAngularDimension_o : public vqGeneralDimension_o<vqAngularDimension, vqAngularDimension_d>
{
public:
  vqAngularDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqAngularDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
