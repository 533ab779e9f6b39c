/*
 * Exposes a radial dimension's chord point, center and leader length through the API. Reads and
 * changes go through readPoint, readValue and changeKind of the base, each given a small function
 * that touches the one property.
 */
#include "vqRadialDimension_o.h"

vqRadialDimension_o::vqRadialDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  // Both constructors set the type, whether the dimension is given by id or as an object.
  setVqType(vqRadialDimensionType);
}

vqRadialDimension_o::vqRadialDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqRadialDimensionType);
}

int vqRadialDimension_o::GetDefiningPoint(double* x, double* y, double* z)
{
  // The defining point of this API is the chord point of the database object.
  return readPoint(x, y, z, [](const OdDbRadialDimension& d) { return d.chordPoint(); });
}

int vqRadialDimension_o::SetDefiningPoint(double x, double y, double z)
{
  // The lambda captures the arguments by reference, so it is valid only during this call.
  return changeKind([&](OdDbRadialDimension& d) { d.setChordPoint(OdGePoint3d(x, y, z)); });
}

int vqRadialDimension_o::GetCenterPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRadialDimension& d) { return d.center(); });
}

int vqRadialDimension_o::SetCenterPoint(double x, double y, double z)
{
  return changeKind([&](OdDbRadialDimension& d) { d.setCenter(OdGePoint3d(x, y, z)); });
}

int vqRadialDimension_o::get_LeaderLength(double* value)
{
  return readValue(value, [](const OdDbRadialDimension& d) { return d.leaderLength(); });
}

int vqRadialDimension_o::put_LeaderLength(double value)
{
  return changeKind([&](OdDbRadialDimension& d) { d.setLeaderLength(value); });
}
