/*
 * Exposes the two chord points and the leader length of a diametric dimension. Each accessor hands
 * a small lambda to a helper of the base: readPoint and readValue take one that reads from a const
 * kit dimension, changeKind one that writes.
 */
#include "vqDiameterDimension_o.h"

vqDiameterDimension_o::vqDiameterDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqDiameterDimensionType);
}

// Starts from a dimension object at hand instead of an id; the pointer is turned into the general
// object pointer the base takes.
vqDiameterDimension_o::vqDiameterDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqDiameterDimensionType);
}

int vqDiameterDimension_o::GetDefiningPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbDiametricDimension& d) { return d.chordPoint(); });
}

// Passes on this chord point only; the far one has its own setter.
int vqDiameterDimension_o::SetDefiningPoint(double x, double y, double z)
{
  return changeKind([&](OdDbDiametricDimension& d) { d.setChordPoint(OdGePoint3d(x, y, z)); });
}

int vqDiameterDimension_o::GetFarDefiningPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbDiametricDimension& d) { return d.farChordPoint(); });
}

int vqDiameterDimension_o::SetFarDefiningPoint(double x, double y, double z)
{
  return changeKind([&](OdDbDiametricDimension& d) { d.setFarChordPoint(OdGePoint3d(x, y, z)); });
}

int vqDiameterDimension_o::get_LeaderLength(double* value)
{
  return readValue(value, [](const OdDbDiametricDimension& d) { return d.leaderLength(); });
}

int vqDiameterDimension_o::put_LeaderLength(double value)
{
  return changeKind([&](OdDbDiametricDimension& d) { d.setLeaderLength(value); });
}
