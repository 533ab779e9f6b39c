/*
 * Stores a line without ends as a base point and a direction, and carries both through the DXF and
 * DWG filers. Reading and writing must handle the two values in the same order, after the base
 * class's data.
 */
#include "OdDbXline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbXline, OdDbCurve, KIT_RX_CREATOR(OdDbXline), L"XLINE", nullptr)

void OdDbXline::setBasePoint(const OdGePoint3d& point) { assertWriteEnabled(); m_base = point; }
// Kept as a unit vector, as the file holds it; a zero vector stays and
// gives the line no geometry.
void OdDbXline::setUnitDir(const OdGeVector3d& direction)
{
  assertWriteEnabled();
  const double len = direction.length();
  m_dir = len > 0 ? direction * (1.0 / len) : direction;
}

OdResult OdDbXline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInBaseAndDirection(pFiler, L"AcDbXline", m_base, m_dir);
  return eOk;
}

void OdDbXline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  dxfOutBaseAndDirection(pFiler, L"AcDbXline", m_base, m_dir);
}

OdResult OdDbXline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // Read whatever the base class returned; its result is still what the caller gets.
  rdAll(pFiler, m_base, m_dir);
  return res;
}

void OdDbXline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_base, m_dir);
}

OdResult OdDbXline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // A line without ends fits no finite box, so the caller gets a freshly constructed extents
  // object, not an older box, along with the error.
  extents = OdGeExtents3d();
  return eInvalidExtents;
}
