/*
 * Exposes an arc length dimension's defining points, leader flag, arc symbol and partial flag as
 * read and write properties. Each accessor hands a small lambda on the kit's OdDbArcDimension to a
 * shared helper, readPointOrZero or readValue for reading and changeKind for writing, and returns
 * the helper's answer. No accessor opens the dimension itself, so the lambdas hold just the one
 * kit call.
 */
#include "vqArcLengthDimension_o.h"

// The point readers write 0, 0, 0 and the leader reader false before
// the dimension is opened; the partial reader leaves its value as it was.

vqArcLengthDimension_o::vqArcLengthDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqArcLengthDimensionType);
}

// Wraps a dimension already held by pointer instead of one named by its id; the pointer is passed
// on as a plain OdDbObjectPtr.
vqArcLengthDimension_o::vqArcLengthDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqArcLengthDimensionType);
}

int vqArcLengthDimension_o::GetArcPoint(double* x, double* y, double* z)
{
  return readPointOrZero(x, y, z, [](const OdDbArcDimension& d) { return d.arcPoint(); });
}

// Hands over the arc point alone; nothing here moves the centre or the extension line points along
// with it.
int vqArcLengthDimension_o::SetArcPoint(double x, double y, double z)
{
  return changeKind([&](OdDbArcDimension& d) { d.setArcPoint(OdGePoint3d(x, y, z)); });
}

int vqArcLengthDimension_o::GetExtensionLine1Point(double* x, double* y, double* z)
{
  return readPointOrZero(x, y, z, [](const OdDbArcDimension& d) { return d.xLine1Point(); });
}

int vqArcLengthDimension_o::SetExtensionLine1Point(double x, double y, double z)
{
  return changeKind([&](OdDbArcDimension& d) { d.setXLine1Point(OdGePoint3d(x, y, z)); });
}

int vqArcLengthDimension_o::GetExtensionLine2Point(double* x, double* y, double* z)
{
  return readPointOrZero(x, y, z, [](const OdDbArcDimension& d) { return d.xLine2Point(); });
}

int vqArcLengthDimension_o::SetExtensionLine2Point(double x, double y, double z)
{
  return changeKind([&](OdDbArcDimension& d) { d.setXLine2Point(OdGePoint3d(x, y, z)); });
}

int vqArcLengthDimension_o::GetCenterPoint(double* x, double* y, double* z)
{
  return readPointOrZero(x, y, z, [](const OdDbArcDimension& d) { return d.centerPoint(); });
}

int vqArcLengthDimension_o::SetCenterPoint(double x, double y, double z)
{
  return changeKind([&](OdDbArcDimension& d) { d.setCenterPoint(OdGePoint3d(x, y, z)); });
}

int vqArcLengthDimension_o::get_HasLeader(bool* value)
{
  // Preset before the read, so that a caller who ignores the result still finds a defined value.
  if (value)
    *value = false;
  return readValue(value, [](const OdDbArcDimension& d) { return d.hasLeader(); });
}

int vqArcLengthDimension_o::put_HasLeader(bool value)
{
  return changeKind([&](OdDbArcDimension& d) { d.setHasLeader(value); });
}

// 2 (none) when the dimension does not answer.
int vqArcLengthDimension_o::get_ArcSymbolType(vqArcSymbolType_e* value)
{
  if (value)
    *value = vqArcSymbolType_None;
  // The kit's number is cast straight to the enumeration, so the two must keep the same numbering.
  return readValue(value, [](const OdDbArcDimension& d) { return vqArcSymbolType_e(d.arcSymbolType()); });
}

// The kit refuses a value outside 0 to 2.
int vqArcLengthDimension_o::put_ArcSymbolType(vqArcSymbolType_e value)
{
  // The reverse cast relies on the same numbering as the reader's.
  return changeKind([&](OdDbArcDimension& d) { d.setArcSymbolType(OdInt16(value)); });
}

int vqArcLengthDimension_o::get_IsPartial(bool* value)
{
  // Unlike get_HasLeader, this needs the caller to set the variable beforehand if a default is
  // wanted.
  return readValue(value, [](const OdDbArcDimension& d) { return d.isPartial(); });
}

int vqArcLengthDimension_o::put_IsPartial(bool value)
{
  return changeKind([&](OdDbArcDimension& d) { d.setIsPartial(value); });
}
