#pragma once
// vqRadialDimension_o: the API object of a radius dimension (vqRadialDimensionType): its point on the curve, the
// curve's centre and its leader length.
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbRadialDimension.h>
#include <vqRadialDimension_d.h>

class vqRadialDimension_o : public vqDimensionKind_o<vqRadialDimension, vqRadialDimension_d, OdDbRadialDimension, OdDbRadialDimension>
{
public:
  vqRadialDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqRadialDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetDefiningPoint(double* x, double* y, double* z) override;
  int SetDefiningPoint(double x, double y, double z) override;
  int GetCenterPoint(double* x, double* y, double* z) override;
  int SetCenterPoint(double x, double y, double z) override;
  int get_LeaderLength(double* value) override;
  int put_LeaderLength(double value) override;
};
