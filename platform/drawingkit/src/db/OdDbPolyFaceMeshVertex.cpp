#include "OdDbPolyFaceMeshVertex.h"

// Shares the file's VERTEX with the other vertices; the reader tells them
// apart by their polyline and flags.
KIT_RX_DEFINE(OdDbPolyFaceMeshVertex, OdDbVertex, KIT_RX_CREATOR(OdDbPolyFaceMeshVertex))

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex() : OdDbMeshVertexBase(L"AcDbPolyFaceMeshVertex", 192) {}
