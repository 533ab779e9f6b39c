/*
 * Exposes the points and the obliquing angle of an aligned dimension as get and set calls with
 * plain doubles. Getters hand readPoint or readValue a small function that picks the value, and
 * setters hand changeKind one that applies it. Those helpers receive the typed dimension and
 * supply the int result, so no method here opens the object itself.
 */
#include "vqAlignedDimension_o.h"

vqAlignedDimension_o::vqAlignedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqAlignedDimensionType);
}

// The base takes a general object pointer, so the dimension is wrapped again as OdDbObjectPtr. The
// type is set in the body, once the base has been built.
vqAlignedDimension_o::vqAlignedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqAlignedDimensionType);
}

int vqAlignedDimension_o::GetExtensionLine1Point(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbAlignedDimension& d) { return d.xLine1Point(); });
}

int vqAlignedDimension_o::SetExtensionLine1Point(double x, double y, double z)
{
  return changeKind([&](OdDbAlignedDimension& d) { d.setXLine1Point(OdGePoint3d(x, y, z)); });
}

int vqAlignedDimension_o::GetExtensionLine2Point(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbAlignedDimension& d) { return d.xLine2Point(); });
}

int vqAlignedDimension_o::SetExtensionLine2Point(double x, double y, double z)
{
  return changeKind([&](OdDbAlignedDimension& d) { d.setXLine2Point(OdGePoint3d(x, y, z)); });
}

int vqAlignedDimension_o::GetDimensionLinePoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbAlignedDimension& d) { return d.dimLinePoint(); });
}

int vqAlignedDimension_o::SetDimensionLinePoint(double x, double y, double z)
{
  return changeKind([&](OdDbAlignedDimension& d) { d.setDimLinePoint(OdGePoint3d(x, y, z)); });
}

int vqAlignedDimension_o::get_ObliquingAngle(double* value)
{
  return readValue(value, [](const OdDbAlignedDimension& d) { return d.oblique(); });
}

// The angle passes through without conversion, as it does in the getter, so both use the
// database's own unit.
int vqAlignedDimension_o::put_ObliquingAngle(double value)
{
  return changeKind([&](OdDbAlignedDimension& d) { d.setOblique(value); });
}
