#include "vqPolygonMesh_o.h"

vqPolygonMesh_o::vqPolygonMesh_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolygonMeshType);
}

vqPolygonMesh_o::vqPolygonMesh_o(vqObject* parent, OdSmartPtr<OdDbPolygonMesh> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolygonMeshType);
}
