/*
 * Keeps a face as four corner points and a mask of hidden edges, and files both as DXF groups and
 * in binary form. Corner access and corner filing go through helpers shared with other classes,
 * while the edge mask is handled here. The binary reader and writer must list the same fields in
 * the same order.
 */
#include "OdDbFace.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbFace, OdDbEntity, KIT_RX_CREATOR(OdDbFace), L"3DFACE", nullptr)

OdResult OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const { return cornerAt(m_points, index, point); }
OdResult OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point) { return setCornerAt(this, m_points, index, point); }

// A set bit hides an edge, so a mask of 5 (bits 0 and 2) hides edges 0 and 2 and leaves 1 and 3
// visible. An index above 3 answers false.
bool OdDbFace::isEdgeVisibleAt(OdUInt16 index) const { return index < 4 && (m_invisibleEdges & (1 << index)) == 0; }
// An index above 3 is ignored before the object is asked for write access.
void OdDbFace::makeEdgeVisibleAt(OdUInt16 index) { if (index < 4) { assertWriteEnabled(); m_invisibleEdges &= OdInt16(~(1 << index)); } }
void OdDbFace::makeEdgeInvisibleAt(OdUInt16 index) { if (index < 4) { assertWriteEnabled(); m_invisibleEdges |= OdInt16(1 << index); } }

OdResult OdDbFace::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  OdDbCornerReader corners(m_points);
  // The mask is taken here and the other codes go to the corner reader, whose answer tells whether
  // it knew the code.
  const bool complete = dxfInSubclass(pFiler, L"AcDbFace", [&](int code) {
    if (code == 70)
      m_invisibleEdges = pFiler->rdInt16();
    else
      return corners.item(pFiler, code);
    return true;
  });
  if (complete)
    corners.finish();
  return eOk;
}

void OdDbFace::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFace");
  dxfOutCorners(pFiler, m_points);
  pFiler->wrInt16Opt(70, m_invisibleEdges, 0);
}

OdResult OdDbFace::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_invisibleEdges);
  return res;
}

void OdDbFace::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_invisibleEdges);
}

OdResult OdDbFace::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Starting from a fresh box drops whatever the caller passed in.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points)
    extents.addPoint(p);
  return eOk;
}
