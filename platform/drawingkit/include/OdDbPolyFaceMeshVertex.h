#pragma once
// A point of a polyface mesh (a VERTEX with flags 64 and 128).
#include "OdDbMeshVertexBase.h"

class ODKIT_API OdDbPolyFaceMeshVertex : public OdDbMeshVertexBase {
  KIT_RX_DECLARE(OdDbPolyFaceMeshVertex)
public:
  OdDbPolyFaceMeshVertex();
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;
