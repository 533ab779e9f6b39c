/*
 * Stores the flags and curve type of a 3D polyline and leaves the vertices to m_vertices. It keeps
 * no elevation, normal or widths, since each vertex has a full 3D position. Bit 8 of the flags
 * marks the polyline as 3D in DXF; setPolyType sets it and dxfOutFields adds it again.
 */
#include "OdDb3dPolyline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbStub.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDb3dPolyline, OdDbCurve, KIT_RX_CREATOR(OdDb3dPolyline))

OdDb::Poly3dType OdDb3dPolyline::polyType() const
{
  // A spline type needs both bit 4 and a known curve type; any other combination counts as simple.
  if (m_flags & 4) {
    if (m_curveType == 5) return OdDb::k3dQuadSplinePoly;
    if (m_curveType == 6) return OdDb::k3dCubicSplinePoly;
  }
  return OdDb::k3dSimplePoly;
}

void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type)
{
  assertWriteEnabled();
  // Drops the spline bit, keeps the rest and makes sure of the 3D bit: a closed simple polyline
  // with flags 1 becomes 9, and 13 once it is made a cubic spline.
  m_flags = OdInt16((m_flags & ~4) | 8);
  m_curveType = 0;
  if (type == OdDb::k3dQuadSplinePoly) { m_flags |= 4; m_curveType = 5; }
  else if (type == OdDb::k3dCubicSplinePoly) { m_flags |= 4; m_curveType = 6; }
}

void OdDb3dPolyline::makeClosed() { assertWriteEnabled(); m_flags |= 1; }
void OdDb3dPolyline::makeOpen() { assertWriteEnabled(); m_flags &= OdInt16(~1); }
OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* pVertex) { return m_vertices.append(this, pVertex); }

OdResult OdDb3dPolyline::erase(bool eraseIt)
{
  // Vertices are erased or restored only after the base class has accepted the change, so the two
  // never part.
  OdResult res = OdDbCurve::erase(eraseIt);
  if (res == eOk)
    m_vertices.eraseAll(eraseIt);
  return res;
}

OdResult OdDb3dPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDb3dPolyline", [&](int code) {
    switch (code) {
    case 66: break;
    // The point carries nothing this class keeps, but its value must still be read off the filer
    // and the group reported as handled.
    case 10: pFiler->rdPoint3d(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 75: m_curveType = pFiler->rdInt16(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDb3dPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb3dPolyline");
  pFiler->wrInt16(66, 1);
  pFiler->wrPoint3d(10, OdGePoint3d());
  // Bit 8 is forced on because DXF uses the same POLYLINE entity for several kinds; without it a
  // reader would take this one for 2D.
  pFiler->wrInt16(70, OdInt16(m_flags | 8));
  pFiler->wrInt16Opt(75, m_curveType);
}

OdResult OdDb3dPolyline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // The order must match dwgOutFields, as the values have no tags.
  rdAll(pFiler, m_flags, m_curveType);
  return res;
}

void OdDb3dPolyline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_flags, m_curveType);
}

OdResult OdDb3dPolyline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdDbEntity* e : m_vertices.liveEntities())
    if (const OdDb3dPolylineVertex* v = dynamic_cast<const OdDb3dPolylineVertex*>(e))
      extents.addPoint(v->position());
  // Positions are already in world coordinates, so no conversion comes before this; a polyline
  // with no live vertices gives eInvalidExtents.
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
