/*
 * Gives access to an ordinate dimension's defining point, leader end, origin and measured axis.
 * Each getter hands a small lambda to readPoint or readValue and each setter hands one to
 * changeKind; the lambda holds the one kit call that differs, and the helper's int goes straight
 * back to the caller. Both constructors differ only in whether the dimension comes by id or as an
 * object, and both stamp the same type.
 */
#include "vqOrdinateDimension_o.h"

vqOrdinateDimension_o::vqOrdinateDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqOrdinateDimensionType);
}

vqOrdinateDimension_o::vqOrdinateDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqOrdinateDimensionType);
}

int vqOrdinateDimension_o::GetFeaturePoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbOrdinateDimension& d) { return d.definingPoint(); });
}

int vqOrdinateDimension_o::SetFeaturePoint(double x, double y, double z)
{
  return changeKind([&](OdDbOrdinateDimension& d) { d.setDefiningPoint(OdGePoint3d(x, y, z)); });
}

int vqOrdinateDimension_o::GetLeaderPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbOrdinateDimension& d) { return d.leaderEndPoint(); });
}

int vqOrdinateDimension_o::SetLeaderPoint(double x, double y, double z)
{
  return changeKind([&](OdDbOrdinateDimension& d) { d.setLeaderEndPoint(OdGePoint3d(x, y, z)); });
}

int vqOrdinateDimension_o::GetOriginPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbOrdinateDimension& d) { return d.origin(); });
}

int vqOrdinateDimension_o::SetOriginPoint(double x, double y, double z)
{
  return changeKind([&](OdDbOrdinateDimension& d) { d.setOrigin(OdGePoint3d(x, y, z)); });
}

int vqOrdinateDimension_o::get_Measure(vqOrdinateDimensionMeasure_e* measure)
{
  // The kit answers with a yes or no for the X axis, so a reading is either UseXAxis or UseYAxis,
  // with no third state to handle.
  return readValue(measure, [](const OdDbOrdinateDimension& d) {
    return d.isUsingXAxis() ? vqOrdinateDimensionMeasure_UseXAxis : vqOrdinateDimensionMeasure_UseYAxis;
  });
}

// 1 measures X; 2, and any value outside the two, Y.
int vqOrdinateDimension_o::put_Measure(vqOrdinateDimensionMeasure_e measure)
{
  return changeKind([&](OdDbOrdinateDimension& d) {
    if (measure == vqOrdinateDimensionMeasure_UseXAxis)
      d.useXAxis();
    else
      d.useYAxis();
  });
}
