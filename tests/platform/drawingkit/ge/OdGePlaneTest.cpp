// Planes: construction and their axes, closest points, the plane tests
// with their tolerance, intersections with lines and with planes,
// reversing, equality and transforms, against hand-computed values.
#include "GeTestKit.h"
#include <OdError.h>
#include <OdGeLine3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <OdGeRay3d.h>
#include <memory>

namespace {

// Checks OdGePlane from construction to transformation, mostly with planes simple enough that
// distances and meeting points can be read off the coordinates. Tables drive the tests for points,
// pairs of planes and lines, and the symmetric questions are also asked with the two sides
// exchanged. Where a call may fail, its target is filled with a recognisable value first, so the
// test can show that the failure changed nothing. The tests build their own planes and only read
// the shared constant planes, so their order doesn't matter.
TEST(GePlane, ConstructionAxesAndClosestPoints)
{
  EXPECT_TRUE(Near(OdGePlane::kXYPlane.normal(), OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(Near(OdGePlane::kYZPlane.normal(), OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(Near(OdGePlane::kZXPlane.normal(), OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(Near(OdGePlane().normal(), OdGeVector3d(0, 0, 1)));

  // From an origin and a normal: axes by the arbitrary-axis rule.
  const OdGePlane byNormal(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 5));
  OdGePoint3d o;
  OdGeVector3d u, v;
  // get hands back the origin and the two axes. The normal was given with length 5, but the axes
  // must come out as unit vectors.
  byNormal.get(o, u, v);
  EXPECT_TRUE(Near(o, OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(Near(u, OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(Near(v, OdGeVector3d(0, 1, 0)));
  // From three points: the origin in the middle.
  const OdGePlane byPoints(OdGePoint3d(2, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 3));
  // The axes run from the middle point to the other two: u = (2, 0, 0), v = (0, 0, 3). Their cross
  // product (0, -6, 0) gives the normal, so swapping the outer points would turn it round.
  EXPECT_TRUE(Near(byPoints.normal(), OdGeVector3d(0, -1, 0)));
  // The axes keep the lengths given by the points: 0.5 * (2, 0, 0) + 1 * (0, 0, 3) = (1, 0, 3).
  EXPECT_TRUE(Near(byPoints.evalPoint(0.5, 1), OdGePoint3d(1, 0, 3)));

  // Refers to its plane by address, so the planes must outlive the table. The sign of
  // signedDistance is positive on the side the normal points to: (7, 7, 7) lies at -7 from the
  // plane whose normal is -y.
  struct Case {
    const OdGePlane* plane;
    OdGePoint3d p, closest;
    double signedDistance;
  } cases[] = {
    {&OdGePlane::kXYPlane, {1, 2, 3}, {1, 2, 0}, 3},
    {&OdGePlane::kXYPlane, {1, 2, -3}, {1, 2, 0}, -3},
    {&OdGePlane::kXYPlane, {4, 5, 0}, {4, 5, 0}, 0},
    {&byNormal, {0, 0, 0}, {0, 0, 1}, -1},
    {&byPoints, {7, 7, 7}, {7, 0, 7}, -7},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(c.plane->closestPointTo(c.p), c.closest)) << c.p;
    EXPECT_NEAR(c.plane->signedDistanceTo(c.p), c.signedDistance, 1e-12) << c.p;
    EXPECT_NEAR(c.plane->distanceTo(c.p), std::fabs(c.signedDistance), 1e-12);
    // Comparing with exactly 0 works because the expected distances are literals, and the points
    // off their plane are at least 1 away, far outside the tolerance.
    EXPECT_EQ(c.plane->isOn(c.p), c.signedDistance == 0);
  }
}

// Two planes, the tolerance to compare them with, and the three expected answers.
struct PairCase {
  const char* name;
  OdGePlane a, b;
  double tol;
  bool coplanar, parallel, perpendicular;
};

TEST(GePlane, CoplanarParallelAndPerpendicularWithTheTolerance)
{
  const OdGePoint3d O(0, 0, 0);
  const OdGeVector3d z(0, 0, 1);
  // The origin's offset decides coplanarity and the angle decides the other two. A lift of 1e-11
  // disappears in a tolerance of 1e-10, even with the normal reversed, while 1e-9 does not. The
  // normal (1e-7, 0, 1) is tilted by about 1e-7, too much for 1e-10 but little enough for 1e-6.
  const PairCase cases[] = {
    {"same plane, other origin and axes", OdGePlane(O, z), OdGePlane(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 1, 0),
                                                                       OdGeVector3d(1, 0, 0)),
     1e-10, true, true, false},
    {"lifted", OdGePlane(O, z), OdGePlane(OdGePoint3d(0, 0, 2), z), 1e-10, false, true, false},
    {"lifted within the tolerance", OdGePlane(O, z), OdGePlane(OdGePoint3d(0, 0, 1e-11), -z), 1e-10, true, true, false},
    {"lifted beyond the tolerance", OdGePlane(O, z), OdGePlane(OdGePoint3d(0, 0, 1e-9), z), 1e-10, false, true,
     false},
    {"upright", OdGePlane::kXYPlane, OdGePlane::kZXPlane, 1e-10, false, false, true},
    {"slightly tilted", OdGePlane(O, z), OdGePlane(O, OdGeVector3d(1e-7, 0, 1)), 1e-10, false, false, false},
    {"slightly tilted, coarse tolerance", OdGePlane(O, z), OdGePlane(O, OdGeVector3d(1e-7, 0, 1)), 1e-6, true, true,
     false},
    {"at 45 degrees", OdGePlane(O, z), OdGePlane(O, OdGeVector3d(1, 0, 1)), 1e-10, false, false, false},
  };
  for (const PairCase& c : cases) {
    const OdGeTol tol(c.tol);
    EXPECT_EQ(c.a.isCoplanarTo(c.b, tol), c.coplanar) << c.name;
    EXPECT_EQ(c.a.isParallelTo(c.b, tol), c.parallel) << c.name;
    EXPECT_EQ(c.a.isPerpendicularTo(c.b, tol), c.perpendicular) << c.name;
    EXPECT_EQ(c.b.isCoplanarTo(c.a, tol), c.coplanar) << c.name << " (turned round)";
  }
  // Coplanar planes are equal, whatever their origins and sides.
  EXPECT_TRUE(OdGePlane(O, z) == OdGePlane(OdGePoint3d(3, 4, 0), -z));
  EXPECT_FALSE(OdGePlane(O, z) == OdGePlane(OdGePoint3d(3, 4, 1), z));
}

TEST(GePlane, LinesAgainstPlanes)
{
  const OdGePlane floor(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
  // The line is held by its base type, so segments, rays and unbounded lines share one table. The
  // point in `at` counts only when meets is true.
  struct Case {
    const char* name;
    const OdGeLinearEnt3d* line;
    bool meets;
    OdGePoint3d at;
    bool parallel, perpendicular;
  };
  // The segment rises from z = 0 to 2 and crosses z = 1 halfway, at (2, 2, 1).
  const OdGeLineSeg3d through(OdGePoint3d(1, 1, 0), OdGePoint3d(3, 3, 2));
  // Ends at z = 0, one below the plane. Its extension would cross, so the test shows that a
  // segment's ends are respected.
  const OdGeLineSeg3d shortOf(OdGePoint3d(1, 1, -3), OdGePoint3d(1, 1, 0));
  const OdGeRay3d up(OdGePoint3d(2, 2, -5), OdGeVector3d(0, 0, 1));
  const OdGeRay3d down(OdGePoint3d(2, 2, -5), OdGeVector3d(0, 0, -1));
  const OdGeLine3d along(OdGePoint3d(0, 0, 4), OdGeVector3d(1, 1, 0));
  const OdGeLine3d within(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0));
  // Taken exactly, this line would reach z = 1 at x = 1e11. Its slope of 1e-11 is under the
  // default tolerance, so it counts as parallel and meets nothing.
  const OdGeLine3d slanted(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1e-11));
  const Case cases[] = {
    {"segment through", &through, true, {2, 2, 1}, false, false},
    {"segment short of it", &shortOf, false, {}, false, true},
    {"ray towards it", &up, true, {2, 2, 1}, false, true},
    {"ray away from it", &down, false, {}, false, true},
    {"line along it", &along, false, {}, true, false},
    {"line within it", &within, false, {}, true, false},
    {"line parallel within the tolerance", &slanted, false, {}, true, false},
  };
  for (const Case& c : cases) {
    // A point on none of the lines, to tell an untouched output from a computed one.
    OdGePoint3d p(-9, -9, -9);
    EXPECT_EQ(floor.intersectWith(*c.line, p), c.meets) << c.name;
    OdGePoint3d q(-9, -9, -9);
    // The same question asked from the line's side must get the same answer.
    EXPECT_EQ(c.line->intersectWith(floor, q), c.meets) << c.name;
    if (c.meets) {
      EXPECT_TRUE(Near(p, c.at)) << c.name;
      EXPECT_TRUE(Near(q, c.at)) << c.name;
    } else {
      EXPECT_EQ(p, OdGePoint3d(-9, -9, -9)) << c.name;
    }
    EXPECT_EQ(c.line->isParallelTo(floor), c.parallel) << c.name;
    EXPECT_EQ(c.line->isPerpendicularTo(floor), c.perpendicular) << c.name;
    EXPECT_EQ(floor.isParallelTo(*c.line), c.parallel) << c.name;
  }
}

TEST(GePlane, PlanesMeetInALine)
{
  OdGeLine3d line;
  // ASSERT rather than EXPECT, since the checks after it read the line that a successful call
  // fills in.
  ASSERT_TRUE(OdGePlane::kXYPlane.intersectWith(OdGePlane::kZXPlane, line));
  // isParallelTo accepts either sense, so the test doesn't fix which way the line runs.
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(line.isOn(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(line.isOn(OdGePoint3d(-7, 0, 0)));

  // z = 2 against x = 3: the line x = 3, z = 2 along y.
  const OdGePlane high(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  const OdGePlane side(OdGePoint3d(3, 9, 9), OdGeVector3d(-1, 0, 0));
  ASSERT_TRUE(high.intersectWith(side, line));
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d(0, 1, 0)));
  // Which point the line is anchored at is left open too, so the line is probed: the nearest point
  // to (0, 5, 0) on x = 3, z = 2 is (3, 5, 2).
  EXPECT_TRUE(Near(line.closestPointTo(OdGePoint3d(0, 5, 0)), OdGePoint3d(3, 5, 2)));
  EXPECT_TRUE(high.isOn(line.pointOnLine()));
  EXPECT_TRUE(side.isOn(line.pointOnLine()));

  // The planes z = 0 and z = 2 are parallel; the failed call must leave this line in the output as
  // it was.
  const OdGeLine3d kept(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
  line = kept;
  EXPECT_FALSE(OdGePlane::kXYPlane.intersectWith(high, line));
  EXPECT_TRUE(line == kept);
}

TEST(GePlane, SettingReversingAndTransforming)
{
  OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1));
  plane.reverseNormal();
  EXPECT_TRUE(Near(plane.normal(), OdGeVector3d(0, 0, -1)));
  EXPECT_TRUE(Near(plane.pointOnPlane(), OdGePoint3d(1, 1, 1)));
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.get(o, u, v);
  // The first axis survives the reversal, so it is the second that has to change sides for the
  // normal to flip.
  EXPECT_TRUE(Near(u, OdGeVector3d(1, 0, 0)));

  // A new normal keeps the origin; new axes from the rule.
  plane.set(o, OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(Near(plane.normal(), OdGeVector3d(1, 0, 0)));
  // A new origin keeps the axes.
  plane.get(o, u, v);
  plane.set(OdGePoint3d(5, 0, 0), u, v);
  // The axes taken from the plane x = 1 now start at x = 5, so a point with x = 5 is on the plane
  // whatever its y and z.
  EXPECT_TRUE(plane.isOn(OdGePoint3d(5, 3, -3)));

  OdGePlane turned = OdGePlane::kXYPlane;
  // A quarter turn about x takes z to -y. The origin lies 2 below the turning centre (0, 0, 2) and
  // so swings to (0, 2, 2). transformBy works in place, hence the copy of the shared constant
  // plane.
  turned.transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 2)));
  EXPECT_TRUE(Near(turned.normal(), OdGeVector3d(0, -1, 0)));
  EXPECT_TRUE(Near(turned.pointOnPlane(), OdGePoint3d(0, 2, 2)));
  // The caller owns the copy, and unique_ptr deletes it. The comparison below goes through the
  // base type OdGeEntity3d.
  std::unique_ptr<OdGeEntity3d> copy(turned.copy());
  EXPECT_TRUE(*copy == turned);
  EXPECT_TRUE(turned.isKindOf(OdGe::kPlanarEnt));
  EXPECT_FALSE(turned.isKindOf(OdGe::kCurve3d));
}

TEST(GePlane, ANormalWithoutLengthSpansNoPlane)
{
  EXPECT_THROW(OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 0)), OdError);
  OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1));
  try {
    // Not zero, but its square underflows to 0 in a double, so the vector can't be normalised by
    // its length.
    plane.set(OdGePoint3d(4, 4, 4), OdGeVector3d(0, 0, 1e-300));
    ADD_FAILURE() << "a normal without length was taken";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  // The plane is as it was.
  EXPECT_TRUE(Near(plane.normal(), OdGeVector3d(0, 0, 1)));
  // The refused call also carried a new origin, so the normal has to be judged before anything is
  // stored; otherwise (4, 4, 4) would stand here.
  EXPECT_TRUE(Near(plane.pointOnPlane(), OdGePoint3d(1, 1, 1)));
}

} // namespace
