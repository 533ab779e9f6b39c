#pragma once
// vqAlignedDimension_o: the API object of an aligned dimension (vqAlignedDimensionType), over the kit's aligned
// dimension: its extension-line and dimension-line points and the obliquing
// angle of its extension lines, in world coordinates and radians as the kit
// keeps them (no reduction of an angle beyond a full turn).
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbAlignedDimension.h>
#include <vqAlignedDimension_d.h>

class vqAlignedDimension_o : public vqDimensionKind_o<vqAlignedDimension, vqAlignedDimension_d, OdDbDimension, OdDbAlignedDimension>
{
public:
  vqAlignedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqAlignedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetExtensionLine1Point(double* x, double* y, double* z) override;
  int SetExtensionLine1Point(double x, double y, double z) override;
  int GetExtensionLine2Point(double* x, double* y, double* z) override;
  int SetExtensionLine2Point(double x, double y, double z) override;
  int GetDimensionLinePoint(double* x, double* y, double* z) override;
  int SetDimensionLinePoint(double x, double y, double z) override;
  int get_ObliquingAngle(double* value) override;
  int put_ObliquingAngle(double value) override;
};
