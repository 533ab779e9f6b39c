#include "vqPolyFaceMesh_o.h"

vqPolyFaceMesh_o::vqPolyFaceMesh_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolyFaceMeshType);
}

vqPolyFaceMesh_o::vqPolyFaceMesh_o(vqObject* parent, OdSmartPtr<OdDbPolyFaceMesh> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolyFaceMeshType);
}
