/*
 * Reads and changes a polygon mesh through its M by N grid of vertices, its closed flags,
 * densities and fit type. Reads open the mesh with mesh() and answer 0 when it is gone or a result
 * pointer is null; writes pass a small function to changeMesh, which applies it to the mesh.
 * Vertex indexes count grid points from 0 and leave out fitted ones, both in the id list used for
 * reading and in the plain walk used for writing.
 */
#include "vqPolygonMesh_o.h"
#include <OdDbObjectIterator.h>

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

namespace {

// The kit's surface type of each value of the enumeration, in its order.
const OdInt16 kKitTypes[] = {0, 5, 6, 8};

// The index-th grid vertex (fitted points left out), opened as asked.
OdDbPolygonMeshVertexPtr gridVertex(const OdDbPolygonMesh& mesh, long index, OdDb::OpenMode mode)
{
  if (index < 0)
    return OdDbPolygonMeshVertexPtr();
  long seen = 0;
  for (OdDbObjectIteratorPtr it = mesh.vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::cast(it->entity(mode, mode == OdDb::kForRead).get());
    // Fitted points are passed over before the counter moves, so they take up no index: with
    // vertices grid, fitted, grid, index 1 gives the third one.
    if (v.isNull() || v->vertexType() == 2)
      continue;
    if (seen++ == index)
      return v;
  }
  return OdDbPolygonMeshVertexPtr();
}

} // namespace

OdDbPolygonMeshVertexPtr vqPolygonMesh_o::gridPoint(OdDbPolygonMesh const& mesh, long index)
{
  // A mesh outside a database is walked on each call. For one inside, m_grid supplies the ids of
  // the grid vertices, so the index picks an id directly.
  if (!mesh.database())
    return gridVertex(mesh, index, OdDb::kForRead);
  std::vector<OdDbObjectId> const& grid = m_grid.of(mesh, [&mesh] { return mesh.vertexIterator(); }, [](OdDbEntity const& e) {
    const auto* v = dynamic_cast<const OdDbPolygonMeshVertex*>(&e);
    return v && v->vertexType() != 2;
  });
  if (index < 0 || index >= long(grid.size()))
    return OdDbPolygonMeshVertexPtr();
  return OdDbPolygonMeshVertex::cast(grid[size_t(index)].openObject(OdDb::kForRead, true).get());
}

OdDbPolygonMeshPtr vqPolygonMesh_o::mesh()
{
  if (IsKitObjectGone())
    return OdDbPolygonMeshPtr();
  return OdDbPolygonMesh::cast(GetObjectPtr(false, true).get());
}

template <class Change>
int vqPolygonMesh_o::changeMesh(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  // The cast is unchecked, so the wrapped entity must be a polygon mesh. The result of apply is
  // handed on to change().
  return change([&](OdDbEntity* e) { return apply(*static_cast<OdDbPolygonMesh*>(e)); });
}

// The member pointer lets one body serve the four 16-bit getters below; *out stays untouched when
// the answer is 0.
int vqPolygonMesh_o::readShort(long* out, OdInt16 (OdDbPolygonMesh::*get)() const)
{
  if (!out)
    return 0;
  OdDbPolygonMeshPtr m = mesh();
  if (m.isNull())
    return 0;
  *out = long((m.get()->*get)());
  return 1;
}

int vqPolygonMesh_o::get_MClosed(bool* closed)
{
  if (!closed)
    return 0;
  OdDbPolygonMeshPtr m = mesh();
  if (m.isNull())
    return 0;
  *closed = m->isMClosed();
  return 1;
}

int vqPolygonMesh_o::get_NClosed(bool* closed)
{
  if (!closed)
    return 0;
  OdDbPolygonMeshPtr m = mesh();
  if (m.isNull())
    return 0;
  *closed = m->isNClosed();
  return 1;
}

int vqPolygonMesh_o::put_MClosed(bool closed)
{
  return changeMesh([&](OdDbPolygonMesh& m) {
    if (closed)
      m.makeMClosed();
    else
      m.makeMOpen();
    return true;
  });
}

int vqPolygonMesh_o::put_NClosed(bool closed)
{
  return changeMesh([&](OdDbPolygonMesh& m) {
    if (closed)
      m.makeNClosed();
    else
      m.makeNOpen();
    return true;
  });
}

int vqPolygonMesh_o::get_MDensity(long* density) { return readShort(density, &OdDbPolygonMesh::mSurfaceDensity); }
int vqPolygonMesh_o::get_NDensity(long* density) { return readShort(density, &OdDbPolygonMesh::nSurfaceDensity); }
int vqPolygonMesh_o::GetMVertexCount(long* count) { return readShort(count, &OdDbPolygonMesh::mSize); }
int vqPolygonMesh_o::GetNVertexCount(long* count) { return readShort(count, &OdDbPolygonMesh::nSize); }

int vqPolygonMesh_o::put_MDensity(long density)
{
  // the mesh keeps a density in 16 bits: a value beyond them is refused, not cut
  if (density < -32768 || density > 32767)
    return 0;
  return changeMesh([&](OdDbPolygonMesh& m) {
    m.setMSurfaceDensity(OdInt16(density));
    return true;
  });
}

int vqPolygonMesh_o::put_NDensity(long density)
{
  // the mesh keeps a density in 16 bits: a value beyond them is refused, not cut
  if (density < -32768 || density > 32767)
    return 0;
  return changeMesh([&](OdDbPolygonMesh& m) {
    m.setNSurfaceDensity(OdInt16(density));
    return true;
  });
}

int vqPolygonMesh_o::get_FitSmooth(vqPolygonMeshFitSmooth_e* type)
{
  if (!type)
    return 0;
  OdDbPolygonMeshPtr m = mesh();
  if (m.isNull())
    return 0;
  // Looks the mesh's type up in kKitTypes and answers its position: 6 stands third, so it gives 2.
  // A type outside the table answers 0 and leaves *type as it was.
  for (int i = 0; i < 4; ++i)
    if (m->polyMeshType() == kKitTypes[i]) {
      *type = vqPolygonMeshFitSmooth_e(i);
      return 1;
    }
  return 0;
}

int vqPolygonMesh_o::put_FitSmooth(vqPolygonMeshFitSmooth_e type)
{
  if (int(type) < 0 || int(type) > 3)
    return 0;
  return changeMesh([&](OdDbPolygonMesh& m) {
    m.setPolyMeshType(kKitTypes[int(type)]);
    return true;
  });
}

int vqPolygonMesh_o::GetVerticesCount(long* count)
{
  if (!count)
    return 0;
  // The count comes from the grid sizes, not from a walk: an M size of 4 and an N size of 3 give
  // 12.
  OdDbPolygonMeshPtr m = mesh();
  if (m.isNull())
    return 0;
  *count = long(m->mSize()) * long(m->nSize());
  return 1;
}

int vqPolygonMesh_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!x || !y || !z)
    return 0;
  // An OdError thrown while opening or reading ends here as 0; *success is already false by then.
  try {
    OdDbPolygonMeshPtr m = mesh();
    if (m.isNull())
      return 0;
    OdDbPolygonMeshVertexPtr v = gridPoint(*m, index);
    if (v.isNull())
      return 0;
    const OdGePoint3d at = v->position();
    *x = at.x;
    *y = at.y;
    *z = at.z;
    *success = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolygonMesh_o::SetVertexCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  const int done = changeMesh([&](OdDbPolygonMesh& m) {
    // gridPoint opens its vertex for read, so a change has to find the vertex by walking with
    // write mode.
    OdDbPolygonMeshVertexPtr v = gridVertex(m, index, OdDb::kForWrite);
    if (v.isNull())
      return false;
    v->setPosition(OdGePoint3d(x, y, z));
    // The vertex is let go before refit(), which runs after the move so that it works from the new
    // position.
    v.release();
    m.refit();
    return true;
  });
  *success = done == 1;
  return done;
}
