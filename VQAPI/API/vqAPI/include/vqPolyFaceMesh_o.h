#pragma once
// vqPolyFaceMesh_o: a poly-face mesh of a document (vqPolyFaceMeshType), over
// the kit's OdDbPolyFaceMesh, or over a temporary one of no drawing; the
// common entity members are the entity layer's.
//
// Vertex and face indexes count from 0 over the mesh's points and its face
// records, each in the kit's order, erased ones left out; corners of a face
// count the points from 1, as the kit's face record holds them (signed
// 16-bit; 0 is no corner, a negative number hides the edge). Points are
// appended only while the mesh has no face. Every change, a point moved
// included, is refused on a locked layer and for an erased mesh.
#include "vqEntityImpl.h"
#include "vqSubEntityIndex.h"
#include <OdDbPolyFaceMesh.h>
#include <vqPolyFaceMesh_d.h>

class vqPolyFaceMesh_o : public vqEntityImpl<vqPolyFaceMesh, vqPolyFaceMesh_d, OdDbPolyFaceMesh>
{
public:
  vqPolyFaceMesh_o(vqObject* parent, OdDbObjectId const& id);
  vqPolyFaceMesh_o(vqObject* parent, OdSmartPtr<OdDbPolyFaceMesh> const& entity);

  int GetVerticesCount(long* count) override;
  int GetFacesCount(long* count) override;
  // 0 for a negative index or one not below the count; otherwise 1, with
  // success telling whether the point was found.
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* success) override;
  int GetFace(long index, long* corner1, long* corner2, long* corner3, long* corner4, bool* success) override;
  int AddVertex(double x, double y, double z, vqPolyFaceMeshEditResult_e* result) override;
  // A corner whose absolute value exceeds the number of points is refused
  // (InvalidMeshVertexIndex, nothing appended), as are faces whose first
  // three corners are not all given.
  int AddFace(long corner1, long corner2, long corner3, long corner4, vqPolyFaceMeshEditResult_e* result) override;

private:
  OdDbPolyFaceMeshPtr mesh();
  // The ids of the mesh's points and of its face records.
  std::vector<OdDbObjectId> const& points(OdDbPolyFaceMesh const& mesh);
  std::vector<OdDbObjectId> const& faces(OdDbPolyFaceMesh const& mesh);

  vqSubEntityIndex m_points, m_faces;
};
