#pragma once
// vqPolyFaceMesh_o: a poly-face mesh of a document (vqPolyFaceMeshType), over the kit's OdDbPolyFaceMesh, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbPolyFaceMesh.h>
#include <vqPolyFaceMesh_d.h>

class vqPolyFaceMesh_o : public vqEntityImpl<vqPolyFaceMesh, vqPolyFaceMesh_d, OdDbPolyFaceMesh>
{
public:
  vqPolyFaceMesh_o(vqObject* parent, OdDbObjectId const& id);
  vqPolyFaceMesh_o(vqObject* parent, OdSmartPtr<OdDbPolyFaceMesh> const& entity);
};
