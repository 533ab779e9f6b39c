#include "OdDbArc.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbArc, OdDbCurve, KIT_RX_CREATOR(OdDbArc), L"ARC", nullptr)

void OdDbArc::setCenter(const OdGePoint3d& center) { assertWriteEnabled(); m_center = center; }
void OdDbArc::setRadius(double radius)
{
  if (!(radius > 0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_radius = radius;
}
void OdDbArc::setStartAngle(double angle) { assertWriteEnabled(); m_startAngle = angle; }
void OdDbArc::setEndAngle(double angle) { assertWriteEnabled(); m_endAngle = angle; }
void OdDbArc::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbArc::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbArc::getStartPoint(OdGePoint3d& point) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  point = m_center + x * (m_radius * std::cos(m_startAngle)) + y * (m_radius * std::sin(m_startAngle));
  return eOk;
}

OdResult OdDbArc::getEndPoint(OdGePoint3d& point) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  point = m_center + x * (m_radius * std::cos(m_endAngle)) + y * (m_radius * std::sin(m_endAngle));
  return eOk;
}

OdResult OdDbArc::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The circle's part comes first, then the arc's own.
  for (int part = 0; part < 2; ++part) {
    pFiler->atSubclassData(part == 0 ? L"AcDbCircle" : L"AcDbArc");
    while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
      switch (pFiler->nextItem()) {
      case 10: m_center = pFiler->rdPoint3d(); break;
      case 40: m_radius = pFiler->rdDouble(); break;
      case 39: m_thickness = pFiler->rdDouble(); break;
      case 210: m_normal = pFiler->rdVector3d(); break;
      case 50: m_startAngle = pFiler->rdAngle(); break;
      case 51: m_endAngle = pFiler->rdAngle(); break;
      default:
        if (!pFiler->keepItem())
          return eOk;
      }
    }
  }
  return eOk;
}

void OdDbArc::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbCircle");
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrDouble(40, m_radius);
  pFiler->wrVector3dOpt(210, m_normal);
  pFiler->wrSubclassMarker(L"AcDbArc");
  pFiler->wrAngle(50, m_startAngle);
  pFiler->wrAngle(51, m_endAngle);
}

OdResult OdDbArc::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_center, m_normal, m_radius, m_startAngle, m_endAngle, m_thickness);
  return res;
}

void OdDbArc::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_normal, m_radius, m_startAngle, m_endAngle, m_thickness);
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  // The centre of a file's arc is in the arc's own plane coordinates.
  const OdGePoint3d c = OdDbGeometry::ocsToWcs(m_center, m_normal);
  extents = OdGeExtents3d();
  OdDbGeometry::addArcExtents(extents, c, x * m_radius, y * m_radius, m_startAngle, m_endAngle);
  return eOk;
}
