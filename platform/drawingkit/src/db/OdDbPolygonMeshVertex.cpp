#include "OdDbPolygonMeshVertex.h"

// Shares the file's VERTEX with the other vertices; the reader tells them
// apart by their polyline and flags.
KIT_RX_DEFINE(OdDbPolygonMeshVertex, OdDbVertex, KIT_RX_CREATOR(OdDbPolygonMeshVertex))

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex() : OdDbMeshVertexBase(L"AcDbPolygonMeshVertex", 64) {}

int OdDbPolygonMeshVertex::vertexType() const
{
  if (m_flags & 16) return 1;
  if (m_flags & 8) return 2;
  return 0;
}

void OdDbPolygonMeshVertex::setVertexType(int type)
{
  assertWriteEnabled();
  m_flags = OdInt16((m_flags & ~24) | (type == 1 ? 16 : type == 2 ? 8 : 0));
}
