#pragma once
// A point of a polygon mesh (a VERTEX with flag 64); smoothed meshes add
// control and fitted points.
#include "OdDbMeshVertexBase.h"

class ODKIT_API OdDbPolygonMeshVertex : public OdDbMeshVertexBase {
  KIT_RX_DECLARE(OdDbPolygonMeshVertex)
public:
  OdDbPolygonMeshVertex();
  // 0 a simple vertex, 1 a control point, 2 a fitted point.
  int vertexType() const;
  // Kit-internal: 0 simple, 1 control point, 2 fitted point.
  void setVertexType(int type);
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
