#pragma once
// Curves in the plane: the base every planar curve answers, line segments,
// circular arcs and NURBS curves (elliptical arcs: OdGeEllipArc3d.h), the
// box of planar geometry and the point-in-polygon test. The loops of
// hatches are made of them.
#include "OdArray.h"
#include "OdGe.h"
#include "OdGePoint3d.h"
#include "OdGeTol.h"
#include "OdGeContext.h"
#include "OdGeVector2d.h"
#include <vector>

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
typedef OdArray<double> OdGeDoubleArray;

// A box in the plane; empty (minimum above maximum) until a point is added.
class ODKIT_API OdGeExtents2d {
public:
  OdGeExtents2d() = default;
  OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}
  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }
  void set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) { m_min = minPoint; m_max = maxPoint; }
  OdGeExtents2d& addPoint(const OdGePoint2d& p);
  // An empty box adds nothing.
  OdGeExtents2d& addExt(const OdGeExtents2d& e);
  bool contains(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;

private:
  OdGePoint2d m_min{1e20, 1e20};
  OdGePoint2d m_max{-1e20, -1e20};
};

// The base of planar curves: a parameter interval mapped to points.
class ODKIT_API OdGeCurve2d {
public:
  virtual ~OdGeCurve2d() = default;
  virtual OdGe::EntityId type() const = 0;
  bool isKindOf(OdGe::EntityId kind) const { return kind == OdGe::kCurve2d || kind == type(); }
  virtual OdGeCurve2d* copy() const = 0;
  virtual OdGePoint2d evalPoint(double param) const = 0;
  virtual void getInterval(double& start, double& end) const = 0;
  // Every bounded curve of this kit has both ends.
  bool hasStartPoint(OdGePoint2d& point) const;
  bool hasEndPoint(OdGePoint2d& point) const;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  // Points along the curve, its ends included, no two further apart along
  // it than about a 256th of a turn on arcs (lines: their ends).
  virtual void getSamplePoints(OdGePoint2dArray& points) const;
  // The box of the curve's points (of its control points for a NURBS).
  virtual OdGeExtents2d boundBlock() const;
};

class ODKIT_API OdGeLineSeg2d : public OdGeCurve2d {
public:
  OdGeLineSeg2d() = default;
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) : m_start(start), m_end(end) {}
  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  OdGeCurve2d* copy() const override { return new OdGeLineSeg2d(*this); }
  OdGePoint2d evalPoint(double param) const override;
  void getInterval(double& start, double& end) const override { start = 0; end = 1; }
  void getSamplePoints(OdGePoint2dArray& points) const override;
  OdGeExtents2d boundBlock() const override;
  OdGePoint2d startPoint() const { return m_start; }
  OdGePoint2d endPoint() const { return m_end; }
  void set(const OdGePoint2d& start, const OdGePoint2d& end) { m_start = start; m_end = end; }

private:
  OdGePoint2d m_start, m_end;
};

// centre + r (cos a, sin a) for the angle a from the start to the end angle,
// measured from the reference direction, clockwise when so made.
class ODKIT_API OdGeCircArc2d : public OdGeCurve2d {
public:
  OdGeCircArc2d() = default;
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng = 0, double endAng = 6.28318530717958647692,
                const OdGeVector2d& refVec = OdGeVector2d(1, 0), bool isClockWise = false)
    : m_center(center), m_radius(radius), m_start(startAng), m_end(endAng), m_ref(refVec), m_clockwise(isClockWise)
  {
  }
  // The arc from start to end that bulges by the bulge (tan of a quarter
  // of its sweep, positive counter-clockwise); a bulge of 0 gives none.
  static bool fromBulge(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, OdGeCircArc2d& arc);
  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  OdGeCurve2d* copy() const override { return new OdGeCircArc2d(*this); }
  OdGePoint2d evalPoint(double param) const override;
  void getInterval(double& start, double& end) const override { start = m_start; end = m_end; }
  OdGeExtents2d boundBlock() const override;
  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  OdGeVector2d refVec() const { return m_ref; }
  bool isClockWise() const { return m_clockwise; }
  // The bulge of a polyline segment that runs along the arc.
  double bulge() const;

private:
  OdGePoint2d m_center;
  double m_radius = 1, m_start = 0, m_end = 6.28318530717958647692;
  OdGeVector2d m_ref{1, 0};
  bool m_clockwise = false;
};

// A NURBS curve: degree, knots, control points and, when rational, their
// weights; fit points and end tangents as a file gives them, kept only.
class ODKIT_API OdGeNurbCurve2d : public OdGeCurve2d {
public:
  OdGeNurbCurve2d() = default;
  OdGeNurbCurve2d(int degree, const OdGeDoubleArray& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false)
    : m_degree(degree), m_knots(knots), m_points(controlPoints), m_weights(weights), m_periodic(isPeriodic)
  {
  }
  OdGe::EntityId type() const override { return OdGe::kNurbCurve2d; }
  OdGeCurve2d* copy() const override { return new OdGeNurbCurve2d(*this); }
  OdGePoint2d evalPoint(double param) const override;
  void getInterval(double& start, double& end) const override;
  void getSamplePoints(OdGePoint2dArray& points) const override;
  OdGeExtents2d boundBlock() const override;
  int degree() const { return m_degree; }
  const OdGeDoubleArray& knots() const { return m_knots; }
  const OdGePoint2dArray& controlPoints() const { return m_points; }
  const OdGeDoubleArray& weights() const { return m_weights; }
  bool isRational() const { return !m_weights.empty(); }
  bool isPeriodic() const { return m_periodic; }
  // Whether the numbers make a curve (enough knots, not decreasing).
  bool isValid() const;
  const OdGePoint2dArray& fitPoints() const { return m_fitPoints; }
  OdGeVector2d startTangent() const { return m_startTangent; }
  OdGeVector2d endTangent() const { return m_endTangent; }
  void setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent, const OdGeVector2d& endTangent)
  {
    m_fitPoints = fitPoints;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
  }

private:
  int m_degree = 3;
  OdGeDoubleArray m_knots;
  OdGePoint2dArray m_points;
  OdGeDoubleArray m_weights;
  bool m_periodic = false;
  OdGePoint2dArray m_fitPoints;
  OdGeVector2d m_startTangent, m_endTangent;
};

namespace OdGeClipUtils {
// Whether the point lies inside the polygon of the vertices (closed from
// the last to the first) or on its boundary within the tolerance.
ODKIT_API bool isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, unsigned int numVerts,
                                 const OdGeTol& tol = OdGeContext::gTol);
}
