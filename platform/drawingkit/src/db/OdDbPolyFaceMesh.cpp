/*
 * Keeps a mesh whose points and face records sit together in one list of owned entities and are
 * told apart by class. The header fields travel through OdDbMeshHead for DXF and as a plain
 * ordered list for DWG. Counts and extents are worked out from the live entities on each call, not
 * cached.
 */
#include "OdDbPolyFaceMesh.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbMeshFiling.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbPolyFaceMesh, OdDbEntity, KIT_RX_CREATOR(OdDbPolyFaceMesh))

OdInt16 OdDbPolyFaceMesh::count(bool faces) const
{
  int n = 0;
  // Erased entities are not in liveEntities, so they drop out of the counts without any
  // bookkeeping.
  for (const OdDbEntity* e : m_vertices.liveEntities())
    if (faces ? e->isKindOf(OdDbFaceRecord::desc()) : e->isKindOf(OdDbPolyFaceMeshVertex::desc()))
      ++n;
  return OdInt16(n);
}

OdInt16 OdDbPolyFaceMesh::numVertices() const { assertReadEnabled(); return count(false); }
OdInt16 OdDbPolyFaceMesh::numFaces() const { assertReadEnabled(); return count(true); }
OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* pVertex) { return m_vertices.append(this, pVertex); }
OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* pFace) { return m_vertices.append(this, pFace); }

OdResult OdDbPolyFaceMesh::erase(bool eraseIt)
{
  OdResult res = OdDbEntity::erase(eraseIt);
  // The vertices follow only once the mesh itself has changed state, and get the same flag, so
  // erasing and restoring both reach them.
  if (res == eOk)
    m_vertices.eraseAll(eraseIt);
  return res;
}

OdResult OdDbPolyFaceMesh::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The head refers to the members themselves, so head.read fills this object directly.
  OdDbMeshHead head{m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_numVertices,
                    m_numFaces, m_mDensity, m_nDensity, m_smoothType, m_order};
  dxfInSubclass(pFiler, L"AcDbPolyFaceMesh", [&](int code) { return head.read(pFiler, code); });
  return eOk;
}

void OdDbPolyFaceMesh::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolyFaceMesh");
  // The casts are needed because the head takes mutable references, which reading requires; the
  // counts to write are passed separately.
  OdDbMeshHead head{const_cast<OdGePoint3d&>(m_elevation), const_cast<OdGeVector3d&>(m_normal),
                    const_cast<double&>(m_thickness), const_cast<double&>(m_startWidth), const_cast<double&>(m_endWidth),
                    const_cast<OdInt16&>(m_flags), const_cast<OdInt16&>(m_numVertices), const_cast<OdInt16&>(m_numFaces),
                    const_cast<OdInt16&>(m_mDensity), const_cast<OdInt16&>(m_nDensity), const_cast<OdInt16&>(m_smoothType),
                    const_cast<std::vector<OdInt16>&>(m_order)};
  // The counts are those of the points and faces it has, once it has any.
  const bool any = !m_vertices.isEmpty();
  head.write(pFiler, polylineFlags(), any ? count(false) : m_numVertices, any ? count(true) : m_numFaces);
}

OdResult OdDbPolyFaceMesh::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The order must stay the same as in dwgOutFields, as nothing in the stream names a field.
  rdAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_numVertices, m_numFaces,
        m_mDensity, m_nDensity, m_smoothType, m_order);
  return res;
}

void OdDbPolyFaceMesh::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_numVertices, m_numFaces,
        m_mDensity, m_nDensity, m_smoothType, m_order);
}

OdResult OdDbPolyFaceMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  // Face records add no position and are skipped; a mesh without live points ends with
  // eInvalidExtents.
  for (const OdDbEntity* e : m_vertices.liveEntities())
    if (const OdDbPolyFaceMeshVertex* v = dynamic_cast<const OdDbPolyFaceMeshVertex*>(e))
      extents.addPoint(v->position());
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
