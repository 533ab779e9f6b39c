#pragma once
// vqPolygonMesh_o: a polygon mesh of a document (vqPolygonMeshType), over the kit's OdDbPolygonMesh, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbPolygonMesh.h>
#include <vqPolygonMesh_d.h>

class vqPolygonMesh_o : public vqEntityImpl<vqPolygonMesh, vqPolygonMesh_d, OdDbPolygonMesh>
{
public:
  vqPolygonMesh_o(vqObject* parent, OdDbObjectId const& id);
  vqPolygonMesh_o(vqObject* parent, OdSmartPtr<OdDbPolygonMesh> const& entity);
};
