// Circular and elliptical math arcs: their measures and setters, their
// intersections, the closest points between two arcs and between a line
// and an arc (measured against a brute-force search of both curves), and
// the utility's arc factories and distances.
#include "vqMathCircArc_o.h"
#include "vqMathEllipArc_o.h"
#include "vqMathLine_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathUtility_o.h"
#include "vqMathVector_o.h"
#include <OdGeContext.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const double kPi = 3.14159265358979323846;

OdGePoint3d P(vqMathPoint* p)
{
  EXPECT_NE(p, nullptr);
  return p ? static_cast<vqMathPoint_o*>(p)->m_point : OdGePoint3d();
}

void expectAt(vqMathPoint* p, const OdGePoint3d& want, double tol = 1e-9)
{
  const OdGePoint3d got = P(p);
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// The least distance between the arc and the line, sampled finely over
// the arc's parameter against the kit line within its bounds.
double bruteForce(const OdGeCurve3d& arc, double lo, double hi, const OdGeLinearEnt3d& line)
{
  double best = 1e300;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) {
    const OdGePoint3d q = arc.evalPoint(lo + (hi - lo) * i / n);
    best = std::min(best, q.distanceTo(line.closestPointTo(q)));
  }
  return best;
}

class MathArcs : public ::testing::Test {
protected:
  vqMathPoint_o* point(double x, double y, double z) { return keep(new vqMathPoint_o(nullptr, x, y, z)); }
  vqMathVector_o* vec(double x, double y, double z) { return keepV(new vqMathVector_o(nullptr, x, y, z)); }
  vqMathCircArc_o* circle(OdGePoint3d c, double r, OdGeVector3d n = {0, 0, 1})
  {
    vqMathCircArc* a = nullptr;
    EXPECT_TRUE(u.CreateCircle(point(c.x, c.y, c.z), vec(n.x, n.y, n.z), r, &a));
    return static_cast<vqMathCircArc_o*>(a);
  }
  vqMathEllipArc_o* ellipse(OdGePoint3d c, double major, double minor)
  {
    vqMathEllipArc* e = nullptr;
    EXPECT_TRUE(u.CreateEllipse(point(c.x, c.y, c.z), vec(1, 0, 0), vec(0, 1, 0), major, minor, &e));
    return static_cast<vqMathEllipArc_o*>(e);
  }
  vqMathLine_o* line(OdGePoint3d a, OdGePoint3d b, vqMathLineType_e type = vqMathLineType_Bounded)
  {
    vqMathLine* l = nullptr;
    EXPECT_TRUE(u.CreateLine(a.x, a.y, a.z, b.x, b.y, b.z, type, &l));
    return static_cast<vqMathLine_o*>(l);
  }
  vqMathPoint_o* keep(vqMathPoint_o* p)
  {
    points.emplace_back(p);
    return p;
  }
  vqMathVector_o* keepV(vqMathVector_o* v)
  {
    vectors.emplace_back(v);
    return v;
  }
  // The results belong to the utility where no application runs.
  vqMathUtility_o u{nullptr};
  std::vector<std::unique_ptr<vqMathPoint_o>> points;
  std::vector<std::unique_ptr<vqMathVector_o>> vectors;
};

TEST_F(MathArcs, MeasuresAndSettersKeepWhatTheyDoNotChange)
{
  double v = 0;
  vqMathCircArc_o* full = circle({0, 0, 0}, 1);
  ASSERT_TRUE(full->GetLength(&v));
  EXPECT_NEAR(v, 6.283185307179586, 1e-12);
  vqMathCircArc* quarter = nullptr;
  ASSERT_TRUE(u.CreateCircArc(point(0, 0, 0), vec(0, 0, 1), vec(1, 0, 0), 2, 0, kPi / 2, &quarter));
  ASSERT_TRUE(quarter->GetLength(&v));
  EXPECT_NEAR(v, kPi, 1e-12);
  vqMathPoint* end = nullptr;
  ASSERT_TRUE(quarter->GetEndPoint(&end));
  expectAt(end, {0, 2, 0});
  ASSERT_TRUE(quarter->put_StartAngle(kPi / 4));
  ASSERT_TRUE(quarter->get_StartAngle(&v));
  EXPECT_DOUBLE_EQ(v, kPi / 4);
  ASSERT_TRUE(quarter->get_EndAngle(&v));
  EXPECT_DOUBLE_EQ(v, kPi / 2);
  vqMathPlane* plane = nullptr;
  ASSERT_TRUE(quarter->GetPlane(&plane));
  EXPECT_TRUE(static_cast<vqMathPlane_o*>(plane)->m_plane.normal().isEqualTo(OdGeVector3d(0, 0, 1)));

  // The radius pair ignores a value that would cross over, keeps what it
  // had, and still answers true.
  vqMathEllipArc_o* e = ellipse({0, 0, 0}, 5, 3);
  struct Step {
    bool major;
    double value;
    int answer;
    double majorAfter, minorAfter;
  } const steps[] = {{true, 2, 1, 5, 3}, {false, 6, 1, 5, 3}, {true, 4, 1, 4, 3}, {false, 4, 1, 4, 4},
                     {false, 4.5, 1, 4, 4}, {true, 3.9, 1, 4, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.major ? "major " : "minor ") << s.value);
    EXPECT_EQ(s.major ? e->put_MajorRadius(s.value) : e->put_MinorRadius(s.value), s.answer);
    ASSERT_TRUE(e->get_MajorRadius(&v));
    EXPECT_EQ(v, s.majorAfter);
    ASSERT_TRUE(e->get_MinorRadius(&v));
    EXPECT_EQ(v, s.minorAfter);
  }
  // Two circles of the same points are the same; another radius is not.
  EXPECT_TRUE(circle({0, 0, 0}, 1)->IsSame(full));
  EXPECT_FALSE(circle({0, 0, 0}, 1.5)->IsSame(full));
}

TEST_F(MathArcs, IntersectionsCountWhatTheyFind)
{
  vqMathCircArc_o* c = circle({0, 0, 0}, 1);
  struct Case {
    const char* name;
    OdGePoint3d a, b;
    long count;
    OdGePoint3d first;
  } const cases[] = {
      {"touches", {-3, 1, 0}, {3, 1, 0}, 1, {0, 1, 0}},
      {"crosses", {-3, 0, 0}, {3, 0, 0}, 2, {-1, 0, 0}},
      {"misses", {-3, 2, 0}, {3, 2, 0}, 0, {}},
      {"pierces the plane on the circle", {1, 0, -1}, {1, 0, 1}, 1, {1, 0, 0}},
      {"pierces the plane inside", {0.5, 0, -1}, {0.5, 0, 1}, 0, {}},
      {"ends before the circle", {-3, 0, 0}, {-2, 0, 0}, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vqMathPoint* p1 = nullptr;
    vqMathPoint* p2 = nullptr;
    long n = -1;
    ASSERT_TRUE(c->IntersectWithLinearObject(line(k.a, k.b), &p1, &p2, &n));
    EXPECT_EQ(n, k.count);
    EXPECT_EQ(p1 != nullptr, k.count > 0);
    EXPECT_EQ(p2 != nullptr, k.count > 0);
    if (k.count > 0)
      expectAt(p1, k.first);
  }
  // Two circles in one plane cross twice; a plane through the centre cuts
  // the circle twice; an ellipse meets its own major axis at its vertices.
  vqMathPoint* p1 = nullptr;
  vqMathPoint* p2 = nullptr;
  long n = 0;
  ASSERT_TRUE(c->IntersectWithCircArc(circle({1, 0, 0}, 1), &p1, &p2, &n));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(P(p1).x, 0.5, 1e-12);
  EXPECT_NEAR(std::fabs(P(p1).y), std::sqrt(0.75), 1e-12);
  vqMathPlane* zx = nullptr;
  ASSERT_TRUE(u.CreateZXPlane(&zx));
  ASSERT_TRUE(c->IntersectWithPlane(zx, &p1, &p2, &n));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(P(p1).x), 1, 1e-12);
  ASSERT_TRUE(ellipse({0, 0, 0}, 4, 1)->IntersectWithLinearObject(line({-9, 0, 0}, {9, 0, 0}), &p1, &p2, &n));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(P(p1).x), 4, 1e-12);
}

// The closest points of two arcs; the point on this arc comes second.
TEST_F(MathArcs, ClosestPointsOfTwoArcs)
{
  struct Case {
    const char* name;
    OdGePoint3d c1;
    double r1;
    OdGeVector3d n1;
    OdGePoint3d c2;
    double r2;
    OdGeVector3d n2;
    OdGePoint3d onThis, onOther;
  } const cases[] = {
      // Apart in one plane: along the line of the centres, facing each other.
      {"apart", {0, 0, 0}, 1, {0, 0, 1}, {5, 0, 0}, 1, {0, 0, 1}, {1, 0, 0}, {4, 0, 0}},
      {"inside, this the larger", {0, 0, 0}, 10, {0, 0, 1}, {1, 0, 0}, 1, {0, 0, 1}, {10, 0, 0}, {2, 0, 0}},
      {"inside, this the smaller", {1, 0, 0}, 1, {0, 0, 1}, {0, 0, 0}, 10, {0, 0, 1}, {2, 0, 0}, {10, 0, 0}},
      // Crossing: the first crossing on both.
      {"crossing planes meet on the circle", {0, 0, 0}, 1, {0, 0, 1}, {2, 0, 0}, 1, {0, 1, 0}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vqMathPoint* onOther = nullptr;
    vqMathPoint* onThis = nullptr;
    ASSERT_TRUE(circle(k.c1, k.r1, k.n1)->GetClosestPointToCircArc(circle(k.c2, k.r2, k.n2), &onOther, &onThis));
    expectAt(onThis, k.onThis);
    expectAt(onOther, k.onOther);
  }
  vqMathPoint* onOther = reinterpret_cast<vqMathPoint*>(1);
  vqMathPoint* onThis = reinterpret_cast<vqMathPoint*>(1);
  EXPECT_FALSE(circle({0, 0, 0}, 1)->GetClosestPointToCircArc(circle({0, 0, 0}, 3), &onOther, &onThis));
  EXPECT_EQ(onOther, nullptr);
  EXPECT_EQ(onThis, nullptr);
  // A circle in the XY plane and one in the XZ plane apart from it: through
  // the x axis, their planes' common line.
  ASSERT_TRUE(circle({0, 0, 0}, 1)->GetClosestPointToCircArc(circle({5, 0, 0}, 1, {0, 1, 0}), &onOther, &onThis));
  expectAt(onThis, {1, 0, 0});
  expectAt(onOther, {4, 0, 0});
  // A circle against an ellipse around it, and the other way round.
  ASSERT_TRUE(circle({0, 0, 0}, 1)->GetClosestPointToEllipArc(ellipse({0, 0, 0}, 4, 2), &onOther, &onThis));
  EXPECT_NEAR(P(onThis).distanceTo(P(onOther)), 1, 1e-6);
}

// Lines of each kind against circles: the pair the operation gives is the
// true least distance, and the special points of the circle's algorithm.
TEST_F(MathArcs, ClosestPointsOfLinesAndCircles)
{
  struct Case {
    const char* name;
    OdGePoint3d c;
    double r;
    double start, end;
    OdGePoint3d a, b;
    vqMathLineType_e type;
    OdGePoint3d onArc, onLine;  // x = NAN where only the distance is checked
  } const cases[] = {
      {"passes above", {0, 0, 0}, 2, 0, 2 * kPi, {-5, 3, 0}, {5, 3, 0}, vqMathLineType_Bounded, {0, 2, 0}, {0, 3, 0}},
      {"along the axis", {0, 0, 0}, 2, 0, 2 * kPi, {0, 0, 1}, {0, 0, 5}, vqMathLineType_Bounded, {2, 0, 0}, {0, 0, 1}},
      {"crosses", {0, 0, 0}, 2, 0, 2 * kPi, {0, 0, 0}, {5, 0, 0}, vqMathLineType_Bounded, {2, 0, 0}, {2, 0, 0}},
      {"a circle of no size", {1, 1, 0}, 5e-11, 0, 2 * kPi, {-5, 0, 0}, {5, 0, 0}, vqMathLineType_Bounded, {1, 1, 0},
       {1, 0, 0}},
      // Below a half circle the ends are nearest: the start wins the tie.
      {"below a half circle", {0, 0, 0}, 1, 0, kPi, {-3, -2, 0}, {3, -2, 0}, vqMathLineType_Bounded, {1, 0, 0},
       {1, -2, 0}},
      // An unbounded line is its whole line, wherever its two points lie.
      {"unbounded, points far off", {0, 0, 0}, 2, 0, 2 * kPi, {10, 3, 0}, {11, 3, 0}, vqMathLineType_Infinite,
       {0, 2, 0}, {0, 3, 0}},
      // A ray runs from its start only: pointing away, its start is nearest.
      {"ray pointing away", {0, 0, 0}, 2, 0, 2 * kPi, {0, 5, 0}, {0, 6, 0}, vqMathLineType_Ray, {0, 2, 0}, {0, 5, 0}},
      {"ray passing by", {0, 0, 0}, 2, 0, 2 * kPi, {-10, 3, 0}, {-9, 3, 0}, vqMathLineType_Ray, {0, 2, 0}, {0, 3, 0}},
      // Slanting out of the circle's plane: nearer than any special point.
      {"skew", {0, 0, 0}, 2, 0, 2 * kPi, {-5, 3, -2}, {5, 3, 4}, vqMathLineType_Bounded, {NAN, 0, 0}, {}},
      {"skew unbounded", {0, 0, 0}, 1, 0, 2 * kPi, {3, 0, -1}, {0, 3, 2}, vqMathLineType_Infinite, {NAN, 0, 0}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vqMathCircArc* arc = nullptr;
    ASSERT_TRUE(u.CreateCircArc(point(k.c.x, k.c.y, k.c.z), vec(0, 0, 1), vec(1, 0, 0), k.r, k.start, k.end, &arc));
    vqMathLine_o* l = line(k.a, k.b, k.type);
    vqMathPoint* onArc = nullptr;
    vqMathPoint* onLine = nullptr;
    ASSERT_TRUE(l->GetClosestPointToCircArc(arc, &onArc, &onLine));
    if (!std::isnan(k.onArc.x)) {
      expectAt(onArc, k.onArc);
      expectAt(onLine, k.onLine);
    }
    const OdGeCircArc3d& kit = static_cast<vqMathCircArc_o*>(arc)->m_arc;
    EXPECT_NEAR(P(onArc).distanceTo(P(onLine)), bruteForce(kit, k.start, k.end, *l->m_line), 1e-7);
    EXPECT_TRUE(kit.isOn(P(onArc), OdGeTol(1e-9)) || k.r < 1e-10);
    EXPECT_TRUE(l->m_line->isOn(P(onLine), OdGeTol(1e-9)));
    // The arc's own operation gives the same pair, each under its name.
    vqMathPoint* onLine2 = nullptr;
    vqMathPoint* onArc2 = nullptr;
    ASSERT_TRUE(arc->GetClosestPointToLinearObject(l, &onLine2, &onArc2));
    expectAt(onLine2, P(onLine));
    expectAt(onArc2, P(onArc));
  }
}

// Lines of each kind against ellipses: the least distance over the
// ellipse's parameter, not the ellipse's point nearest the foot of its
// centre.
TEST_F(MathArcs, ClosestPointsOfLinesAndEllipses)
{
  struct Case {
    const char* name;
    OdGePoint3d c;
    double major, minor;
    OdGePoint3d a, b;
    vqMathLineType_e type;
    double distance;
  } const cases[] = {
      {"below", {5, 5, 0}, 2, 1, {0, 0, 0}, {10, 0, 0}, vqMathLineType_Bounded, 4},
      {"beyond the end", {5, 5, 0}, 2, 1, {20, 0, 0}, {30, 0, 0}, vqMathLineType_Bounded, NAN},
      // The foot of the centre gives 1.894; the least distance is 1.686.
      {"slanted", {0, 0, 0}, 4, 1, {0, 3, 0}, {5, 2, 0}, vqMathLineType_Bounded, 1.686},
      {"slanted unbounded", {0, 0, 0}, 4, 1, {10, 1, 0}, {15, 0, 0}, vqMathLineType_Infinite, 1.686},
      {"ray pointing away", {0, 0, 0}, 4, 1, {0, 3, 0}, {0, 4, 0}, vqMathLineType_Ray, 2},
      {"out of the plane", {0, 0, 0}, 4, 1, {-6, 2, -3}, {6, 2, 3}, vqMathLineType_Bounded, NAN},
      {"crossing", {0, 0, 0}, 4, 1, {0, 0, 0}, {0, 5, 0}, vqMathLineType_Bounded, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vqMathEllipArc_o* e = ellipse(k.c, k.major, k.minor);
    vqMathLine_o* l = line(k.a, k.b, k.type);
    vqMathPoint* onArc = nullptr;
    vqMathPoint* onLine = nullptr;
    ASSERT_TRUE(l->GetClosestPointToEllipArc(e, &onArc, &onLine));
    const double d = P(onArc).distanceTo(P(onLine));
    if (!std::isnan(k.distance))
      EXPECT_NEAR(d, k.distance, 1e-3);
    EXPECT_NEAR(d, bruteForce(e->m_arc, 0, 2 * kPi, *l->m_line), 1e-7);
    EXPECT_TRUE(e->m_arc.isOn(P(onArc), OdGeTol(1e-7)));
    EXPECT_TRUE(l->m_line->isOn(P(onLine), OdGeTol(1e-9)));
    vqMathPoint* onLine2 = nullptr;
    vqMathPoint* onArc2 = nullptr;
    ASSERT_TRUE(e->GetClosestPointToLinearObject(l, &onLine2, &onArc2));
    expectAt(onLine2, P(onLine));
    expectAt(onArc2, P(onArc));
  }
}

TEST_F(MathArcs, UtilityMakesArcsAndMeasuresDistances)
{
  vqMathCircArc* arc = nullptr;
  // Two equal points among three, whichever two: no arc.
  for (int same : {0, 1, 2}) {
    SCOPED_TRACE(same);
    vqMathPoint_o* p[3] = {point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0)};
    p[(same + 1) % 3] = p[same];
    EXPECT_FALSE(u.CreateCircArcBy3Points(p[0], p[1], p[2], &arc));
    EXPECT_FALSE(u.CreateCircleBy3Points(p[0], p[1], p[2], &arc));
  }
  EXPECT_FALSE(u.CreateCircle(point(0, 0, 0), vec(0, 0, 0), 1, &arc));
  EXPECT_FALSE(u.CreateCircle(nullptr, vec(0, 0, 1), 1, &arc));
  ASSERT_TRUE(u.CreateCircleBy3Points(point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0), &arc));
  double v = 0;
  ASSERT_TRUE(arc->GetLength(&v));
  EXPECT_NEAR(v, 2 * kPi, 1e-12);
  ASSERT_TRUE(arc->get_Radius(&v));
  EXPECT_NEAR(v, 1, 1e-12);
  vqMathPoint* centre = nullptr;
  ASSERT_TRUE(arc->get_Center(&centre));
  expectAt(centre, {0, 0, 0});

  vqMathPoint* p1 = nullptr;
  vqMathPoint* p2 = nullptr;
  double d = -1;
  // A point and an arc, both ways round; the point comes back as itself.
  vqMathPoint_o* outside = point(3, 0, 0);
  ASSERT_TRUE(u.Distance(outside, arc, &p1, &p2, &d));
  EXPECT_NEAR(d, 2, 1e-12);
  EXPECT_EQ(p1, outside);
  expectAt(p2, {1, 0, 0});
  vqMathEllipArc_o* e = ellipse({0, 0, 0}, 4, 1);
  vqMathPoint_o* beyond = point(6, 0, 0);
  ASSERT_TRUE(u.Distance(e, beyond, &p1, &p2, &d));
  EXPECT_NEAR(d, 2, 1e-9);
  expectAt(p1, {4, 0, 0});
  EXPECT_EQ(p2, beyond);
  // A line and an ellipse, both ways round: the first point on the first.
  vqMathLine_o* slanted = line({0, 3, 0}, {5, 2, 0});
  ASSERT_TRUE(u.Distance(slanted, e, &p1, &p2, &d));
  EXPECT_NEAR(d, 1.686, 1e-3);
  EXPECT_TRUE(slanted->m_line->isOn(P(p1), OdGeTol(1e-9)));
  double back = 0;
  ASSERT_TRUE(u.Distance(e, slanted, &p1, &p2, &back));
  EXPECT_NEAR(back, d, 1e-12);
  EXPECT_TRUE(slanted->m_line->isOn(P(p2), OdGeTol(1e-9)));
  // Two arcs, a circle and a line.
  ASSERT_TRUE(u.Distance(arc, circle({5, 0, 0}, 1), &p1, &p2, &d));
  EXPECT_NEAR(d, 3, 1e-12);
  ASSERT_TRUE(u.Distance(arc, line({-5, 3, 0}, {5, 3, 0}), &p1, &p2, &d));
  EXPECT_NEAR(d, 2, 1e-12);
  expectAt(p1, {0, 1, 0});
  // A plane with an arc is not measured.
  vqMathPlane* xy = nullptr;
  ASSERT_TRUE(u.CreateXYPlane(&xy));
  d = -1;
  EXPECT_FALSE(u.Distance(xy, arc, &p1, &p2, &d));
  EXPECT_EQ(d, 0);
}

} // namespace
