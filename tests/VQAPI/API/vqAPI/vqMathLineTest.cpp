// Math lines of the automation interface: segments, rays and unbounded
// lines, their points, lengths, intersections and closest points, and the
// lines and distances the factory makes with them, case by case.
#include "vqMathLine_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathUtility_o.h"
#include "vqMathVector_o.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The cast is unchecked: the pointer must be non-null and made as a vqMathPoint_o.
OdGePoint3d at(vqMathPoint* p) { return static_cast<vqMathPoint_o*>(p)->m_point; }

// Checks for null before at() reads the point. The assertion leaves this helper alone, so the
// calling test goes on after a failure here.
void expectAt(vqMathPoint* p, const OdGePoint3d& q)
{
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(at(p).isEqualTo(q, OdGeTol(1e-9))) << at(p).x << " " << at(p).y << " " << at(p).z;
}

TEST(MathLine, PointsLengthAndType)
{
  struct Case {
    const char* name;
    vqMathLineType_e type;
    // The answer expected of GetLength: 1 for a segment, 0 for a line without an end.
    int lengthRc;
    double length;
  } const cases[] = {{"Bounded", vqMathLineType_Bounded, 1, 5},
                     {"Ray", vqMathLineType_Ray, 0, 0},
                     {"Infinite", vqMathLineType_Infinite, 0, 0},
                     {"AnyOtherValueIsUnbounded", vqMathLineType_e(7), 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathLine_o line(nullptr, 0, 0, 0, 3, 4, 0, c.type);
    // Starts at -1, so the 0 expected of rays and unbounded lines shows that the length is written
    // even when the answer is 0.
    double length = -1;
    EXPECT_EQ(line.GetLength(&length), c.lengthRc);
    EXPECT_EQ(length, c.length);
    vqMathLineType_e type;
    ASSERT_TRUE(line.GetType(&type));
    // The type is reported as it was given, so 7 comes back as 7 although the line is measured as
    // an unbounded one.
    EXPECT_EQ(type, c.type);
    vqMathPoint* p = nullptr;
    ASSERT_TRUE(line.get_EndPoint(&p));
    expectAt(p, OdGePoint3d(3, 4, 0));
    vqMathVector* d = nullptr;
    ASSERT_TRUE(line.GetDirection(&d));
    // The direction has unit length whatever the distance of the two points: (3, 4, 0) over 5 is
    // (0.6, 0.8, 0).
    EXPECT_TRUE(static_cast<vqMathVector_o*>(d)->m_vector.isEqualTo(OdGeVector3d(0.6, 0.8, 0)));
  }
  vqMathLine_o seg(nullptr, 0, 0, 0, 10, 0, 0, vqMathLineType_Bounded);
  vqMathPoint_o start(nullptr, 5, 5, 0);
  // Moving the start leaves the end where it was, so the segment turns and changes length instead
  // of being shifted.
  ASSERT_TRUE(seg.put_StartPoint(&start));
  vqMathPoint* p = nullptr;
  seg.get_StartPoint(&p);
  expectAt(p, OdGePoint3d(5, 5, 0));
  seg.get_EndPoint(&p);
  expectAt(p, OdGePoint3d(10, 0, 0));
  // A ray stays a ray when its points move.
  vqMathLine_o ray(nullptr, 0, 0, 0, 1, 0, 0, vqMathLineType_Ray);
  vqMathPoint_o end(nullptr, 0, 2, 0);
  ASSERT_TRUE(ray.put_EndPoint(&end));
  vqMathLineType_e type;
  ray.GetType(&type);
  EXPECT_EQ(type, vqMathLineType_Ray);
  // The ray now runs from the origin up the y axis, and this point lies behind its start. The
  // nearest point is the start itself; an unbounded line would give (0, -5, 0).
  vqMathPoint_o behind(nullptr, 0, -5, 0);
  ASSERT_TRUE(ray.GetClosestPointTo(&behind, &p));
  expectAt(p, OdGePoint3d(0, 0, 0));
  EXPECT_FALSE(ray.put_StartPoint(nullptr));
  vqMathTransform_o up(nullptr);
  // Row 2, column 3, counted from 0, is the shift along z, so the start at the origin moves to (0,
  // 0, 1).
  up.SetElementAt(2, 3, 1);
  ASSERT_TRUE(ray.TransformBy(&up));
  ray.get_StartPoint(&p);
  expectAt(p, OdGePoint3d(0, 0, 1));
}

TEST(MathLine, ClosestPointsOfTwoLines)
{
  // a and b are the ends of the line asked, c and d those of its argument. With
  // "FeetOutsideTheSegments" the unbounded lines would meet at (5, 0, 0), which is on neither
  // segment, so the answers are the nearest ends, (1, 0, 0) and (5, 1, 0).
  struct Case {
    const char* name;
    OdGePoint3d a, b, c, d;
    OdGePoint3d onOther, onThis;
  } const cases[] = {
      {"CrossingAboveEachOther", {0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, {5, 0, 3}, {5, 0, 0}},
      {"ParallelApart", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, {3, 0, 0}, {1, 0, 0}},
      {"FeetOutsideTheSegments", {0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 1, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathLine_o self(nullptr, c.a.x, c.a.y, c.a.z, c.b.x, c.b.y, c.b.z, vqMathLineType_Bounded);
    vqMathLine_o other(nullptr, c.c.x, c.c.y, c.c.z, c.d.x, c.d.y, c.d.z, vqMathLineType_Bounded);
    vqMathPoint* onOther = nullptr;
    vqMathPoint* onThis = nullptr;
    // The point on the argument comes first and the one on the line itself second; swapping them
    // would fail in all three cases.
    ASSERT_TRUE(self.GetClosestPointToLinearObject(&other, &onOther, &onThis));
    expectAt(onOther, c.onOther);
    expectAt(onThis, c.onThis);
  }
  vqMathLine_o x(nullptr, 0, 0, 0, 1, 0, 0, vqMathLineType_Infinite);
  vqMathLine_o y(nullptr, 0, 0, 0, 0, 1, 0, vqMathLineType_Infinite);
  bool r = false;
  ASSERT_TRUE(x.IsPerpendicularToLine(&y, 1e-9, &r));
  EXPECT_TRUE(r);
  // r is still true from the perpendicular check, so the false expected next has to be written by
  // this call.
  ASSERT_TRUE(x.IsParallelToLine(&y, 1e-9, &r));
  EXPECT_FALSE(r);
  vqMathPoint* meet = nullptr;
  ASSERT_TRUE(x.IntersectWithLinearObject(&y, &meet));
  expectAt(meet, OdGePoint3d(0, 0, 0));
  EXPECT_FALSE(x.IntersectWithLinearObject(nullptr, &meet));
  vqMathPoint* none = nullptr;
  EXPECT_FALSE(x.GetClosestPointToLinearObject(nullptr, &none, &none));
}

// The closest point of this line to a math line or a math point, by the
// members outside the interface; the expected points are the exact
// solutions (Python's fractions) of the least distance, clamped to the
// segment or the ray.
TEST(MathLine, ClosestPointToALineOrAPoint)
{
  struct Case {
    const char* name;
    OdGePoint3d a, b;
    vqMathLineType_e type;
    // Chooses what c and d mean: with false, c is the point and d and otherType are not used.
    bool otherIsLine;
    OdGePoint3d c, d; // the other line's points, or c the point
    vqMathLineType_e otherType;
    // For the skew lines, the directions (1, 0, 2) and (2, 1, -1) are perpendicular, so the
    // parameter on this line is 3/5: (1, 2, 3) plus 0.6 times (1, 0, 2) is (1.6, 2, 4.2). For the
    // point along the ray, (2, -2, 3) projected on (1, 1, 1) gives 3/3, one step from the start,
    // so (3, 3, 3).
    OdGePoint3d onThis;
  } const cases[] = {
    {"SegmentsCrossingAboveEachOther", {0, 0, 0}, {10, 0, 0}, vqMathLineType_Bounded, true, {5, -5, 3}, {5, 5, 3},
     vqMathLineType_Bounded, {5, 0, 0}},
    {"SegmentsOnOneLineApart", {0, 0, 0}, {1, 0, 0}, vqMathLineType_Bounded, true, {3, 0, 0}, {4, 0, 0},
     vqMathLineType_Bounded, {1, 0, 0}},
    {"SkewUnboundedLines", {1, 2, 3}, {2, 2, 5}, vqMathLineType_Infinite, true, {0, -1, 5}, {2, 0, 4},
     vqMathLineType_Infinite, {1.6, 2, 4.2}},
    {"RayAndASegmentBehindIt", {0, 0, 0}, {1, 0, 0}, vqMathLineType_Ray, true, {-5, 1, 0}, {-3, 1, 0},
     vqMathLineType_Bounded, {0, 0, 0}},
    {"PointBeyondTheSegment", {0, 0, 0}, {10, 0, 0}, vqMathLineType_Bounded, false, {12, 3, 4}, {}, {}, {10, 0, 0}},
    {"PointBeyondOnAnUnboundedLine", {0, 0, 0}, {10, 0, 0}, vqMathLineType_Infinite, false, {12, 3, 4}, {}, {},
     {12, 0, 0}},
    {"PointBehindARay", {2, 2, 2}, {3, 3, 3}, vqMathLineType_Ray, false, {0, 0, 5}, {}, {}, {2, 2, 2}},
    {"PointAlongARay", {2, 2, 2}, {3, 3, 3}, vqMathLineType_Ray, false, {4, 0, 5}, {}, {}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathLine_o self(nullptr, c.a.x, c.a.y, c.a.z, c.b.x, c.b.y, c.b.z, c.type);
    // Held as a vqObject, so a line and a point go through the same call, which has to find out
    // for itself what it was given.
    std::unique_ptr<vqObject> other;
    if (c.otherIsLine)
      other.reset(new vqMathLine_o(nullptr, c.c.x, c.c.y, c.c.z, c.d.x, c.d.y, c.d.z, c.otherType));
    else
      other.reset(new vqMathPoint_o(nullptr, c.c.x, c.c.y, c.c.z));
    vqMathPoint* found = nullptr;
    ASSERT_EQ(self.GetClosestPointTo(other.get(), &found), 1);
    expectAt(found, c.onThis);
    // The found point is the caller's to delete. Should it be null, expectAt has already failed
    // and the delete does nothing.
    delete found;
  }
  // Anything but a line or a point, and a missing argument, is refused.
  vqMathLine_o x(nullptr, 0, 0, 0, 1, 0, 0, vqMathLineType_Infinite);
  vqMathPlane_o plane(nullptr);
  vqMathVector_o vector(nullptr, 1, 0, 0);
  vqMathPoint_o point(nullptr, 1, 1, 1);
  vqMathPoint* none = nullptr;
  // The casts keep the argument a vqObject*, as in the loop above, so the refusals are checked on
  // the same call.
  EXPECT_EQ(x.GetClosestPointTo(static_cast<vqObject*>(&plane), &none), 0);
  EXPECT_EQ(x.GetClosestPointTo(static_cast<vqObject*>(&vector), &none), 0);
  EXPECT_EQ(x.GetClosestPointTo(static_cast<vqObject*>(nullptr), &none), 0);
  EXPECT_EQ(x.GetClosestPointTo(static_cast<vqObject*>(&point), nullptr), 0);
  // The refused calls that were given this pointer left it untouched.
  EXPECT_EQ(none, nullptr);
}

// Parallel and perpendicular to a plane, within the tolerance: the
// expectations are the sine and cosine of the angle between the line and
// the plane's normal (unit vectors) against the tolerance.
TEST(MathLine, ParallelAndPerpendicularToAPlane)
{
  // A line is parallel where the cosine between its direction and the normal is within the
  // tolerance. {1, 0, 1e-3} against z gives about 1e-3: too much for 1e-9, small enough for 1e-2.
  // {2, -1, 3} against {1, 1, 1} gives 4 over the root of 42, about 0.62, so it is neither.
  // Lengths don't matter, as {0, 0, 5} shows.
  struct Case {
    OdGeVector3d direction, normal;
    double tolerance;
    bool parallel, perpendicular;
  } const cases[] = {
    {{1, 0, 0}, {0, 0, 1}, 1e-9, true, false},      {{0, 0, 5}, {0, 0, 1}, 1e-9, false, true},
    {{1, 2, 0}, {0, 0, 1}, 1e-9, true, false},      {{1, 0, 1e-12}, {0, 0, 1}, 1e-9, true, false},
    {{1, 0, 1e-3}, {0, 0, 1}, 1e-9, false, false},  {{1, 0, 1e-3}, {0, 0, 1}, 1e-2, true, false},
    {{1, 1, 1}, {1, 1, 1}, 1e-9, false, true},      {{1, -1, 0}, {1, 1, 1}, 1e-9, true, false},
    {{2, -1, 3}, {1, 1, 1}, 1e-9, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.direction.z << " against "
                                    << c.normal.x << " " << c.normal.y << " " << c.normal.z << " within "
                                    << c.tolerance);
    // The line starts away from the plane's own point, as the answers depend on directions and not
    // on positions.
    vqMathLine_o line(nullptr, 7, -3, 2, c.direction, vqMathLineType_Ray);
    vqMathPlane_o plane(nullptr, OdGePlane(OdGePoint3d(1, 2, 3), c.normal));
    // Set to the opposite of what is expected, so a call that answers 1 without writing r fails.
    bool r = !c.parallel;
    ASSERT_EQ(line.IsParallelToPlane(&plane, c.tolerance, &r), 1);
    EXPECT_EQ(r, c.parallel);
    r = !c.perpendicular;
    ASSERT_EQ(line.IsPerpendicularToPlane(&plane, c.tolerance, &r), 1);
    EXPECT_EQ(r, c.perpendicular);
  }
  vqMathLine_o line(nullptr, 0, 0, 0, 1, 0, 0, vqMathLineType_Bounded);
  vqMathPlane_o xy(nullptr);
  bool r = false;
  // A missing plane and a missing result are refused alike, by both members.
  EXPECT_EQ(line.IsParallelToPlane(nullptr, 1e-9, &r), 0);
  EXPECT_EQ(line.IsPerpendicularToPlane(nullptr, 1e-9, &r), 0);
  EXPECT_EQ(line.IsParallelToPlane(&xy, 1e-9, nullptr), 0);
  EXPECT_EQ(line.IsPerpendicularToPlane(&xy, 1e-9, nullptr), 0);
}

TEST(MathLine, IntersectionsWithPlanes)
{
  vqMathPlane_o xy(nullptr);
  // Its two points lie at z = 5 and z = 4, above the plane; it is the unbounded line through them
  // that reaches (1, 2, 0).
  vqMathLine_o down(nullptr, 1, 2, 5, 1, 2, 4, vqMathLineType_Infinite);
  vqMathLine_o flat(nullptr, 0, 0, 1, 1, 0, 1, vqMathLineType_Infinite);
  vqMathPoint* p = nullptr;
  ASSERT_TRUE(down.IntersectWithPlane(&xy, &p));
  expectAt(p, OdGePoint3d(1, 2, 0));
  p = nullptr;
  // A line parallel to the plane is no failure: the call answers true and leaves the null point to
  // say that there is no intersection. A caller has to check the pointer as well as the answer.
  ASSERT_TRUE(flat.IntersectWithPlane(&xy, &p));
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(flat.IntersectWithPlane(nullptr, &p));
  // Asked from the plane's side, the same pair gives the same point.
  ASSERT_TRUE(xy.IntersectWithLinearObject(&down, &p));
  expectAt(p, OdGePoint3d(1, 2, 0));

  vqMathPlane_o zx(nullptr, OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0)));
  vqMathPlane_o raised(nullptr, OdGePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1)));
  vqMathLine* line = nullptr;
  // The planes share the x axis, and the result is an unbounded line along it.
  ASSERT_TRUE(xy.IntersectWithPlane(&zx, &line));
  ASSERT_NE(line, nullptr);
  vqMathLineType_e type;
  line->GetType(&type);
  EXPECT_EQ(type, vqMathLineType_Infinite);
  bool r = false;
  vqMathVector_o alongX(nullptr, 1, 0, 0);
  vqMathVector* d = nullptr;
  line->GetDirection(&d);
  // The direction is checked for being parallel and not for being equal, so the line may run
  // either way along x.
  ASSERT_TRUE(d->IsParallelTo(&alongX, 1e-9, &r));
  EXPECT_TRUE(r);
  line = nullptr;
  // Parallel planes, here 2 apart, follow the same rule as a parallel line: true, with no line
  // given.
  ASSERT_TRUE(xy.IntersectWithPlane(&raised, &line));
  EXPECT_EQ(line, nullptr);
}

TEST(MathLine, TheFactoryMakesLinesAndMeasuresThem)
{
  vqMathUtility_o u(nullptr);
  vqMathLine* seg = nullptr;
  ASSERT_TRUE(u.CreateLine(0, 0, 0, 10, 0, 0, vqMathLineType_Bounded, &seg));
  vqMathLine* odd = nullptr;
  // The factory passes an unlisted type through unchanged instead of refusing it.
  ASSERT_TRUE(u.CreateLine(0, 0, 0, 1, 0, 0, vqMathLineType_e(7), &odd));
  vqMathLineType_e type;
  odd->GetType(&type);
  EXPECT_EQ(type, 7);
  vqMathVector_o up(nullptr, 0, 0, 1);
  vqMathLine* ray = nullptr;
  ASSERT_TRUE(u.CreateLineByPointAndDirection(1, 1, 1, &up, vqMathLineType_Ray, &ray));
  EXPECT_FALSE(u.CreateLineByPointAndDirection(1, 1, 1, nullptr, vqMathLineType_Ray, &ray));

  // The segment runs from x = 0 to x = 10, and feet beyond it are clamped to an end: from (15, 5,
  // 0) the nearest point is (10, 0, 0), and the root of 25 + 25 is 7.071.
  struct Case {
    const char* name;
    OdGePoint3d point;
    double distance;
    OdGePoint3d foot;
  } const cases[] = {{"BeyondTheEnd", {15, 5, 0}, 7.0710678118654755, {10, 0, 0}},
                     {"BeforeTheStart", {-3, 4, 0}, 5, {0, 0, 0}},
                     {"Between", {4, 2, 0}, 2, {4, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathPoint_o p(nullptr, c.point.x, c.point.y, c.point.z);
    vqMathPoint* p1 = nullptr;
    vqMathPoint* p2 = nullptr;
    double d = 0;
    ASSERT_TRUE(u.Distance(seg, &p, &p1, &p2, &d));
    EXPECT_NEAR(d, c.distance, 1e-9);
    expectAt(p1, c.foot);
    // The point comes back as the very object passed in, not as a copy, so a caller must not
    // delete both.
    EXPECT_EQ(p2, &p);
    // The results follow the order of the arguments: with the two swapped, the foot on the segment
    // comes second.
    ASSERT_TRUE(u.Distance(&p, seg, &p1, &p2, &d));
    EXPECT_EQ(p1, &p);
    expectAt(p2, c.foot);
  }
  // Two lines: the points where they come closest, this line's first.
  vqMathLine* over = nullptr;
  // This segment crosses over the first one at x = 5 and z = 3, so the distance is the height
  // between them.
  ASSERT_TRUE(u.CreateLine(5, -5, 3, 5, 5, 3, vqMathLineType_Bounded, &over));
  vqMathPoint* p1 = nullptr;
  vqMathPoint* p2 = nullptr;
  double d = 0;
  ASSERT_TRUE(u.Distance(seg, over, &p1, &p2, &d));
  EXPECT_NEAR(d, 3, 1e-9);
  expectAt(p1, OdGePoint3d(5, 0, 0));
  expectAt(p2, OdGePoint3d(5, 0, 3));
  // A plane and a line: not measured.
  vqMathPlane* xy = nullptr;
  u.CreateXYPlane(&xy);
  // Starts at -1, so the 0 below shows that a refused measurement still writes the distance. The
  // answer has to be checked, as 0 alone would look like touching.
  d = -1;
  EXPECT_FALSE(u.Distance(xy, seg, &p1, &p2, &d));
  EXPECT_EQ(d, 0);
  // Mirroring about a segment mirrors about its whole line.
  vqMathTransform* t = nullptr;
  ASSERT_TRUE(u.CreateTransformMirroringAboutLine(seg, &t));
  // x = 20 lies beyond the segment's end at 10, so just a mirror about the whole x axis takes y
  // from 3 to -3 and keeps x.
  vqMathPoint_o q(nullptr, 20, 3, 0);
  q.TransformBy(t);
  EXPECT_TRUE(q.m_point.isEqualTo(OdGePoint3d(20, -3, 0)));
}

} // namespace
