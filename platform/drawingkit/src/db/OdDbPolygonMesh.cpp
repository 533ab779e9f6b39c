#include "OdDbPolygonMesh.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbMeshFiling.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbPolygonMesh, OdDbEntity, KIT_RX_CREATOR(OdDbPolygonMesh))

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
  if (size < 2)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_mSize = size;
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
  if (size < 2)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_nSize = size;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* pVertex) { return m_vertices.append(this, pVertex); }

OdResult OdDbPolygonMesh::erase(bool eraseIt)
{
  OdResult res = OdDbEntity::erase(eraseIt);
  if (res == eOk)
    m_vertices.eraseAll(eraseIt);
  return res;
}

OdResult OdDbPolygonMesh::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  OdDbMeshHead head{m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize,
                    m_nSize, m_mDensity, m_nDensity, m_smoothType, m_order};
  dxfInSubclass(pFiler, L"AcDbPolygonMesh", [&](int code) { return head.read(pFiler, code); });
  return eOk;
}

void OdDbPolygonMesh::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolygonMesh");
  OdDbMeshHead head{const_cast<OdGePoint3d&>(m_elevation), const_cast<OdGeVector3d&>(m_normal),
                    const_cast<double&>(m_thickness), const_cast<double&>(m_startWidth), const_cast<double&>(m_endWidth),
                    const_cast<OdInt16&>(m_flags), const_cast<OdInt16&>(m_mSize), const_cast<OdInt16&>(m_nSize),
                    const_cast<OdInt16&>(m_mDensity), const_cast<OdInt16&>(m_nDensity), const_cast<OdInt16&>(m_smoothType),
                    const_cast<std::vector<OdInt16>&>(m_order)};
  head.write(pFiler, polylineFlags(), m_mSize, m_nSize);
}

OdResult OdDbPolygonMesh::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize, m_nSize,
        m_mDensity, m_nDensity, m_smoothType, m_order);
  return res;
}

void OdDbPolygonMesh::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize, m_nSize,
        m_mDensity, m_nDensity, m_smoothType, m_order);
}

OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (OdDbStub* s : m_vertices.items()) {
    const OdDbPolygonMeshVertex* v =
        s->hasObject() && !s->isErased() ? dynamic_cast<const OdDbPolygonMeshVertex*>(s->object) : nullptr;
    if (v)
      extents.addPoint(v->position());
  }
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
