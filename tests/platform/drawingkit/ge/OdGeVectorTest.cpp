// Vectors and points of the geometry library: normalising with a status,
// the direction tests with their tolerance, angles, projections and the
// point operations, each against hand-computed values.
#include "GeTestKit.h"
#include <OdGeContext.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <cmath>

namespace {

// Checks the vector and point types together with the tolerance object they are compared by. The
// table tests put lengths and directions just inside and just outside a tolerance, then repeat
// them with another tolerance to show that the argument decides and not a fixed limit. Calls that
// report a status get a variable preset to a value no case expects, so a call that forgets to set
// it is noticed. Operations that change their object run on local copies, which leaves the tables
// intact and the tests independent of each other.
TEST(GeContext, GlobalToleranceIsTenToTheMinusTenForPointsAndVectors)
{
  EXPECT_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(OdGeContext::gTol.equalVector(), 1e-10);
  // One number sets both the point and the vector tolerance.
  const OdGeTol both(0.5);
  EXPECT_EQ(both.equalPoint(), 0.5);
  EXPECT_EQ(both.equalVector(), 0.5);
}

// A vector, the tolerance for its length, and the vector and status expected afterwards.
struct NormalizeCase {
  OdGeVector3d v;
  double tol;
  OdGeVector3d result;
  OdGe::ErrorCondition status;
};

TEST(GeVector, NormalizeReportsZeroLengthAndLeavesSuchVectorsAlone)
{
  // The tolerance is an absolute length: 1e-11 counts as zero at 1e-10 but becomes a unit vector
  // at 1e-12, and even 0.5 counts as zero at 1.0. A vector counted as zero keeps its components.
  const NormalizeCase cases[] = {
    {{3, 4, 0}, 1e-10, {0.6, 0.8, 0}, OdGe::kOk},
    {{0, 0, -2}, 1e-10, {0, 0, -1}, OdGe::kOk},
    {{0, 0, 0}, 1e-10, {0, 0, 0}, OdGe::k0This},
    {{1e-11, 0, 0}, 1e-10, {1e-11, 0, 0}, OdGe::k0This},
    {{1e-11, 0, 0}, 1e-12, {1, 0, 0}, OdGe::kOk},
    {{0.5, 0, 0}, 1.0, {0.5, 0, 0}, OdGe::k0This},
  };
  for (const NormalizeCase& c : cases) {
    OdGeVector3d v = c.v;
    // None of the cases expects this status, so kOk can't be left over from the start.
    OdGe::ErrorCondition status = OdGe::kDegenerateGeometry;
    v.normalize(OdGeTol(c.tol), status);
    EXPECT_EQ(status, c.status) << c.v;
    EXPECT_TRUE(Near(v, c.result, 1e-15)) << c.v;
  }
  OdGeVector3d v(0, 3, 4);
  // Returns the length from before, sqrt(9 + 16) = 5, while the vector itself becomes a unit
  // vector.
  EXPECT_DOUBLE_EQ(v.normalizeGetLength(), 5);
  EXPECT_TRUE(Near(v, OdGeVector3d(0, 0.6, 0.8)));
  EXPECT_TRUE(Near(OdGeVector3d(2, 0, 0).normal(), OdGeVector3d(1, 0, 0)));
}

// Two vectors with the answers of the three direction tests. One status serves all three, because
// it depends on the vectors and not on the question.
struct DirectionCase {
  OdGeVector3d a, b;
  double tol;
  bool parallel, codirectional, perpendicular;
  OdGe::ErrorCondition status;
};

TEST(GeVector, DirectionTestsCompareUnitVectorsWithinTheTolerance)
{
  // A side component of 1e-9 on a unit vector is a deviation of about 1e-9: too much at 1e-10,
  // accepted at 1e-8. The vectors (1, 1, 0) and (-1, 1, 7) are perpendicular since -1 + 1 + 0 = 0.
  // With a zero vector every answer is false, and the status tells whether the object (k0This) or
  // the argument (k0Arg1) was at fault.
  const DirectionCase cases[] = {
    {{1, 0, 0}, {2, 0, 0}, 1e-10, true, true, false, OdGe::kOk},
    {{1, 0, 0}, {-3, 0, 0}, 1e-10, true, false, false, OdGe::kOk},
    {{1, 0, 0}, {0, 5, 0}, 1e-10, false, false, true, OdGe::kOk},
    {{1, 1, 0}, {-1, 1, 7}, 1e-10, false, false, true, OdGe::kOk},
    {{1, 0, 0}, {1, 1e-11, 0}, 1e-10, true, true, false, OdGe::kOk},
    {{1, 0, 0}, {1, 1e-9, 0}, 1e-10, false, false, false, OdGe::kOk},
    {{1, 0, 0}, {1, 1e-9, 0}, 1e-8, true, true, false, OdGe::kOk},
    {{1, 0, 0}, {1e-9, 1, 0}, 1e-10, false, false, false, OdGe::kOk},
    {{1, 0, 0}, {1e-9, 1, 0}, 1e-8, false, false, true, OdGe::kOk},
    // Lengths do not matter: tiny vectors keep their direction.
    {{1e-6, 0, 0}, {0, 0, 1e6}, 1e-10, false, false, true, OdGe::kOk},
    {{0, 0, 0}, {1, 0, 0}, 1e-10, false, false, false, OdGe::k0This},
    {{1, 0, 0}, {0, 0, 0}, 1e-10, false, false, false, OdGe::k0Arg1},
    {{1e-11, 0, 0}, {1, 0, 0}, 1e-10, false, false, false, OdGe::k0This},
  };
  for (const DirectionCase& c : cases) {
    const OdGeTol tol(c.tol);
    // A separate status for each call, so that one call can't cover for another that doesn't write
    // its own.
    OdGe::ErrorCondition s1 = OdGe::kSingularPoint, s2 = OdGe::kSingularPoint, s3 = OdGe::kSingularPoint;
    EXPECT_EQ(c.a.isParallelTo(c.b, tol, s1), c.parallel) << c.a << c.b;
    EXPECT_EQ(c.a.isCodirectionalTo(c.b, tol, s2), c.codirectional) << c.a << c.b;
    EXPECT_EQ(c.a.isPerpendicularTo(c.b, tol, s3), c.perpendicular) << c.a << c.b;
    EXPECT_EQ(s1, c.status);
    EXPECT_EQ(s2, c.status);
    EXPECT_EQ(s3, c.status);
    // The overloads without a status must answer the same, even for zero vectors.
    EXPECT_EQ(c.a.isParallelTo(c.b, tol), c.parallel);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b, tol), c.perpendicular);
  }
  EXPECT_TRUE(OdGeVector3d(1e-11, 0, 0).isZeroLength());
  EXPECT_FALSE(OdGeVector3d(1e-9, 0, 0).isZeroLength());
  EXPECT_TRUE(OdGeVector3d(1e-9, 0, 0).isZeroLength(OdGeTol(1e-8)));
}

// The plain angle, from 0 to pi, and the angle turned about the reference, from 0 up to but not
// including 2 pi.
struct AngleCase {
  OdGeVector3d a, b, reference;
  double angle, aboutReference;
};

TEST(GeVector, AnglesBetweenVectorsAndAboutAReference)
{
  const OdGeVector3d z(0, 0, 1);
  // The reference gives the turn its sense. From x to y is a quarter turn about z but three
  // quarters about -z, and from (1, 1, 0) to x about z is 2 pi - pi/4 = 7 pi/4. From x to (1, 0,
  // 1) the cross product is (0, -1, 0), along the given reference, so the angle stays pi/4. A zero
  // vector gives 0.
  const AngleCase cases[] = {
    {{1, 0, 0}, {0, 1, 0}, z, kPi / 2, kPi / 2},
    {{1, 0, 0}, {0, 1, 0}, -z, kPi / 2, 3 * kPi / 2},
    {{1, 0, 0}, {0, -2, 0}, z, kPi / 2, 3 * kPi / 2},
    {{1, 0, 0}, {-1, 0, 0}, z, kPi, kPi},
    {{1, 0, 0}, {3, 0, 0}, -z, 0, 0},
    {{1, 1, 0}, {1, 0, 0}, z, kPi / 4, 7 * kPi / 4},
    {{1, 0, 0}, {1, 0, 1}, OdGeVector3d(0, -1, 0), kPi / 4, kPi / 4},
    {{0, 0, 0}, {1, 0, 0}, z, 0, 0},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(c.a.angleTo(c.b), c.angle, 1e-12) << c.a << c.b;
    EXPECT_NEAR(c.a.angleTo(c.b, c.reference), c.aboutReference, 1e-12) << c.a << c.b << c.reference;
    // A full turn must come out as 0: adding 2 pi to a tiny negative angle could otherwise round
    // to 2 pi.
    EXPECT_LT(c.a.angleTo(c.b, c.reference), 2 * kPi);
  }
}

TEST(GeVector, AngleOnPlaneIsMeasuredFromTheFirstAxisAboutTheNormal)
{
  // First axis y, second axis -x, normal z. The vector x points against the second axis and so
  // lies at 3 pi/2. The origin (5, 5, 5) has no effect, because vectors have no position.
  const OdGePlane turned(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  // The part along the normal is dropped: (-1, -1, -3) on the XY plane is measured as (-1, -1), at
  // 5 pi/4. A vector along the normal leaves nothing in the plane and gives 0.
  struct Case {
    const OdGePlane* plane;
    OdGeVector3d v;
    double angle;
  } cases[] = {
    {&OdGePlane::kXYPlane, {0, 1, 5}, kPi / 2},
    {&OdGePlane::kXYPlane, {-1, -1, -3}, 5 * kPi / 4},
    {&OdGePlane::kXYPlane, {0, 0, 1}, 0},
    {&turned, {1, 0, 0}, 3 * kPi / 2},
    {&turned, {0, 2, 0}, 0},
    {&OdGePlane::kYZPlane, {7, 0, 1}, kPi / 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.v.angleOnPlane(*c.plane), c.angle, 1e-12) << c.v;
}

TEST(GeVector, PerpendicularsProjectionsRotationsAndProducts)
{
  EXPECT_TRUE(Near(OdGeVector3d(0, 0, 1).perpVector(), OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(Near(OdGeVector3d(1, 0, 0).perpVector(), OdGeVector3d(0, 1, 0)));
  const OdGeVector3d odd(1, 2, 3);
  // A vector off the axes, for which the test asks just for a right angle and unit length and
  // leaves the direction open.
  EXPECT_TRUE(odd.perpVector().isPerpendicularTo(odd));
  EXPECT_NEAR(odd.perpVector().length(), 1, 1e-15);
  // The normal's length of 5 must not scale the part taken away; just z is removed.
  EXPECT_TRUE(Near(OdGeVector3d(1, 2, 3).orthoProject(OdGeVector3d(0, 0, 5)), OdGeVector3d(1, 2, 0)));
  EXPECT_TRUE(Near(OdGeVector3d(1, 0, 0).rotateBy(kPi / 2, OdGeVector3d(0, 0, 2)), OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(Near(OdGeVector3d(1, 0, 0).crossProduct(OdGeVector3d(0, 1, 0)), OdGeVector3d(0, 0, 1)));
  EXPECT_DOUBLE_EQ(OdGeVector3d(1, 2, 3).dotProduct(OdGeVector3d(4, -5, 6)), 12);
  OdGeVector3d negated(0, 1, -2);
  negated.negate();
  // Negating 0 must give -0.0. The sign bit has to be read for that, since -0.0 == 0.0 and the
  // comparison below can't tell them apart.
  EXPECT_TRUE(std::signbit(negated.x));
  EXPECT_EQ(negated, OdGeVector3d(0, -1, 2));
  // A translation does not move a vector.
  OdGeVector3d moved(1, 2, 3);
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 10, 10)));
  EXPECT_EQ(moved, OdGeVector3d(1, 2, 3));
  EXPECT_TRUE(OdGeVector3d(1, 0, 0).isEqualTo(OdGeVector3d(1 + 1e-11, 0, 0)));
  EXPECT_FALSE(OdGeVector3d(1, 0, 0) == OdGeVector3d(1 + 1e-11, 0, 0));
}

TEST(GePoint, ScaleRotateProjectAndCompare)
{
  // The result is center + factor * (p - center). A factor of 0 drops the point onto the centre,
  // and -1 mirrors it through the centre: 1 - (2 - 1) = 0.
  struct Scale {
    OdGePoint3d p, center;
    double factor;
    OdGePoint3d result;
  } scales[] = {
    {{2, 2, 2}, {1, 1, 1}, 2, {3, 3, 3}},
    {{7, -3, 4}, {1, 1, 1}, 0, {1, 1, 1}},
    {{2, 0, 0}, {1, 0, 0}, -1, {0, 0, 0}},
    {{1, 2, 3}, {0, 0, 0}, 0.5, {0.5, 1, 1.5}},
  };
  for (const Scale& s : scales) {
    OdGePoint3d p = s.p;
    EXPECT_TRUE(Near(p.scaleBy(s.factor, s.center), s.result));
  }
  OdGePoint3d r(2, 0, 0);
  // Relative to the centre the point is (1, 0, 0); a quarter turn makes that (0, 1, 0), and adding
  // the centre gives (1, 1, 0).
  EXPECT_TRUE(Near(r.rotateBy(kPi / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 0, 0)), OdGePoint3d(1, 1, 0)));
  const OdGePlane floor(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
  // From z = 3 down to z = 1 takes -2 steps along (1, 0, 1), which also moves x to -2.
  EXPECT_TRUE(Near(OdGePoint3d(0, 0, 3).project(floor, OdGeVector3d(1, 0, 1)), OdGePoint3d(-2, 0, 1)));
  EXPECT_TRUE(Near(OdGePoint3d(4, 5, 6).orthoProject(floor), OdGePoint3d(4, 5, 1)));
  // This direction runs along the plane and never reaches it, so the point comes back unchanged.
  // OdGeMatrix3d::projection throws for such a direction.
  EXPECT_TRUE(Near(OdGePoint3d(4, 5, 6).project(floor, OdGeVector3d(1, 0, 0)), OdGePoint3d(4, 5, 6)));
  EXPECT_TRUE(OdGePoint3d(1, 1, 1).isEqualTo(OdGePoint3d(1 + 5e-11, 1, 1)));
  EXPECT_FALSE(OdGePoint3d(1, 1, 1).isEqualTo(OdGePoint3d(1 + 5e-10, 1, 1)));
  EXPECT_TRUE(OdGePoint3d(1, 1, 1).isEqualTo(OdGePoint3d(1 + 5e-10, 1, 1), OdGeTol(1e-9)));
}

} // namespace
