#pragma once
// An old-style 2D polyline: its vertices are objects of their own.
#include "OdDbCurve.h"
#include "OdDbSequence.h"
#include "OdDb2dVertex.h"

class ODKIT_API OdDb2dPolyline : public OdDbCurve {
  KIT_RX_DECLARE(OdDb2dPolyline)
public:
  OdDb::Poly2dType polyType() const;
  void setPolyType(OdDb::Poly2dType type);
  bool isClosed() const override { return (m_flags & 1) != 0; }
  void makeClosed();
  void makeOpen();
  bool isLinetypeGenerationOn() const { return (m_flags & 128) != 0; }
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  double defaultStartWidth() const { return m_startWidth; }
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const { return m_endWidth; }
  void setDefaultEndWidth(double width);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  // Bits of the file's group 70.
  OdInt16 polylineFlags() const { return m_flags; }
  OdDbObjectId appendVertex(OdDb2dVertex* pVertex);
  OdDbObjectIteratorPtr vertexIterator() const { return m_vertices.iterator(); }
  // Inserts the vertex just after the one with the id (first for the null
  // id); the polyline must be in a drawing and open for write. Raises
  // eInvalidInput when the id is not one of its vertices.
  OdDbObjectId insertVertexAt(const OdDbObjectId& indexVertexId, OdDb2dVertex* pNewVertex);
  // Fits a B-spline to the vertices (which become its frame): numSegs
  // vertices on the curve per frame segment (the drawing's SPLINESEGS when
  // 0 or less). The polyline must be in a drawing and open for write.
  void splineFit(OdDb::Poly2dType type = OdDb::k2dCubicSplinePoly, OdInt16 numSegs = 0);
  // Fits pairs of arcs through the vertices, tangent where they meet: a
  // vertex is added between each two (a curve-fit vertex) and every vertex
  // gets its tangent and bulge. The polyline must be in a drawing and open
  // for write.
  void curveFit();
  // Back to the frame: the fitted vertices go, the frame's stay.
  void straighten();
  // Makes the polyline of the type: simple straightens it, a fit curve or
  // a spline fits it anew.
  void convertToPolyType(OdDb::Poly2dType type);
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
  OdGeVector3d m_normal{0, 0, 1};
  double m_startWidth = 0, m_endWidth = 0, m_elevation = 0, m_thickness = 0;
  OdInt16 m_flags = 0;
  OdInt16 m_curveType = 0;
  OdInt16 m_smoothM = 0, m_smoothN = 0;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
