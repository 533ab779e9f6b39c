/*
 * Stores a circular arc by centre, radius, two angles, thickness and normal, and files it as DXF
 * and DWG. The centre is kept in the coordinates of the arc's own plane, so the end points and the
 * extents first convert it to world coordinates and derive x and y axes from the normal. These
 * results are computed from the members at each call, so there is nothing to refresh after a
 * setter.
 */
#include "OdDbArc.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbArc, OdDbCurve, KIT_RX_CREATOR(OdDbArc), L"ARC", nullptr)

void OdDbArc::setCenter(const OdGePoint3d& center) { assertWriteEnabled(); m_center = center; }
void OdDbArc::setRadius(double radius)
{
  // Checked ahead of the assignment, so a radius that checkRadius throws on leaves the arc
  // unchanged.
  checkRadius(radius);
  assertWriteEnabled();
  m_radius = radius;
}
void OdDbArc::setStartAngle(double angle) { assertWriteEnabled(); m_startAngle = angle; }
void OdDbArc::setEndAngle(double angle) { assertWriteEnabled(); m_endAngle = angle; }
void OdDbArc::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbArc::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbArc::getStartPoint(OdGePoint3d& point) const
{
  // The angle is measured in radians from x towards y. With the axes along world X and Y, centre
  // at the origin, radius 2 and start angle pi/2, the terms are x * 0 and y * 2, giving (0, 2, 0).
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  point = OdDbGeometry::ocsToWcs(m_center, m_normal) + x * (m_radius * std::cos(m_startAngle)) + y * (m_radius * std::sin(m_startAngle));
  return eOk;
}

OdResult OdDbArc::getEndPoint(OdGePoint3d& point) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  point = OdDbGeometry::ocsToWcs(m_center, m_normal) + x * (m_radius * std::cos(m_endAngle)) + y * (m_radius * std::sin(m_endAngle));
  return eOk;
}

OdResult OdDbArc::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The circle's part comes first, then the arc's own.
  auto item = [&](int code) {
    // One reader serves both subclasses, so an angle is also accepted in the circle part and a
    // circle item in the arc part.
    if (code == 50)
      m_startAngle = pFiler->rdAngle();
    else if (code == 51)
      m_endAngle = pFiler->rdAngle();
    else
      return dxfInCircleItem(pFiler, code, m_center, m_radius, m_thickness, m_normal);
    return true;
  };
  // A false answer means an item was handed back to the filer, in which case the arc part is not
  // tried.
  if (dxfInSubclass(pFiler, L"AcDbCircle", item))
    dxfInSubclass(pFiler, L"AcDbArc", item);
  return eOk;
}

void OdDbArc::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  dxfOutCircle(pFiler, m_center, m_radius, m_thickness, m_normal);
  pFiler->wrSubclassMarker(L"AcDbArc");
  pFiler->wrAngle(50, m_startAngle);
  pFiler->wrAngle(51, m_endAngle);
}

OdResult OdDbArc::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // The order has to match dwgOutFields, since the values are identified by position.
  rdAll(pFiler, m_center, m_normal, m_radius, m_startAngle, m_endAngle, m_thickness);
  return res;
}

void OdDbArc::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_normal, m_radius, m_startAngle, m_endAngle, m_thickness);
}

OdResult OdDbArc::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  // The centre of a file's arc is in the arc's own plane coordinates.
  const OdGePoint3d c = OdDbGeometry::ocsToWcs(m_center, m_normal);
  // Starts from a fresh box so that whatever the caller passed in does not widen the result.
  extents = OdGeExtents3d();
  OdDbGeometry::addArcExtents(extents, c, x * m_radius, y * m_radius, m_startAngle, m_endAngle);
  return eOk;
}
