/*
 * Files four corner points with a shared thickness and normal, and computes their bounding box.
 * Each filing method runs the OdDbEntity part first. The corners are kept in the plane's own
 * coordinates and are turned into world coordinates when the box is built.
 */
#include "OdDbCornerEntity.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"

using namespace OdDbFiling;

OdResult OdDbCornerEntity::getPointAt(OdUInt16 index, OdGePoint3d& point) const { return cornerAt(m_points, index, point); }
OdResult OdDbCornerEntity::setPointAt(OdUInt16 index, const OdGePoint3d& point) { return setCornerAt(this, m_points, index, point); }

void OdDbCornerEntity::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbCornerEntity::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbCornerEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  OdDbCornerReader corners(m_points);
  // Each code is offered to the corner reader first and to thickness and normal only if it
  // declines.
  const bool complete = dxfInSubclass(pFiler, L"AcDbTrace", [&](int code) {
    return corners.item(pFiler, code) || dxfInThicknessNormal(pFiler, code, m_thickness, m_normal);
  });
  // The corners are finished only after the subclass was read completely; finish is skipped
  // otherwise.
  if (complete)
    corners.finish();
  return eOk;
}

void OdDbCornerEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTrace");
  dxfOutCorners(pFiler, m_points);
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDbCornerEntity::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // Same order as dwgOutFields: four corners, normal, thickness. Change both together.
  rdAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_normal, m_thickness);
  return res;
}

void OdDbCornerEntity::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_normal, m_thickness);
}

OdResult OdDbCornerEntity::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points)
    extents.addPoint(OdDbGeometry::ocsToWcs(p, m_normal));
  return eOk;
}
