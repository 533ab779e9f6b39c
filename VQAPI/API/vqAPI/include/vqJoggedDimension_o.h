#pragma once
// vqJoggedDimension_o: the API object of a jogged radius dimension (vqJoggedDimensionType).
// The members every dimension has and its general view are the dimension
// layers'; the kind's own members answer 0 until they are built.
#include "vqDimensionImpl.h"
#include <OdDbRadialDimensionLarge.h>
#include <vqJoggedDimension_d.h>

class vqJoggedDimension_o : public vqGeneralDimension_o<vqJoggedDimension, vqJoggedDimension_d, OdDbRadialDimensionLarge>
{
public:
  vqJoggedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqJoggedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);
};
