#pragma once
// vqRotatedDimension_o: the API object of a rotated (linear) dimension (vqRotatedDimensionType): its extension-line
// and dimension-line points, the rotation of its dimension line and the
// obliquing angle of its extension lines, in world coordinates and radians
// as the kit keeps them (no reduction of an angle beyond a full turn).
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbRotatedDimension.h>
#include <vqRotatedDimension_d.h>

class vqRotatedDimension_o : public vqDimensionKind_o<vqRotatedDimension, vqRotatedDimension_d, OdDbRotatedDimension, OdDbRotatedDimension>
{
public:
  vqRotatedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqRotatedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetExtensionLine1Point(double* x, double* y, double* z) override;
  int SetExtensionLine1Point(double x, double y, double z) override;
  int GetExtensionLine2Point(double* x, double* y, double* z) override;
  int SetExtensionLine2Point(double x, double y, double z) override;
  int GetDimensionLinePoint(double* x, double* y, double* z) override;
  int SetDimensionLinePoint(double x, double y, double z) override;
  int get_Rotation(double* value) override;
  int put_Rotation(double value) override;
  int get_ObliquingAngle(double* value) override;
  int put_ObliquingAngle(double value) override;
};
