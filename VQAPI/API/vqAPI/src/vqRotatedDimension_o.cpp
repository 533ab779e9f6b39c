#include "vqRotatedDimension_o.h"

vqRotatedDimension_o::vqRotatedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqRotatedDimensionType);
}

vqRotatedDimension_o::vqRotatedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqRotatedDimensionType);
}

int vqRotatedDimension_o::GetExtensionLine1Point(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRotatedDimension& d) { return d.xLine1Point(); });
}

int vqRotatedDimension_o::SetExtensionLine1Point(double x, double y, double z)
{
  return changeKind([&](OdDbRotatedDimension& d) { d.setXLine1Point(OdGePoint3d(x, y, z)); });
}

int vqRotatedDimension_o::GetExtensionLine2Point(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRotatedDimension& d) { return d.xLine2Point(); });
}

int vqRotatedDimension_o::SetExtensionLine2Point(double x, double y, double z)
{
  return changeKind([&](OdDbRotatedDimension& d) { d.setXLine2Point(OdGePoint3d(x, y, z)); });
}

int vqRotatedDimension_o::GetDimensionLinePoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRotatedDimension& d) { return d.dimLinePoint(); });
}

int vqRotatedDimension_o::SetDimensionLinePoint(double x, double y, double z)
{
  return changeKind([&](OdDbRotatedDimension& d) { d.setDimLinePoint(OdGePoint3d(x, y, z)); });
}

int vqRotatedDimension_o::get_Rotation(double* value)
{
  return readValue(value, [](const OdDbRotatedDimension& d) { return d.rotation(); });
}

int vqRotatedDimension_o::put_Rotation(double value)
{
  return changeKind([&](OdDbRotatedDimension& d) { d.setRotation(value); });
}

int vqRotatedDimension_o::get_ObliquingAngle(double* value)
{
  return readValue(value, [](const OdDbRotatedDimension& d) { return d.oblique(); });
}

int vqRotatedDimension_o::put_ObliquingAngle(double value)
{
  return changeKind([&](OdDbRotatedDimension& d) { d.setOblique(value); });
}
