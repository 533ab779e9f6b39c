// The geometry tests behind selection, on graphics made by hand: rays and
// infinite lines meet what they pass through and are never inside; arcs
// are tested exactly, not by their boxes; filled shapes meet a fence that
// runs inside them; points on an edge count as inside.
#include <CJxSelectionGeometry.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

CJxEntityGraphics withPoints(CJxGraphicsPrimitive::Kind kind, std::vector<QPointF> points, double t0 = 0,
                             double t1 = 0, bool closed = false)
{
  CJxEntityGraphics g;
  CJxGraphicsPrimitive p;
  p.kind = kind;
  p.first = 0;
  p.count = std::uint32_t(points.size());
  p.t0 = t0;
  p.t1 = t1;
  p.closed = closed;
  g.primitives.push_back(p);
  g.points = points;
  if (kind == CJxGraphicsPrimitive::kRay || kind == CJxGraphicsPrimitive::kXline) {
    g.unbounded = true;
  } else if (kind == CJxGraphicsPrimitive::kConic) {
    // The box of the sampled arc, as the graphics builder makes it tight.
    const QPointF c = points[0], a = points[1], b = points[2];
    for (int i = 0; i <= 720; ++i) {
      const double t = t0 + (t1 - t0) * i / 720;
      const QPointF q = c + a * std::cos(t) + b * std::sin(t);
      g.box.Add(q.x(), q.y());
    }
  } else {
    for (const QPointF& q : points)
      g.box.Add(q.x(), q.y());
  }
  return g;
}

const double kPi = 3.14159265358979323846;

TEST(SelectionGeometry, RegionsAgainstHandMadeGraphics)
{
  using G = CJxGraphicsPrimitive;
  const CJxSelectionGeometry::Region window = CJxSelectionGeometry::Rectangle(QPointF(0, 0), QPointF(10, 10));
  const CJxSelectionGeometry::Region triangle =
      CJxSelectionGeometry::Polygon({QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)});
  const CJxSelectionGeometry::Region fence = CJxSelectionGeometry::Fence({QPointF(-5, 5), QPointF(25, 5)});
  struct Case {
    const char* name;
    CJxEntityGraphics graphics;
    bool insideWindow, meetsWindow, insideTriangle, meetsTriangle, meetsFence;
  } const cases[] = {
      {"RayThroughTheWindow", withPoints(G::kRay, {QPointF(-5, 2), QPointF(1, 0)}), false, true, false, true, false},
      {"RayPointingAway", withPoints(G::kRay, {QPointF(-5, 2), QPointF(-1, 0)}), false, false, false, false, false},
      {"RayStartingInside", withPoints(G::kRay, {QPointF(2, 2), QPointF(0, -1)}), false, true, false, true, false},
      {"XlineCrossingTheFence", withPoints(G::kXline, {QPointF(20, 20), QPointF(0, 1)}), false, false, false, false, true},
      // A quarter arc about (0,0) of radius 9 from the x axis: inside the
      // window; it runs outside the triangle's slanted edge.
      {"ArcInsideTheWindow", withPoints(G::kConic, {QPointF(0, 0), QPointF(9, 0), QPointF(0, 9)}, 0, kPi / 2), true, true, false, true, true},
      // Its box meets the window's corner region, its curve does not.
      {"ArcMissingByItsCurve", withPoints(G::kConic, {QPointF(12, 12), QPointF(1.5, 0), QPointF(0, 1.5)}, kPi, 1.5 * kPi), false, false, false, false, false},
      {"FilledSquareAroundTheFence", withPoints(G::kPolygon, {QPointF(1, 4), QPointF(3, 4), QPointF(3, 6), QPointF(1, 6)}), true, true, true, true, true},
      {"PointOnTheEdgeAndTheFence", withPoints(G::kPoint, {QPointF(10, 5)}), true, true, false, false, true},
      {"SegmentOnTheHypotenuse", withPoints(G::kPolyline, {QPointF(2, 8), QPointF(8, 2)}), true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CJxSelectionGeometry::Inside(c.graphics, window), c.insideWindow);
    EXPECT_EQ(CJxSelectionGeometry::Meets(c.graphics, window), c.meetsWindow);
    EXPECT_EQ(CJxSelectionGeometry::Inside(c.graphics, triangle), c.insideTriangle);
    EXPECT_EQ(CJxSelectionGeometry::Meets(c.graphics, triangle), c.meetsTriangle);
    EXPECT_EQ(CJxSelectionGeometry::Meets(c.graphics, fence), c.meetsFence);
    EXPECT_FALSE(CJxSelectionGeometry::Inside(c.graphics, fence));
  }
}

TEST(SelectionGeometry, DistancesForPicks)
{
  using G = CJxGraphicsPrimitive;
  const CJxEntityGraphics circle = withPoints(G::kConic, {QPointF(0, 0), QPointF(2, 0), QPointF(0, 2)}, 0, 2 * kPi);
  EXPECT_NEAR(CJxSelectionGeometry::Distance(circle, QPointF(0, 0)), 2, 1e-9);
  EXPECT_NEAR(CJxSelectionGeometry::Distance(circle, QPointF(3, 0)), 1, 1e-9);
  const CJxEntityGraphics square =
      withPoints(G::kPolygon, {QPointF(0, 0), QPointF(2, 0), QPointF(2, 2), QPointF(0, 2)});
  EXPECT_EQ(CJxSelectionGeometry::Distance(square, QPointF(1, 1)), 0);
  const CJxEntityGraphics ray = withPoints(G::kRay, {QPointF(0, 0), QPointF(1, 0)});
  EXPECT_NEAR(CJxSelectionGeometry::Distance(ray, QPointF(5, 3)), 3, 1e-12);
  EXPECT_NEAR(CJxSelectionGeometry::Distance(ray, QPointF(-4, 3)), 5, 1e-12);
  // Fewer than three polygon points: a region nothing lies in or meets.
  const CJxSelectionGeometry::Region thin = CJxSelectionGeometry::Polygon({QPointF(0, 0), QPointF(5, 5)});
  EXPECT_FALSE(CJxSelectionGeometry::Meets(square, thin));
}

} // namespace
