/*
 * Holds a ray as a base point and a direction, and files both as a pair in DXF and DWG. The
 * setters check write access, and the base class's fields go before the ray's own.
 */
#include "OdDbRay.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbRay, OdDbCurve, KIT_RX_CREATOR(OdDbRay), L"RAY", nullptr)

void OdDbRay::setBasePoint(const OdGePoint3d& point) { assertWriteEnabled(); m_base = point; }
// Kept as a unit vector, as the file holds it; a zero vector stays and
// gives the ray no geometry.
void OdDbRay::setUnitDir(const OdGeVector3d& direction)
{
  assertWriteEnabled();
  // A direction of (3, 0, 4) has length 5 and is kept as (0.6, 0, 0.8). The test avoids dividing
  // by zero.
  const double len = direction.length();
  m_dir = len > 0 ? direction * (1.0 / len) : direction;
}

OdResult OdDbRay::getStartPoint(OdGePoint3d& point) const
{
  point = m_base;
  return eOk;
}

OdResult OdDbRay::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInBaseAndDirection(pFiler, L"AcDbRay", m_base, m_dir);
  return eOk;
}

void OdDbRay::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  dxfOutBaseAndDirection(pFiler, L"AcDbRay", m_base, m_dir);
}

OdResult OdDbRay::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_base, m_dir);
  return res;
}

void OdDbRay::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_base, m_dir);
}

OdResult OdDbRay::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // A ray runs on without end, so no box can hold it; callers get an empty one and the error.
  extents = OdGeExtents3d();
  return eInvalidExtents;
}
