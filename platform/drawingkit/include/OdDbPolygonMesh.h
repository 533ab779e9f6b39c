#pragma once
// A polygon mesh: a POLYLINE (flag 16) whose vertices (OdDbPolygonMeshVertex)
// are the points of an M by N grid, row by row; flags 1 and 32 close it in
// M and in N.
#include "OdDbEntity.h"
#include "OdDbSequence.h"
#include "OdDbPolygonMeshVertex.h"
#include <vector>

class ODKIT_API OdDbPolygonMesh : public OdDbEntity {
  KIT_RX_DECLARE(OdDbPolygonMesh)
public:
  OdInt16 mSize() const { return m_mSize; }
  OdInt16 nSize() const { return m_nSize; }
  void setMSize(OdInt16 size);
  void setNSize(OdInt16 size);
  bool isMClosed() const { return (m_flags & 1) != 0; }
  bool isNClosed() const { return (m_flags & 32) != 0; }
  void makeMClosed();
  void makeMOpen();
  void makeNClosed();
  void makeNOpen();
  // Points of the fitted surface in M and in N (groups 73 and 74); 0 to
  // 200, eInvalidInput for any other.
  OdInt16 mSurfaceDensity() const { return m_mDensity; }
  OdInt16 nSurfaceDensity() const { return m_nDensity; }
  void setMSurfaceDensity(OdInt16 density);
  void setNSurfaceDensity(OdInt16 density);
  // The surface type: 0 simple, 5 quadratic and 6 cubic B-spline, 8 Bezier
  // (eInvalidInput for any other). A fitted type makes the grid's vertices
  // its control points (vertex type 1) and appends the fitted points
  // (vertex type 2), M density by N density of them, computed from the
  // control points and the closure; densities outside 2 to 200 are first
  // taken from the drawing's SURFU and SURFV (6 for a mesh outside any
  // drawing). The simple type removes the fitted points.
  OdInt16 polyMeshType() const { return m_smoothType; }
  void setPolyMeshType(OdInt16 type);
  // Computes the fitted points again (a grid vertex moved); nothing for a
  // simple mesh.
  void refit();
  // 0 none, 5 quadratic, 6 cubic, 8 Bezier surface (group 75).
  OdInt16 smoothType() const { return m_smoothType; }
  OdDbObjectId appendVertex(OdDbPolygonMeshVertex* pVertex);
  OdDbObjectIteratorPtr vertexIterator() const { return m_vertices.iterator(); }
  OdInt16 polylineFlags() const { return OdInt16(m_flags | 16); }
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
  // A copy holds copies of the vertices, in no drawing.
  OdRxObjectPtr clone() const override;

private:
  OdDbSequence m_vertices;
  OdGePoint3d m_elevation;
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0, m_startWidth = 0, m_endWidth = 0;
  OdInt16 m_flags = 16;
  OdInt16 m_mSize = 0, m_nSize = 0, m_mDensity = 0, m_nDensity = 0, m_smoothType = 0;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;
