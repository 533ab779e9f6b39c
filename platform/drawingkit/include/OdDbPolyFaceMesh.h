#pragma once
// A polyface mesh: a POLYLINE (flag 64) whose vertices are the mesh's points
// (OdDbPolyFaceMeshVertex) followed by its faces (OdDbFaceRecord), each
// face naming up to four of the points by number.
#include "OdDbEntity.h"
#include "OdDbSequence.h"
#include "OdDbPolyFaceMeshVertex.h"
#include "OdDbFaceRecord.h"
#include <vector>

class ODKIT_API OdDbPolyFaceMesh : public OdDbEntity {
  KIT_RX_DECLARE(OdDbPolyFaceMesh)
public:
  // The points and faces in the drawing (erased ones left out).
  OdInt16 numVertices() const;
  OdInt16 numFaces() const;
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* pVertex);
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* pFace);
  // Points and faces, in order.
  OdDbObjectIteratorPtr vertexIterator() const { return m_vertices.iterator(); }
  OdInt16 polylineFlags() const { return OdInt16(m_flags | 64); }
  OdString dxfTypeName() const override { return L"POLYLINE"; }
  OdResult erase(bool eraseIt = true) override;
  void subAppendedToDatabase() override { m_vertices.makeResident(this); }
  // Kit-internal.
  OdDbSequence& sequence() { return m_vertices; }
  const OdDbSequence& sequence() const { return m_vertices; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A copy holds copies of the vertices and faces, in no drawing.
  OdRxObjectPtr clone() const override;

private:
  OdInt16 count(bool faces) const;
  OdDbSequence m_vertices;
  OdGePoint3d m_elevation;
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0, m_startWidth = 0, m_endWidth = 0;
  OdInt16 m_flags = 64;
  OdInt16 m_numVertices = 0, m_numFaces = 0, m_mDensity = 0, m_nDensity = 0, m_smoothType = 0;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
