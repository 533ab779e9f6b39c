/*
 * Stores the data common to a whole 2D polyline and hands its vertices to a separate list,
 * m_vertices. m_flags holds the bits of DXF group 70 as they are in the file: 1 closed, 2 curve
 * fit, 4 spline fit, 128 continuous linetype. The spline kind needs bit 4 and m_curveType
 * together, so setPolyType changes both. The DXF and DWG readers and writers come in pairs that
 * must stay in step.
 */
#include "OdDb2dPolyline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"
#include "OdDbStub.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDb2dPolyline, OdDbCurve, KIT_RX_CREATOR(OdDb2dPolyline), L"POLYLINE", nullptr)

OdDb::Poly2dType OdDb2dPolyline::polyType() const
{
  // Bit 4 alone does not settle the type: with a curve type other than 5 or 6 the answer comes
  // from bit 2.
  if (m_flags & 4) {
    if (m_curveType == 5) return OdDb::k2dQuadSplinePoly;
    if (m_curveType == 6) return OdDb::k2dCubicSplinePoly;
  }
  return (m_flags & 2) ? OdDb::k2dFitCurvePoly : OdDb::k2dSimplePoly;
}

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type)
{
  assertWriteEnabled();
  // Both type bits and the curve type are cleared first, so no trace of the former type remains,
  // while the closed and linetype bits survive. A closed quadratic spline (flags 5) set to curve
  // fit ends with flags 3.
  m_flags &= OdInt16(~(2 | 4));
  m_curveType = 0;
  if (type == OdDb::k2dFitCurvePoly) m_flags |= 2;
  else if (type == OdDb::k2dQuadSplinePoly) { m_flags |= 4; m_curveType = 5; }
  else if (type == OdDb::k2dCubicSplinePoly) { m_flags |= 4; m_curveType = 6; }
}

void OdDb2dPolyline::makeClosed() { assertWriteEnabled(); m_flags |= 1; }
void OdDb2dPolyline::makeOpen() { assertWriteEnabled(); m_flags &= OdInt16(~1); }
void OdDb2dPolyline::setLinetypeGenerationOn() { assertWriteEnabled(); m_flags |= 128; }
void OdDb2dPolyline::setLinetypeGenerationOff() { assertWriteEnabled(); m_flags &= OdInt16(~128); }
void OdDb2dPolyline::setDefaultStartWidth(double width) { assertWriteEnabled(); m_startWidth = width; }
void OdDb2dPolyline::setDefaultEndWidth(double width) { assertWriteEnabled(); m_endWidth = width; }
void OdDb2dPolyline::setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }
void OdDb2dPolyline::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDb2dPolyline::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }
OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* pVertex) { return m_vertices.append(this, pVertex); }

OdResult OdDb2dPolyline::erase(bool eraseIt)
{
  // The base class goes first, and the vertices follow only if it agrees, so a refused erase
  // leaves polyline and vertices in the same state. With eraseIt false the same path restores
  // them.
  OdResult res = OdDbCurve::erase(eraseIt);
  if (res == eOk)
    m_vertices.eraseAll(eraseIt);
  return res;
}

OdResult OdDb2dPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The callback returns true for a group it has consumed and false for one it does not know.
  dxfInSubclass(pFiler, L"AcDb2dPolyline", [&](int code) {
    switch (code) {
    // Group 66 only announces that vertices follow; it is accepted and nothing is stored.
    case 66: break;
    // The point is a carrier for the elevation: only its z has meaning, and dxfOutFields writes x
    // and y as 0.
    case 10: m_elevation = pFiler->rdPoint3d().z; break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 40: m_startWidth = pFiler->rdDouble(); break;
    case 41: m_endWidth = pFiler->rdDouble(); break;
    case 73: m_smoothM = pFiler->rdInt16(); break;
    case 74: m_smoothN = pFiler->rdInt16(); break;
    case 75: m_curveType = pFiler->rdInt16(); break;
    default: return dxfInThicknessNormal(pFiler, code, m_thickness, m_normal);
    }
    return true;
  });
  return eOk;
}

void OdDb2dPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb2dPolyline");
  pFiler->wrInt16(66, 1);
  pFiler->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrInt16(70, m_flags);
  pFiler->wrDoubleOpt(40, m_startWidth);
  pFiler->wrDoubleOpt(41, m_endWidth);
  pFiler->wrInt16Opt(73, m_smoothM);
  pFiler->wrInt16Opt(74, m_smoothN);
  pFiler->wrInt16Opt(75, m_curveType);
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDb2dPolyline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // The values carry no tags, so their order here must equal that in dwgOutFields. They are read
  // even if the base class reported an error, whose result is still the one returned.
  rdAll(pFiler, m_normal, m_startWidth, m_endWidth, m_elevation, m_thickness, m_flags, m_curveType, m_smoothM, m_smoothN);
  return res;
}

void OdDb2dPolyline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_normal, m_startWidth, m_endWidth, m_elevation, m_thickness, m_flags, m_curveType, m_smoothM, m_smoothN);
}

OdResult OdDb2dPolyline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdDbEntity* e : m_vertices.liveEntities()) {
    if (const OdDb2dVertex* v = dynamic_cast<const OdDb2dVertex*>(e)) {
      const OdGePoint3d p = v->position();
      // The vertex's own z is ignored: all vertices lie at the polyline's elevation in the plane
      // set by its normal, and the point must be turned into world coordinates before it can join
      // the box.
      extents.addPoint(OdDbGeometry::ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal));
    }
  }
  // Without a live vertex the box stays empty, and this is reported as an error.
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
