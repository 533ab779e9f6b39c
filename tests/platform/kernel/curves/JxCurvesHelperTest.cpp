// Closest points on elliptical arcs against a search that knows nothing of
// their shape: a million points of the range, the best one refined by
// golden-section steps.
#include <JxCurvesHelper.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Returns the least distance from p to the arc over lo..hi and sets at to the parameter found by
// the refinement. It uses only evalPoint, so it shares no closest-point reasoning with the helper
// it checks.
double bruteDistance(const OdGeEllipArc3d& arc, double lo, double hi, const OdGePoint3d& p, double& at)
{
  // Over a full turn the samples lie about 6.3e-6 rad apart, so two separate minima are told apart
  // by the scan before the refinement looks at only one of them.
  const int n = 1000000;
  double best = lo, bestD = arc.evalPoint(lo).distanceTo(p);
  for (int i = 1; i <= n; ++i) {
    const double t = lo + (hi - lo) * i / n;
    const double d = arc.evalPoint(t).distanceTo(p);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  // One step either side of the best sample brackets the minimum. Clamping to lo and hi keeps the
  // refinement from finding a nearer point outside the range.
  double a = std::max(lo, best - (hi - lo) / n), b = std::min(hi, best + (hi - lo) / n);
  // Each step keeps about 0.618 of the bracket, so 100 steps shrink it beyond what a double can
  // resolve.
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 100; ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (arc.evalPoint(c).distanceTo(p) < arc.evalPoint(d).distanceTo(p))
      b = d;
    else
      a = c;
  }
  at = 0.5 * (a + b);
  // The scanned sample stays a candidate because the refined midpoint can fall just short of a
  // minimum at an end of the range.
  return std::min(bestD, arc.evalPoint(at).distanceTo(p));
}

struct ClosestCase {
  const char* name;
  double major, minor, start, end;
  JxIntersect::ExtendPoint extend;
  OdGePoint3d point;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestOnEllipArc : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestOnEllipArc, IsTheNearestPointOfTheRange)
{
  const ClosestCase& c = GetParam();
  const OdGePoint3d center(1, -2, 0.5);
  const OdGeEllipArc3d arc(center, OdGeVector3d(0.6, 0.8, 0), OdGeVector3d(-0.8, 0.6, 0), c.major, c.minor, c.start,
                           c.end);
  const OdGePoint3d p = center + (c.point - OdGePoint3d(0, 0, 0));
  OdGePoint3d closest;
  // Below every range in the table, so a parameter that is never written fails the lower bound
  // check.
  double param = -100;
  ASSERT_TRUE(JxCurvesHelper::GetClosestPointTo(arc, c.extend, p, closest, OdGeTol(), &param));
  const double lo = std::min(c.start, c.end);
  // Extending either end opens the whole ellipse: the arc 0..pi/3 is then searched over 0..2 pi.
  const double hi = c.extend == JxIntersect::kExtendNone ? std::max(c.start, c.end) : lo + 2 * kPi;
  EXPECT_GE(param, lo);
  EXPECT_LE(param, hi);
  EXPECT_LT(closest.distanceTo(arc.evalPoint(param)), 1e-12);
  double at = 0;
  const double expected = bruteDistance(arc, lo, hi, p, at);
  // Distances are compared, not parameters, since nearest points can tie: from the centre with
  // radii 3 and 1, pi/2 and 3 pi/2 are both 1 away.
  EXPECT_NEAR(closest.distanceTo(p), expected, 1e-9) << "brute force at " << at << ", helper at " << param;
}

// Points are given about the arc's centre in its frame rotated: x along
// (0.6, 0.8), y along (-0.8, 0.6).
OdGePoint3d inFrame(double x, double y, double z) { return OdGePoint3d(0.6 * x - 0.8 * y, 0.8 * x + 0.6 * y, z); }

// From (-2, -2) the arc 0..pi/3 is nearest at its end (1.5, 0.87), about 4.5 away; extended, it
// offers much nearer points on the far side.
INSTANTIATE_TEST_SUITE_P(Cases, ClosestOnEllipArc, ::testing::Values(
  ClosestCase{"OutsideAlongMajor", 3, 1, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(5, 0.1, 0)},
  ClosestCase{"InsideNearTheCentre", 3, 1, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(0.3, 0.05, 0)},
  ClosestCase{"TheCentre", 3, 1, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(0, 0, 0)},
  ClosestCase{"OffThePlane", 3, 1, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(1, 2, 7)},
  ClosestCase{"BeyondTheEndOfAnArc", 3, 1, 0, kPi / 3, JxIntersect::kExtendNone, inFrame(-2, -2, 0)},
  ClosestCase{"SameArcExtended", 3, 1, 0, kPi / 3, JxIntersect::kExtendBoth, inFrame(-2, -2, 0)},
  ClosestCase{"ExtendedAtTheStartOnly", 3, 1, 0, kPi / 3, JxIntersect::kExtendStart, inFrame(-2, -2, 0)},
  ClosestCase{"AnglesReversed", 3, 1, 2.0, 0.5, JxIntersect::kExtendNone, inFrame(0, -4, 0)},
  ClosestCase{"NegativeMinorRadius", 3, -1, 0.2, 2.9, JxIntersect::kExtendNone, inFrame(1, 1.5, 0)},
  ClosestCase{"RadiiSwapped", 1, 3, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(0.2, 0.1, 0)},
  ClosestCase{"Circle", 2, 2, 1, 5, JxIntersect::kExtendNone, inFrame(1, 1, 1)},
  ClosestCase{"Flat", 2, 0, 0, 2 * kPi, JxIntersect::kExtendNone, inFrame(1, 1, 0)},
  ClosestCase{"PastAFullTurn", 3, 1, 5.0, 12.0, JxIntersect::kExtendNone, inFrame(-3, 0.5, 0)}));

TEST(ClosestOnEllipArc, ThePlaneFormIsTheSame)
{
  // Half an ellipse running from (1, 3) through (0, 1) to (1, -1), so the second query below is
  // answered by the arc's start.
  const OdGeEllipArc2d arc(OdGePoint2d(1, 1), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 2, 1, 0, kPi);
  OdGePoint2d closest;
  ASSERT_TRUE(JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, OdGePoint2d(-3, 1), closest,
                                                OdGeTol()));
  EXPECT_NEAR(closest.x, 0, 1e-9);
  EXPECT_NEAR(closest.y, 1, 1e-9);
  ASSERT_TRUE(JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, OdGePoint2d(1, 5), closest, OdGeTol()));
  EXPECT_NEAR(closest.x, 1, 1e-9);
  EXPECT_NEAR(closest.y, 3, 1e-9);
}

TEST(ClosestOnEllipArc, NothingOfNoNumbers)
{
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, NAN);
  // A recognisable value that both refused calls must leave untouched.
  OdGePoint3d closest(7, 7, 7);
  EXPECT_FALSE(JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, OdGePoint3d(1, 1, 0), closest,
                                                 OdGeTol()));
  EXPECT_FALSE(JxCurvesHelper::GetClosestPointTo(OdGeEllipArc3d(), JxIntersect::kExtendNone,
                                                 OdGePoint3d(NAN, 0, 0), closest, OdGeTol()));
  EXPECT_EQ(closest, OdGePoint3d(7, 7, 7));
}

} // namespace
