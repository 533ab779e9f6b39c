/*
 * Reads and edits the vertices and faces of a polyface mesh by index. Both kinds share one
 * sub-entity sequence, so an index means something only after the sequence is filtered by class.
 * Reads on a mesh in a database go through the id lists of points() and faces(), while a mesh
 * without one is walked by nthOf(). Edits run inside change(), and all vertices have to be added
 * before the first face.
 */
#include "vqPolyFaceMesh_o.h"
#include <OdDbObjectIterator.h>
#include <cstdlib>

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

OdDbPolyFaceMeshPtr vqPolyFaceMesh_o::mesh()
{
  if (IsKitObjectGone())
    return OdDbPolyFaceMeshPtr();
  return OdDbPolyFaceMesh::cast(GetObjectPtr(false, true).get());
}

namespace {

// The index-th sub-entity of class T in the mesh's order (erased ones left
// out), opened as asked; null when there is none.
template <class T>
OdSmartPtr<T> nthOf(const OdDbPolyFaceMesh& mesh, long index, OdDb::OpenMode mode)
{
  long seen = 0;
  for (OdDbObjectIteratorPtr it = mesh.vertexIterator(); !it->done(); it->step()) {
    // Read mode accepts erased sub-entities as well, write mode does not.
    OdSmartPtr<T> sub = T::cast(it->entity(mode, mode == OdDb::kForRead).get());
    if (sub.isNull())
      continue;
    // Only matches of T are counted. For the sequence V0, V1, F0, F1 and index 1, a search for
    // face records passes over both vertices, counts F0 as 0 and returns F1.
    if (seen++ == index)
      return sub;
  }
  return OdSmartPtr<T>();
}

} // namespace

std::vector<OdDbObjectId> const& vqPolyFaceMesh_o::points(OdDbPolyFaceMesh const& mesh)
{
  // Vertices and faces come from the same iterator; the class test is what separates this list
  // from the one in faces().
  return m_points.of(mesh, [&mesh] { return mesh.vertexIterator(); },
                     [](OdDbEntity const& e) { return e.isKindOf(OdDbPolyFaceMeshVertex::desc()); });
}

std::vector<OdDbObjectId> const& vqPolyFaceMesh_o::faces(OdDbPolyFaceMesh const& mesh)
{
  return m_faces.of(mesh, [&mesh] { return mesh.vertexIterator(); }, [](OdDbEntity const& e) { return e.isKindOf(OdDbFaceRecord::desc()); });
}

int vqPolyFaceMesh_o::GetVerticesCount(long* count)
{
  if (!count)
    return 0;
  try {
    OdDbPolyFaceMeshPtr m = mesh();
    if (m.isNull())
      return 0;
    *count = m->numVertices();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyFaceMesh_o::GetFacesCount(long* count)
{
  if (!count)
    return 0;
  try {
    OdDbPolyFaceMeshPtr m = mesh();
    if (m.isNull())
      return 0;
    *count = m->numFaces();
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyFaceMesh_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!x || !y || !z || !success || index < 0)
    return 0;
  *x = *y = *z = 0;
  *success = false;
  try {
    OdDbPolyFaceMeshPtr m = mesh();
    if (m.isNull())
      return 0;
    OdDbPolyFaceMeshVertexPtr v;
    // Sub-entities have ids to look up only when the mesh is in a database; otherwise the sequence
    // is walked on each call.
    if (m->database()) {
      std::vector<OdDbObjectId> const& ids = points(*m);
      if (index >= long(ids.size()))
        return 0;
      v = OdDbPolyFaceMeshVertex::cast(ids[size_t(index)].openObject(OdDb::kForRead, true).get());
    } else {
      if (index >= m->numVertices())
        return 0;
      v = nthOf<OdDbPolyFaceMeshVertex>(*m, index, OdDb::kForRead);
    }
    if (!v.isNull()) {
      const OdGePoint3d at = v->position();
      *x = at.x;
      *y = at.y;
      *z = at.z;
      *success = true;
    }
    // Reached with a valid index even if the vertex did not open: the call then returns 1 with
    // *success false and zero coordinates, so callers need to look at both.
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyFaceMesh_o::SetVertexCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success || index < 0)
    return 0;
  *success = false;
  if (IsKitObjectGone())
    return 0;
  // Tells a valid index apart from a vertex that would not open. An index past the end gives 0,
  // while a valid index whose vertex is null gives 1 with *success still false.
  bool inRange = false;
  const int changed = change([&](OdDbEntity* e) {
    OdDbPolyFaceMesh* m = static_cast<OdDbPolyFaceMesh*>(e);
    if (index >= m->numVertices())
      return false;
    inRange = true;
    OdDbPolyFaceMeshVertexPtr v = nthOf<OdDbPolyFaceMeshVertex>(*m, index, OdDb::kForWrite);
    if (!v.isNull()) {
      v->setPosition(OdGePoint3d(x, y, z));
      *success = true;
    }
    return true;
  });
  return changed && inRange ? 1 : 0;
}

int vqPolyFaceMesh_o::GetFace(long index, long* corner1, long* corner2, long* corner3, long* corner4, bool* success)
{
  // Gathers the four outputs so that they can be cleared and filled by corner number.
  long* corners[4] = {corner1, corner2, corner3, corner4};
  if (!corner1 || !corner2 || !corner3 || !corner4 || !success || index < 0)
    return 0;
  for (long* c : corners)
    *c = 0;
  *success = false;
  try {
    OdDbPolyFaceMeshPtr m = mesh();
    if (m.isNull())
      return 0;
    OdDbFaceRecordPtr f;
    if (m->database()) {
      std::vector<OdDbObjectId> const& ids = faces(*m);
      if (index >= long(ids.size()))
        return 0;
      f = OdDbFaceRecord::cast(ids[size_t(index)].openObject(OdDb::kForRead, true).get());
    } else {
      if (index >= m->numFaces())
        return 0;
      f = nthOf<OdDbFaceRecord>(*m, index, OdDb::kForRead);
    }
    if (!f.isNull()) {
      // Corner numbers count vertices from 1, while GetVertexCoordinate counts from 0, so corner 3
      // is the vertex at index 2. A negative number marks an invisible edge, and 0 as the fourth
      // corner makes a triangle.
      for (OdUInt16 i = 0; i < 4; ++i) {
        OdInt16 corner = 0;
        // A corner that cannot be read ends the call with 0 and *success false, though corners
        // before it may already be written.
        if (f->getVertexAt(i, corner) != eOk)
          return 0;
        *corners[i] = corner;
      }
      *success = true;
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyFaceMesh_o::AddVertex(double x, double y, double z, vqPolyFaceMeshEditResult_e* result)
{
  if (!result)
    return 0;
  *result = vqPolyFaceMeshEditResult_OK;
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    OdDbPolyFaceMesh* m = static_cast<OdDbPolyFaceMesh*>(e);
    // Vertex records precede face records in the mesh, so once a face exists no further vertex is
    // taken.
    if (m->numFaces() > 0) {
      *result = vqPolyFaceMeshEditResult_VertexAfterFace;
      // The refusal is reported through *result; the lambda still returns true, so the return
      // value alone does not show that nothing was added.
      return true;
    }
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(OdGePoint3d(x, y, z));
    m->appendVertex(v.get());
    return true;
  });
}

int vqPolyFaceMesh_o::AddFace(long corner1, long corner2, long corner3, long corner4,
                              vqPolyFaceMeshEditResult_e* result)
{
  if (!result)
    return 0;
  *result = vqPolyFaceMeshEditResult_OK;
  if (IsKitObjectGone())
    return 0;
  const long corners[4] = {corner1, corner2, corner3, corner4};
  return change([&](OdDbEntity* e) {
    OdDbPolyFaceMesh* m = static_cast<OdDbPolyFaceMesh*>(e);
    const long n = m->numVertices();
    // Only the fourth corner may be 0. In a mesh of 4 vertices (1, 2, 3, 0) and (-1, 2, 3, 4)
    // pass, while (1, 2, 5, 0) fails because 5 exceeds the vertex count.
    bool valid = corner1 != 0 && corner2 != 0 && corner3 != 0;
    // a face keeps its corner numbers in 16 bits: one beyond them is refused, not cut
    for (long c : corners)
      valid = valid && std::labs(c) <= n && std::labs(c) <= 32767;
    if (!valid) {
      *result = vqPolyFaceMeshEditResult_InvalidMeshVertexIndex;
      return true;
    }
    OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
    // The narrowing to 16 bits loses nothing, since the check above capped each number at 32767.
    for (OdUInt16 i = 0; i < 4; ++i)
      f->setVertexAt(i, OdInt16(corners[i]));
    m->appendFaceRecord(f.get());
    return true;
  });
}
