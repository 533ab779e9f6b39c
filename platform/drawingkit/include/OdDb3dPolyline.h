#pragma once
// A polyline in space: its vertices are objects of their own.
#include "OdDbCurve.h"
#include "OdDbSequence.h"
#include "OdDb3dPolylineVertex.h"

class ODKIT_API OdDb3dPolyline : public OdDbCurve {
  KIT_RX_DECLARE(OdDb3dPolyline)
public:
  OdDb::Poly3dType polyType() const;
  void setPolyType(OdDb::Poly3dType type);
  bool isClosed() const override { return (m_flags & 1) != 0; }
  void makeClosed();
  void makeOpen();
  OdInt16 polylineFlags() const { return m_flags; }
  OdString dxfTypeName() const override { return L"POLYLINE"; }
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* pVertex);
  OdDbObjectIteratorPtr vertexIterator() const { return m_vertices.iterator(); }
  // Inserts the vertex just after the one with the id (first for the null
  // id); the polyline must be in a drawing and open for write. Raises
  // eInvalidInput when the id is not one of its vertices.
  OdDbObjectId insertVertexAt(const OdDbObjectId& indexVertexId, OdDb3dPolylineVertex* pNewVertex);
  // Fits a B-spline to the vertices (which become its frame): numSegs
  // vertices on the curve per frame segment (the drawing's SPLINESEGS when
  // 0 or less, 8 for a polyline in no drawing).
  void splineFit(OdDb::Poly3dType type = OdDb::k3dCubicSplinePoly, OdInt16 numSegs = 0);
  // Back to the frame: the fitted vertices go, the frame's stay.
  void straighten();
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
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A copy holds copies of the sub-entities, in no drawing.
  OdRxObjectPtr clone() const override;
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

private:
  OdDbSequence m_vertices;
  OdInt16 m_flags = 8;
  OdInt16 m_curveType = 0;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
