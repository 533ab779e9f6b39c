// Intersections of the pieces the snaps see: lines, arcs and circles, in
// space, of their extensions and as the view shows them.
#include <CJxObjectSnap.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

using Curve = CJxObjectSnap::Curve;
const double kPi = std::acos(-1.0);

// Only the ends are set here; the arc fields keep whatever Curve gives them by default.
Curve line(const OdGePoint3d& a, const OdGePoint3d& b)
{
  Curve c;
  c.kind = Curve::kLine;
  c.a = a;
  c.b = b;
  return c;
}

// An arc in the plane z = h about the centre, counter-clockwise.
Curve arc(const OdGePoint3d& center, double radius, double start, double sweep)
{
  Curve c;
  c.kind = Curve::kArc;
  c.center = center;
  c.radius = radius;
  c.start = start;
  // The sweep is an angle in radians measured from start, not an end angle: start 0 with sweep kPi
  // runs from (5, 0, 0) over (0, 5, 0) to (-5, 0, 0) at radius 5.
  c.sweep = sweep;
  return c;
}

struct IntersectCase {
  const char* name;
  Curve a, b;
  bool extend, apparent;
  std::vector<OdGePoint3d> points;  // in any order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IntersectCase; without it a failing case is printed as raw bytes.
void PrintTo(const IntersectCase& c, std::ostream* os) { *os << c.name; }

class Intersections : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(Intersections, FindEveryCrossingOnce)
{
  const IntersectCase& c = GetParam();
  std::vector<OdGePoint3d> found;
  // The identity matrix stands for a view straight along z, so the skew lines at z 0 and z 5 cross
  // as seen at x 5, y 5. The expected point has z 0, which is on the first curve.
  CJxObjectSnap::Intersect(c.a, c.b, c.extend, c.apparent, OdGeMatrix3d(), found);
  // The count catches duplicates, such as a tangent point reported twice. As the points within a
  // case lie far apart, equal counts plus a match for each expected point leave no room for a
  // stray one.
  ASSERT_EQ(found.size(), c.points.size());
  for (const OdGePoint3d& p : c.points)
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const OdGePoint3d& q) { return q.distanceTo(p) < 1e-9; }))
      << p.x << "," << p.y << "," << p.z;
}

// The two circles of radius 5 have centres 8 apart, so they cross at x 4, at heights of plus and
// minus sqrt(25 - 16) = 3. Case names become test names and must be unique, with letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Intersections, ::testing::Values(
  IntersectCase{"CrossingLines", line({0, 0, 0}, {10, 10, 0}), line({0, 10, 0}, {10, 0, 0}), false, false, {{5, 5, 0}}},
  IntersectCase{"LinesMeetingOnlyExtended", line({0, 0, 0}, {1, 0, 0}), line({5, 1, 0}, {5, 2, 0}), false, false, {}},
  IntersectCase{"LinesMeetingExtended", line({0, 0, 0}, {1, 0, 0}), line({5, 1, 0}, {5, 2, 0}), true, false, {{5, 0, 0}}},
  IntersectCase{"ParallelLinesNever", line({0, 0, 0}, {1, 0, 0}), line({0, 1, 0}, {1, 1, 0}), true, false, {}},
  IntersectCase{"SkewLinesNotInSpace", line({0, 0, 0}, {10, 10, 0}), line({0, 10, 5}, {10, 0, 5}), true, false, {}},
  IntersectCase{"SkewLinesAsSeen", line({0, 0, 0}, {10, 10, 0}), line({0, 10, 5}, {10, 0, 5}), false, true, {{5, 5, 0}}},
  IntersectCase{"LineThroughACircle", line({-10, 0, 0}, {10, 0, 0}), arc({0, 0, 0}, 5, 0, 2 * kPi), false, false,
                {{-5, 0, 0}, {5, 0, 0}}},
  IntersectCase{"LineTouchingACircle", line({-10, 5, 0}, {10, 5, 0}), arc({0, 0, 0}, 5, 0, 2 * kPi), false, false,
                {{0, 5, 0}}},
  IntersectCase{"UpperHalfArcMeetsOnce", line({0, -10, 0}, {0, 10, 0}), arc({0, 0, 0}, 5, 0, kPi), false, false,
                {{0, 5, 0}}},
  IntersectCase{"ArcExtendedToItsCircle", line({0, -10, 0}, {0, 10, 0}), arc({0, 0, 0}, 5, 0, kPi), true, false,
                {{0, 5, 0}, {0, -5, 0}}},
  IntersectCase{"TwoCircles", arc({0, 0, 0}, 5, 0, 2 * kPi), arc({8, 0, 0}, 5, 0, 2 * kPi), false, false,
                {{4, 3, 0}, {4, -3, 0}}},
  IntersectCase{"CirclesApart", arc({0, 0, 0}, 1, 0, 2 * kPi), arc({8, 0, 0}, 1, 0, 2 * kPi), true, false, {}}),
  [](const ::testing::TestParamInfo<IntersectCase>& info) { return std::string(info.param.name); });

TEST(ObjectSnapCurves, ClosestAndPieces)
{
  const Curve half = arc({0, 0, 0}, 5, 0, kPi);
  // Below the half circle the nearest point is an end, on its circle below.
  EXPECT_TRUE(CJxObjectSnap::Closest(half, OdGePoint3d(4, -1, 0)).isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(CJxObjectSnap::Closest(half, OdGePoint3d(0, -1, 0), true).isEqualTo(OdGePoint3d(0, -5, 0)));
  const Curve l = line({0, 0, 0}, {10, 0, 0});
  EXPECT_TRUE(CJxObjectSnap::Closest(l, OdGePoint3d(20, 3, 0)).isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(CJxObjectSnap::Closest(l, OdGePoint3d(20, 3, 0), true).isEqualTo(OdGePoint3d(20, 0, 0)));
  CJxObjectSnap::Entity e;
  e.curves = {l, line({10, 0, 0}, {10, 10, 0})};
  // The point is 1 from the second line and about 8.06 from the end of the first. The assertion
  // stops the test before a null piece is dereferenced.
  ASSERT_NE(CJxObjectSnap::PieceAt(e, OdGePoint3d(11, 8, 0)), nullptr);
  EXPECT_TRUE(CJxObjectSnap::PieceAt(e, OdGePoint3d(11, 8, 0))->b.isEqualTo(OdGePoint3d(10, 10, 0)));
  EXPECT_EQ(CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kApparentIntersection), 2048);
}

} // namespace
