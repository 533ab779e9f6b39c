// Segments, rays and unbounded lines: evaluation, closest points and
// distances bounded by each kind, intersections, the direction tests with
// their tolerance, the closest points of two of them, equality and
// transforms, against hand-computed values.
#include "GeTestKit.h"
#include <OdError.h>
#include <OdGeLine3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGeMatrix3d.h>
#include <OdGeRay3d.h>
#include <memory>

namespace {

// Picks the class make builds. Being a plain enum, it prints as a number in failure messages: 0
// for a segment, 1 for a ray, 2 for a line.
enum Kind { kSeg, kRay, kLine };

// The same two points serve each kind: a segment ends at b, while a ray from a and a line only
// pass through it. The result is held by its base class, so the tests go through the shared
// virtual interface.
std::unique_ptr<OdGeLinearEnt3d> make(Kind kind, const OdGePoint3d& a, const OdGePoint3d& b)
{
  switch (kind) {
  case kSeg: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLineSeg3d(a, b));
  case kRay: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeRay3d(a, b));
  default: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLine3d(a, b));
  }
}

// The entity's kind and defining points, the point asked about, and the expected nearest point and
// distance.
struct ClosestCase {
  Kind kind;
  OdGePoint3d a, b, query, closest;
  double distance;
};

TEST(GeLinearEnt, ClosestPointsAndDistancesAreBoundedByTheKind)
{
  const OdGePoint3d A(0, 0, 0), B(10, 0, 0);
  // The same query is put to different kinds to show where each stops. From (15, 5, 0) the segment
  // is held at x = 10, leaving 5 and 5, so sqrt(50); the ray and the line reach x = 15, leaving 5.
  // From (-5, 3, 0) the ray is held at its start as well, sqrt(25 + 9), and only the line goes on
  // to x = -5.
  const ClosestCase cases[] = {
    {kSeg, A, B, {15, 5, 0}, {10, 0, 0}, std::sqrt(50.0)},
    {kRay, A, B, {15, 5, 0}, {15, 0, 0}, 5},
    {kLine, A, B, {15, 5, 0}, {15, 0, 0}, 5},
    {kSeg, A, B, {-5, 3, 0}, {0, 0, 0}, std::sqrt(34.0)},
    {kRay, A, B, {-5, 3, 0}, {0, 0, 0}, std::sqrt(34.0)},
    {kLine, A, B, {-5, 3, 0}, {-5, 0, 0}, 3},
    {kSeg, A, B, {4, 0, -2}, {4, 0, 0}, 2},
    {kSeg, {1, 1, 1}, {3, 3, 1}, {3, 1, 1}, {2, 2, 1}, std::sqrt(2.0)},
    {kLine, {1, 1, 1}, {3, 3, 1}, {-1, 1, 1}, {0, 0, 1}, std::sqrt(2.0)},
  };
  for (const ClosestCase& c : cases) {
    auto line = make(c.kind, c.a, c.b);
    EXPECT_TRUE(Near(line->closestPointTo(c.query), c.closest)) << c.kind << c.query;
    EXPECT_NEAR(line->distanceTo(c.query), c.distance, 1e-12) << c.kind << c.query;
    OdGePointOnCurve3d on;
    line->getClosestPointTo(c.query, on);
    EXPECT_TRUE(Near(on.point(), c.closest));
    // The result refers to the very entity asked, not to a copy, so line must outlive it.
    EXPECT_EQ(on.curve(), line.get());
    EXPECT_TRUE(line->isOn(c.closest));
    // No query in the table lies on its entity, so this expects false in each row.
    EXPECT_EQ(line->isOn(c.query), c.distance == 0);
  }
}

TEST(GeLinearEnt, EvaluationEndsAndLengths)
{
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  const OdGeRay3d ray(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  // The direction has length 2 on purpose: parameters count in whole direction vectors, so
  // parameter 1 is z = 1 + 2 = 3, while direction() gives the unit vector.
  const OdGeLine3d line(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 2));
  EXPECT_DOUBLE_EQ(seg.length(), 5);
  // Parameters on a segment are fractions of it: half of the length 5.
  EXPECT_DOUBLE_EQ(seg.length(0.25, 0.75), 2.5);
  EXPECT_TRUE(Near(seg.midPoint(), OdGePoint3d(1.5, 2, 0)));
  EXPECT_TRUE(Near(seg.evalPoint(1), OdGePoint3d(3, 4, 0)));
  EXPECT_TRUE(Near(ray.evalPoint(2), OdGePoint3d(6, 8, 0)));
  EXPECT_TRUE(Near(line.evalPoint(1), OdGePoint3d(1, 1, 3)));
  EXPECT_TRUE(Near(line.evalPoint(-1), OdGePoint3d(1, 1, -1)));
  EXPECT_TRUE(Near(seg.direction(), OdGeVector3d(0.6, 0.8, 0)));
  EXPECT_TRUE(Near(line.direction(), OdGeVector3d(0, 0, 1)));
  // The point is ten times (3, 4, 0). The segment holds the parameter at 1, the ray lets it run to
  // 10 but holds it at 0 behind its start, and the line holds nothing: (-3 - 1) / 2 = -2.
  EXPECT_DOUBLE_EQ(seg.paramOf(OdGePoint3d(30, 40, 0)), 1);
  EXPECT_DOUBLE_EQ(ray.paramOf(OdGePoint3d(30, 40, 0)), 10);
  EXPECT_DOUBLE_EQ(ray.paramOf(OdGePoint3d(-30, -40, 0)), 0);
  EXPECT_DOUBLE_EQ(line.paramOf(OdGePoint3d(0, 0, -3)), -2);

  // A value no end has, so that a call which returns true without writing the point is noticed.
  OdGePoint3d p(-1, -1, -1);
  EXPECT_TRUE(seg.hasStartPoint(p));
  EXPECT_TRUE(Near(p, OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(seg.hasEndPoint(p));
  EXPECT_TRUE(Near(p, OdGePoint3d(3, 4, 0)));
  p = OdGePoint3d(-1, -1, -1);
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_FALSE(ray.hasEndPoint(p));
  // Still the start from the call before: a refused end leaves the point as it was.
  EXPECT_TRUE(Near(p, OdGePoint3d(0, 0, 0)));
  p = OdGePoint3d(-1, -1, -1);
  EXPECT_FALSE(line.hasStartPoint(p));
  EXPECT_FALSE(line.hasEndPoint(p));
  EXPECT_EQ(p, OdGePoint3d(-1, -1, -1));

  // The defaults: the x axis, a ray and a unit segment along it.
  EXPECT_TRUE(Near(OdGeLineSeg3d().endPoint(), OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(Near(OdGeRay3d().direction(), OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(OdGeLine3d() == OdGeLine3d::kXAxis);
  OdGeLine3d unbounded;
  seg.getLine(unbounded);
  // The line takes over the segment's scale too, so parameter 2 is twice (3, 4, 0).
  EXPECT_TRUE(Near(unbounded.evalPoint(2), OdGePoint3d(6, 8, 0)));
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)).isKindOf(OdGe::kCurve3d));
  EXPECT_FALSE(seg.isKindOf(OdGe::kRay3d));
  EXPECT_EQ(ray.type(), OdGe::kRay3d);
}

// Two entities and whether they meet; the point at is compared only where they do.
struct IntersectCase {
  const char* name;
  Kind k1;
  OdGePoint3d a1, b1;
  Kind k2;
  OdGePoint3d a2, b2;
  bool meets;
  OdGePoint3d at;
};

TEST(GeLinearEnt, IntersectionsOfSegmentsRaysAndLines)
{
  // O merely fills the last column of the rows that do not meet.
  const OdGePoint3d A(0, 0, 0), B(10, 0, 0), O;
  // Two rows enclose the default tolerance: an end 5e-11 short still meets, one 5e-10 short does
  // not. Segments overlapping on one line share many points but no single one, so they count as
  // not meeting.
  const IntersectCase cases[] = {
    {"crossing segments", kSeg, A, B, kSeg, {5, -5, 0}, {5, 5, 0}, true, {5, 0, 0}},
    {"segment ends short", kSeg, A, {4, 0, 0}, kSeg, {5, -5, 0}, {5, 5, 0}, false, O},
    {"as lines they cross", kLine, A, {4, 0, 0}, kLine, {5, -5, 0}, {5, 5, 0}, true, {5, 0, 0}},
    {"segment and line beyond its end", kSeg, A, {4, 0, 0}, kLine, {5, -5, 0}, {5, 5, 0}, false, O},
    {"passing above each other", kSeg, A, B, kSeg, {5, -5, 3}, {5, 5, 3}, false, O},
    {"parallel", kLine, A, B, kLine, {0, 1, 0}, {10, 1, 0}, false, O},
    {"overlapping on one line", kSeg, A, B, kSeg, {5, 0, 0}, {15, 0, 0}, false, O},
    {"ray behind", kRay, A, B, kSeg, {-5, -1, 0}, {-5, 1, 0}, false, O},
    {"ray ahead", kRay, A, B, kSeg, {5, -1, 0}, {5, 1, 0}, true, {5, 0, 0}},
    {"touching at an end", kSeg, A, B, kSeg, {10, 0, 0}, {10, 7, 0}, true, {10, 0, 0}},
    {"short by less than the tolerance", kSeg, A, {5 - 5e-11, 0, 0}, kSeg, {5, -5, 0}, {5, 5, 0}, true,
     {5, 0, 0}},
    {"short by more than the tolerance", kSeg, A, {5 - 5e-10, 0, 0}, kSeg, {5, -5, 0}, {5, 5, 0}, false, O},
    {"slanted in space", kLine, {0, 0, 0}, {1, 1, 1}, kLine, {2, 0, 2}, {0, 2, 0}, true, {1, 1, 1}},
  };
  for (const IntersectCase& c : cases) {
    auto l1 = make(c.k1, c.a1, c.b1);
    auto l2 = make(c.k2, c.a2, c.b2);
    // On a miss the point must come back untouched, which this odd value makes visible.
    OdGePoint3d p(-7, -7, -7);
    EXPECT_EQ(l1->intersectWith(*l2, p), c.meets) << c.name;
    if (c.meets)
      EXPECT_TRUE(Near(p, c.at)) << c.name;
    else
      EXPECT_EQ(p, OdGePoint3d(-7, -7, -7)) << c.name;
    OdGePoint3d q;
    // Swapping the two must not change the answer; here only the answer is compared, not the
    // point.
    EXPECT_EQ(l2->intersectWith(*l1, q), c.meets) << c.name << " (turned round)";
  }
}

struct DirectionCase {
  OdGeVector3d d1, d2;
  double tol;
  bool parallel, perpendicular;
};

TEST(GeLinearEnt, ParallelAndPerpendicularByDirectionWithTheTolerance)
{
  // The vectors differ in length and sense, which must not count. (1, 0, 0) and (1, 1e-6, 0) are
  // about 1e-6 apart in angle: not parallel at 1e-10, parallel at 1e-5.
  const DirectionCase cases[] = {
    {{1, 0, 0}, {-4, 0, 0}, 1e-10, true, false},
    {{1, 0, 0}, {0, 0, 3}, 1e-10, false, true},
    {{1, 0, 0}, {1, 1e-11, 0}, 1e-10, true, false},
    {{1, 0, 0}, {1, 1e-6, 0}, 1e-10, false, false},
    {{1, 0, 0}, {1, 1e-6, 0}, 1e-5, true, false},
    {{1, 0, 0}, {1e-6, 1, 0}, 1e-5, false, true},
    {{1, 1, 0}, {1, -1, 5}, 1e-10, false, true},
  };
  for (const DirectionCase& c : cases) {
    // Where the lines lie does not matter, nor their kinds.
    const OdGeLine3d l1(OdGePoint3d(1, 2, 3), c.d1);
    const OdGeRay3d l2(OdGePoint3d(-40, 7, 9), c.d2);
    const OdGeTol tol(c.tol);
    EXPECT_EQ(l1.isParallelTo(l2, tol), c.parallel) << c.d1 << c.d2;
    EXPECT_EQ(l1.isPerpendicularTo(l2, tol), c.perpendicular) << c.d1 << c.d2;
  }
  // a and b lie apart on the x axis, and c is shifted by 1 in y, so c is parallel to a but not
  // colinear with it.
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), b(OdGePoint3d(5, 0, 0), OdGePoint3d(9, 0, 0));
  const OdGeLineSeg3d c(OdGePoint3d(5, 1, 0), OdGePoint3d(9, 1, 0));
  EXPECT_TRUE(a.isColinearTo(b));
  EXPECT_FALSE(a.isColinearTo(c));
  EXPECT_TRUE(a.isParallelTo(c));
}

// Two entities and the expected nearest point on each, the first being the one the call is made
// on.
struct PairCase {
  const char* name;
  Kind k1;
  OdGePoint3d a1, b1;
  Kind k2;
  OdGePoint3d a2, b2;
  OdGePoint3d onThis, onOther;
};

TEST(GeLinearEnt, ClosestPointsOfTwoLinearEntities)
{
  // In "both clamped" the carrying lines cross at (3, 0, 0), outside both segments, so the answer
  // is an end of each. In the parallel row the start (0, 0, 0) is sqrt(13) away, its end (4, 0, 0)
  // is 3 away, and the other's start is 3 away too; the end is found first and stays.
  const PairCase cases[] = {
    {"crossing above each other", kSeg, {0, 0, 0}, {10, 0, 0}, kSeg, {5, -5, 3}, {5, 5, 3}, {5, 0, 0}, {5, 0, 3}},
    {"apart on one line", kSeg, {0, 0, 0}, {1, 0, 0}, kSeg, {3, 0, 0}, {4, 0, 0}, {1, 0, 0}, {3, 0, 0}},
    {"foot beyond the end", kSeg, {0, 0, 0}, {1, 0, 0}, kSeg, {3, -1, 0}, {3, 1, 0}, {1, 0, 0}, {3, 0, 0}},
    {"both clamped", kSeg, {0, 0, 0}, {1, 0, 0}, kSeg, {3, 2, 0}, {3, 5, 0}, {1, 0, 0}, {3, 2, 0}},
    {"ray against a segment behind it", kRay, {0, 0, 0}, {1, 0, 0}, kSeg, {-5, -1, 1}, {-5, 1, 1}, {0, 0, 0},
     {-5, 0, 1}},
    {"unbounded lines", kLine, {0, 0, 0}, {1, 0, 0}, kLine, {7, 0, 2}, {7, 1, 2}, {7, 0, 0}, {7, 0, 2}},
    // Parallel pairs at one distance: the first found (this one's start,
    // its end, then the other's ends) wins.
    {"parallel segments side by side", kSeg, {0, 0, 0}, {4, 0, 0}, kSeg, {2, 3, 0}, {9, 3, 0}, {4, 0, 0},
     {4, 3, 0}},
  };
  for (const PairCase& c : cases) {
    auto l1 = make(c.k1, c.a1, c.b1);
    auto l2 = make(c.k2, c.a2, c.b2);
    // These refer to the entities they were found on, so l1 and l2 are kept in variables until the
    // checks are done.
    OdGePointOnCurve3d onThis, onOther;
    l1->getClosestPointTo(*l2, onThis, onOther);
    EXPECT_TRUE(Near(onThis.point(), c.onThis)) << c.name;
    EXPECT_TRUE(Near(onOther.point(), c.onOther)) << c.name;
    EXPECT_EQ(onOther.curve(), l2.get());
  }
}

TEST(GeLinearEnt, EqualityMeansTheSamePointSetAndTransformsMoveBoth)
{
  // b - a is (3, 4, 0), so (7, 10, 3) is two steps from a and (-2, -2, 3) one step back. A segment
  // may be turned round and stay equal, but a ray may not, since its start counts.
  const OdGePoint3d a(1, 2, 3), b(4, 6, 3);
  EXPECT_TRUE(OdGeLineSeg3d(a, b) == OdGeLineSeg3d(b, a));
  EXPECT_FALSE(OdGeLineSeg3d(a, b) == OdGeLineSeg3d(a, OdGePoint3d(4, 6, 4)));
  EXPECT_TRUE(OdGeRay3d(a, b) == OdGeRay3d(a, OdGePoint3d(7, 10, 3)));
  EXPECT_FALSE(OdGeRay3d(a, b) == OdGeRay3d(b, a));
  EXPECT_TRUE(OdGeLine3d(a, b) == OdGeLine3d(OdGePoint3d(7, 10, 3), OdGePoint3d(-2, -2, 3)));
  // Different kinds are unequal even when defined by the same two points.
  EXPECT_FALSE(OdGeLine3d(a, b) == OdGeLineSeg3d(a, b));
  EXPECT_TRUE(OdGeLineSeg3d(a, b).isEqualTo(OdGeLineSeg3d(a, OdGePoint3d(4, 6, 3 + 1e-11))));

  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  seg.transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(Near(seg.endPoint(), OdGePoint3d(0, 10, 0)));
  // copy() hands over a new object, which the unique_ptr deletes. It is taken after the turn, so
  // it must hold the moved points.
  std::unique_ptr<OdGeEntity3d> copy(seg.copy());
  EXPECT_TRUE(*copy == seg);
  EXPECT_EQ(copy->type(), OdGe::kLineSeg3d);

  // Closest pairs are the kit's for linear entities only.
  struct Other : OdGeCurve3d {
    // A curve that is none of the linear kinds; its other members return fixed values, as only its
    // kind matters here.
    OdGe::EntityId type() const override { return OdGe::kCurve3d; }
    OdGeEntity3d* copy() const override { return new Other; }
    bool isEqualTo(const OdGeEntity3d&, const OdGeTol&) const override { return false; }
    OdGeEntity3d& transformBy(const OdGeMatrix3d&) override { return *this; }
    OdGePoint3d evalPoint(double) const override { return OdGePoint3d(); }
    double paramOf(const OdGePoint3d&, const OdGeTol&) const override { return 0; }
    bool hasStartPoint(OdGePoint3d&) const override { return false; }
    bool hasEndPoint(OdGePoint3d&) const override { return false; }
  } other;
  OdGePointOnCurve3d p1, p2;
  // The refusal is an exception, so a caller cannot mistake unset points for an answer.
  EXPECT_THROW(seg.getClosestPointTo(other, p1, p2), OdError);
}

} // namespace
