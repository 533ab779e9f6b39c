#pragma once
// vqPolygonMesh_o: a polygon mesh of a document (vqPolygonMeshType), over the
// kit's OdDbPolygonMesh, or over a temporary one of no drawing: closure and
// surface density in M and N, the surface type (None 0, Quadratic 1, Cubic
// 2, Bezier 3 for the kit's 0, 5, 6, 8) and the M × N grid's vertices by
// index, the fitted points the kit adds never counted. Every change, a
// vertex moved included, is refused on a locked layer and for an erased
// mesh; the common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include "vqSubEntityIndex.h"
#include <OdDbPolygonMesh.h>
#include <vqPolygonMesh_d.h>

class vqPolygonMesh_o : public vqEntityImpl<vqPolygonMesh, vqPolygonMesh_d, OdDbPolygonMesh>
{
public:
  vqPolygonMesh_o(vqObject* parent, OdDbObjectId const& id);
  vqPolygonMesh_o(vqObject* parent, OdSmartPtr<OdDbPolygonMesh> const& entity);

  int get_MClosed(bool* closed) override;
  int put_MClosed(bool closed) override;
  int get_NClosed(bool* closed) override;
  int put_NClosed(bool closed) override;
  int get_MDensity(long* density) override;
  int put_MDensity(long density) override;
  int get_NDensity(long* density) override;
  int put_NDensity(long density) override;
  int get_FitSmooth(vqPolygonMeshFitSmooth_e* type) override;
  // 1 when the kit took the type, 0 for a refusal or a value outside the
  // enumeration.
  int put_FitSmooth(vqPolygonMeshFitSmooth_e type) override;
  int GetVerticesCount(long* count) override;
  // 1 when the index names a grid vertex (success true), else 0.
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* success) override;
  int GetMVertexCount(long* count) override;
  int GetNVertexCount(long* count) override;

private:
  OdDbPolygonMeshPtr mesh();
  template <class Change>
  int changeMesh(Change&& apply);
  int readShort(long* out, OdInt16 (OdDbPolygonMesh::*get)() const);
  // The index-th grid point for read (fitted points left out); null when
  // there is none.
  OdDbPolygonMeshVertexPtr gridPoint(OdDbPolygonMesh const& mesh, long index);

  vqSubEntityIndex m_grid;
};
