#pragma once
// vqDiameterDimension_o: the API object of a diameter dimension (vqDiameterDimensionType): its two opposite points on
// the curve and its leader length.
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbDiametricDimension.h>
#include <vqDiameterDimension_d.h>

class vqDiameterDimension_o : public vqDimensionKind_o<vqDiameterDimension, vqDiameterDimension_d, OdDbDimension, OdDbDiametricDimension>
{
public:
  vqDiameterDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqDiameterDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetDefiningPoint(double* x, double* y, double* z) override;
  int SetDefiningPoint(double x, double y, double z) override;
  int GetFarDefiningPoint(double* x, double* y, double* z) override;
  int SetFarDefiningPoint(double x, double y, double z) override;
  int get_LeaderLength(double* value) override;
  int put_LeaderLength(double value) override;
};
