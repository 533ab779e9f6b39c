#include "OdDbFace.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbFace, OdDbEntity, KIT_RX_CREATOR(OdDbFace), L"3DFACE", nullptr)

OdResult OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const
{
  if (index > 3)
    return eInvalidIndex;
  point = m_points[index];
  return eOk;
}

OdResult OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
  if (index > 3)
    return eInvalidIndex;
  assertWriteEnabled();
  m_points[index] = point;
  return eOk;
}

bool OdDbFace::isEdgeVisibleAt(OdUInt16 index) const { return index < 4 && (m_invisibleEdges & (1 << index)) == 0; }
void OdDbFace::makeEdgeVisibleAt(OdUInt16 index) { if (index < 4) { assertWriteEnabled(); m_invisibleEdges &= OdInt16(~(1 << index)); } }
void OdDbFace::makeEdgeInvisibleAt(OdUInt16 index) { if (index < 4) { assertWriteEnabled(); m_invisibleEdges |= OdInt16(1 << index); } }

OdResult OdDbFace::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbFace");
  bool fourth = false;
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    const int code = pFiler->nextItem();
    switch (code) {
    case 10: case 11: case 12: case 13:
      m_points[code - 10] = pFiler->rdPoint3d();
      fourth = fourth || code == 13;
      break;
    case 70: m_invisibleEdges = pFiler->rdInt16(); break;
    default:
      if (!pFiler->keepItem())
        return eOk;
    }
  }
  if (!fourth)
    m_points[3] = m_points[2];
  return eOk;
}

void OdDbFace::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFace");
  for (int i = 0; i < 4; ++i)
    pFiler->wrPoint3d(10 + i, m_points[i]);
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

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points)
    extents.addPoint(p);
  return eOk;
}
