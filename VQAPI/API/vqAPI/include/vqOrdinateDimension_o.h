#pragma once
// vqOrdinateDimension_o: the API object of an ordinate dimension (vqOrdinateDimensionType): its feature, leader-end and
// origin points and the axis it measures (1 X; any other value Y).
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbOrdinateDimension.h>
#include <vqOrdinateDimension_d.h>

class vqOrdinateDimension_o : public vqDimensionKind_o<vqOrdinateDimension, vqOrdinateDimension_d, OdDbOrdinateDimension, OdDbOrdinateDimension>
{
public:
  vqOrdinateDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqOrdinateDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetFeaturePoint(double* x, double* y, double* z) override;
  int SetFeaturePoint(double x, double y, double z) override;
  int GetLeaderPoint(double* x, double* y, double* z) override;
  int SetLeaderPoint(double x, double y, double z) override;
  int GetOriginPoint(double* x, double* y, double* z) override;
  int SetOriginPoint(double x, double y, double z) override;
  int get_Measure(vqOrdinateDimensionMeasure_e* measure) override;
  int put_Measure(vqOrdinateDimensionMeasure_e measure) override;
};
