/*
 * Stores one vertex of a 3D polyline as a position and a set of flags, and moves both through DXF
 * and DWG. The flags follow DXF group 70: 8 for a spline fit point, 16 for a control point and 32
 * for a vertex of a 3D polyline.
 */
#include "OdDb3dPolylineVertex.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

// Shares the file's VERTEX with 2D vertices; the reader tells them apart by
// their polyline.
KIT_RX_DEFINE(OdDb3dPolylineVertex, OdDbVertex, KIT_RX_CREATOR(OdDb3dPolylineVertex))

OdDb::Vertex3dType OdDb3dPolylineVertex::vertexType() const
{
  // The control bit is tested first and wins if both type bits are set.
  if (m_flags & 16) return OdDb::k3dControlVertex;
  if (m_flags & 8) return OdDb::k3dFitVertex;
  return OdDb::k3dSimpleVertex;
}

void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type)
{
  assertWriteEnabled();
  // Clears the old type and sets the 3D bit in one step: a fit vertex with flags 40 becomes 32,
  // and then 48 when it is made a control vertex.
  m_flags = OdInt16((m_flags & ~(8 | 16)) | 32);
  if (type == OdDb::k3dControlVertex) m_flags |= 16;
  else if (type == OdDb::k3dFitVertex) m_flags |= 8;
}

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }

OdResult OdDb3dPolylineVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The general vertex marker stands before the specific one in the file and must be passed first.
  pFiler->atSubclassData(L"AcDbVertex");
  dxfInSubclass(pFiler, L"AcDb3dPolylineVertex", [&](int code) {
    switch (code) {
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDb3dPolylineVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbVertex");
  pFiler->wrSubclassMarker(L"AcDb3dPolylineVertex");
  pFiler->wrPoint3d(10, m_position);
  // Bit 32 is added on output even if the member lacks it, since it is what tells a 3D vertex from
  // a 2D one under the shared VERTEX name.
  pFiler->wrInt16(70, OdInt16(m_flags | 32));
}

OdResult OdDb3dPolylineVertex::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbVertex::dwgInFields(pFiler);
  // Position first, then flags, exactly as dwgOutFields writes them.
  rdAll(pFiler, m_position, m_flags);
  return res;
}

void OdDb3dPolylineVertex::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbVertex::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_flags);
}
