/*
 * Gives the API access to the defining points and the jog angle of a jogged radius dimension. Each
 * getter passes readPoint or readValue a lambda that reads one property, and each setter passes
 * changeKind one that writes it. The methods return the helper's int result unchanged.
 */
#include "vqJoggedDimension_o.h"

vqJoggedDimension_o::vqJoggedDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqJoggedDimensionType);
}

// Accepts any OdDbDimension; its class is not tested here, though the lambdas below work on
// OdDbRadialDimensionLarge.
vqJoggedDimension_o::vqJoggedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqJoggedDimensionType);
}

int vqJoggedDimension_o::GetChordPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRadialDimensionLarge& d) { return d.chordPoint(); });
}

int vqJoggedDimension_o::SetChordPoint(double x, double y, double z)
{
  // The lambda captures the coordinates by reference, so it is valid only while this call runs.
  return changeKind([&](OdDbRadialDimensionLarge& d) { d.setChordPoint(OdGePoint3d(x, y, z)); });
}

int vqJoggedDimension_o::GetCenterPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRadialDimensionLarge& d) { return d.center(); });
}

int vqJoggedDimension_o::SetCenterPoint(double x, double y, double z)
{
  return changeKind([&](OdDbRadialDimensionLarge& d) { d.setCenter(OdGePoint3d(x, y, z)); });
}

int vqJoggedDimension_o::GetOverrideCenterPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRadialDimensionLarge& d) { return d.overrideCenter(); });
}

int vqJoggedDimension_o::SetOverrideCenterPoint(double x, double y, double z)
{
  // Writes the override centre alone; the true centre and the jog point have their own setters.
  return changeKind([&](OdDbRadialDimensionLarge& d) { d.setOverrideCenter(OdGePoint3d(x, y, z)); });
}

int vqJoggedDimension_o::GetJogPoint(double* x, double* y, double* z)
{
  return readPoint(x, y, z, [](const OdDbRadialDimensionLarge& d) { return d.jogPoint(); });
}

int vqJoggedDimension_o::SetJogPoint(double x, double y, double z)
{
  return changeKind([&](OdDbRadialDimensionLarge& d) { d.setJogPoint(OdGePoint3d(x, y, z)); });
}

int vqJoggedDimension_o::get_JogAngle(double* value)
{
  // The angle is handed over as the kit stores it, without conversion.
  return readValue(value, [](const OdDbRadialDimensionLarge& d) { return d.jogAngle(); });
}

int vqJoggedDimension_o::put_JogAngle(double value)
{
  return changeKind([&](OdDbRadialDimensionLarge& d) { d.setJogAngle(value); });
}
