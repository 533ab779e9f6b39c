#pragma once
// A multiline (MLINE): parallel lines along a chain of vertices, one line
// for each element of its style, set off from the reference line through
// the vertices by the element's offset times the scale. The justification
// puts the reference line at the top element, at offset zero or at the
// bottom element. Each vertex keeps its segment direction, its miter
// direction and, for each element, the distance along the miter to the
// element's line, recomputed whenever vertices, style, scale or
// justification change.
#include "OdDbEntity.h"
#include <vector>

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
enum { kOpen = 0, kClosed = 1, kMerged = 2 };
} // namespace Mline

class ODKIT_API OdDbMline : public OdDbEntity {
  KIT_RX_DECLARE(OdDbMline)
public:
  struct Vertex {
    OdGePoint3d position;
    OdGeVector3d direction{1, 0, 0};
    OdGeVector3d miter{0, 1, 0};
    // For each element: its line's parameters (the distance along the
    // miter first) and its fill's.
    std::vector<std::vector<double>> lineParams;
    std::vector<std::vector<double>> fillParams;
  };

  OdDbObjectId style() const;
  // The style (an OdDbMlineStyle) by id; the null id is taken as it is.
  void setStyle(const OdDbObjectId& styleId);
  double scale() const;
  void setScale(double scale);
  Mline::MlineJustification justification() const;
  void setJustification(Mline::MlineJustification justification);
  bool closedMline() const;
  void setClosedMline(bool closed);
  bool supressStartCaps() const;
  bool supressEndCaps() const;
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);

  int numVertices() const;
  OdGePoint3d vertexAt(int index) const;
  const std::vector<Vertex>& vertices() const;
  // Appends a vertex at the end of the chain.
  void appendSeg(const OdGePoint3d& point);
  // Moves the vertex at index (eInvalidIndex for one the chain lacks).
  void moveVertexAt(int index, const OdGePoint3d& point);
  // Removes the last vertex, answered in lastPt (eInvalidIndex when the
  // chain is empty).
  void removeLastSeg(OdGePoint3d& lastPt);
  // The element offsets the geometry is made from: the style's, or +0.5
  // and -0.5 without one that opens.
  std::vector<double> elementOffsets() const;
  // The lines of element k through the vertices (closed lines repeat the
  // first point at the end).
  std::vector<OdGePoint3d> elementPoints(int element) const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // The lines of its elements, segment by segment, and of the caps its
  // style draws across an open multiline's ends.
  OdResult subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const override;

private:
  void recompute();

  OdDbObjectId m_styleId;
  OdString m_styleName;
  double m_scale = 1;
  OdInt16 m_justification = Mline::kTop;
  OdInt16 m_flags = 1;
  OdGeVector3d m_normal{0, 0, 1};
  std::vector<Vertex> m_vertices;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
