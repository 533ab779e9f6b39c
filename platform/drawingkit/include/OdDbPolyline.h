#pragma once
// A light-weight polyline: planar vertices with bulges and widths at one
// elevation.
#include "OdDbCurve.h"
class OdDb2dPolyline;
#include <vector>

class ODKIT_API OdDbPolyline : public OdDbCurve {
  KIT_RX_DECLARE(OdDbPolyline)
public:
  unsigned numVerts() const { return unsigned(m_points.size()); }
  // Inserts a vertex before the index (at the end for index numVerts());
  // a negative width takes the constant width.
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  void removeVertexAt(unsigned index);
  void reset(bool reuse, unsigned numVerts);
  // Index checks raise eInvalidIndex.
  void getPointAt(unsigned index, OdGePoint2d& point) const;
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  void setPointAt(unsigned index, const OdGePoint2d& point);
  double getBulgeAt(unsigned index) const;
  void setBulgeAt(unsigned index, double bulge);
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned index) const;
  bool isClosed() const override { return (m_flags & 1) != 0; }
  void setClosed(bool closed);
  bool hasPlinegen() const { return (m_flags & 128) != 0; }
  void setPlinegen(bool plinegen);
  double getConstantWidth() const { return m_constantWidth; }
  void setConstantWidth(double width);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  bool hasBulges() const;
  // What the segment from a vertex is: a line, an arc, two coincident
  // points, the one point of a polyline of one vertex, or none (past the
  // last segment of an open polyline, or no vertices).
  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };
  SegType segType(unsigned index) const;
  bool hasWidth() const;
  // The polyline as an old-style one: dest (of no drawing) gets its
  // vertices, widths, bulges, plane and properties. With transferId the
  // new polyline takes this one's place, id and handle in the drawing and
  // this one leaves it (undo puts it back).
  OdResult convertTo(OdDb2dPolyline* dest, bool transferId = true);
  // The same the other way: this polyline (of no drawing) takes the
  // vertices of the old-style source, which must be simple (no fit); with
  // transferId it takes the source's place, id and handle, and the source's
  // vertices are erased.
  OdResult convertFrom(OdDbEntity*& source, bool transferId = true);
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  void checkIndex(unsigned index) const;
  std::vector<OdGePoint2d> m_points;
  std::vector<double> m_bulges;
  std::vector<double> m_widths;      // start, end per vertex (empty when none)
  std::vector<OdInt32> m_ids;        // empty when none
  OdGeVector3d m_normal{0, 0, 1};
  double m_constantWidth = 0;
  double m_elevation = 0;
  double m_thickness = 0;
  OdInt16 m_flags = 0;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
