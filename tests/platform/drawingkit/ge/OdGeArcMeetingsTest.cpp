// Circular and elliptical arcs in space as curves of the kit: circles kept
// under rigid maps, mirrors and uniform scales; the same arc read the
// other way round is the same arc; and where arcs meet planes and how near
// they come to them.
#include "GeTestKit.h"
#include <OdGeCircArc3d.h>
#include <OdGeEllipArc3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <cmath>

namespace {

TEST(GeCircArc, MapsCarryEveryPointOfTheArc)
{
  const OdGeCircArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2, 0.3, 2.5);
  struct Case {
    const char* name;
    OdGeMatrix3d m;
  } const cases[] = {
      {"rotation", OdGeMatrix3d().setToRotation(0.7, OdGeVector3d(1, 1, 0).normal(), OdGePoint3d(0, 1, 0))},
      {"mirror", OdGeMatrix3d().setToMirroring(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 1)))},
      {"scale", OdGeMatrix3d().setToScaling(2.5, OdGePoint3d(-1, 0, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeCircArc3d mapped(arc);
    mapped.transformBy(c.m);
    for (double t : {0.0, 0.5, 1.0}) {
      const double angle = arc.startAng() + t * arc.sweep();
      EXPECT_TRUE(Near(mapped.evalPoint(mapped.startAng() + t * mapped.sweep()), c.m * arc.evalPoint(angle)));
    }
    EXPECT_NEAR(mapped.length(), arc.length() * (c.m * OdGeVector3d(1, 0, 0)).length(), 1e-9);
  }
  // One arc, its normal turned over and its angles counted the other way.
  const OdGeCircArc3d back(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, -1), OdGeVector3d(1, 0, 0), 2, 2 * kPi - 2.5,
                           2 * kPi - 0.3);
  EXPECT_TRUE(arc.isEqualTo(back));
  EXPECT_FALSE(arc.isEqualTo(OdGeCircArc3d(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2, 0.3,
                                           2.4)));
  // An end angle below the start angle counts a whole turn on.
  const OdGeCircArc3d wrapped(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1, 3 * kPi / 2,
                              kPi / 2);
  EXPECT_NEAR(wrapped.sweep(), kPi, 1e-12);
  EXPECT_TRUE(Near(wrapped.closestPointTo(OdGePoint3d(5, 0.1, 0)), OdGePoint3d(std::cos(0.1 / 5), 0, 0), 0.05));
  EXPECT_TRUE(Near(wrapped.closestPointTo(OdGePoint3d(-5, 0, 0)), OdGePoint3d(0, 1, 0)));
}

TEST(GeArcs, MeetingPlanesAndComingNearThem)
{
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1);
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 1);
  struct Case {
    const char* name;
    OdGePlane plane;
    int circleCount, ellipseCount;
    OdGePoint3d nearEllipse;  // the ellipse's point nearest the plane
  } const cases[] = {
      {"through the centre", OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)), 2, 2, {0, -1, 0}},
      {"touching at the vertex", OdGePlane(OdGePoint3d(4, 0, 0), OdGeVector3d(1, 0, 0)), 0, 1, {4, 0, 0}},
      {"beyond", OdGePlane(OdGePoint3d(6, 0, 0), OdGeVector3d(1, 0, 0)), 0, 0, {4, 0, 0}},
      {"parallel", OdGePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1)), 0, 0, {4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(circle.intersectWith(c.plane, n, p1, p2), c.circleCount > 0);
    EXPECT_EQ(n, c.circleCount);
    EXPECT_EQ(ellipse.intersectWith(c.plane, n, p1, p2), c.ellipseCount > 0);
    EXPECT_EQ(n, c.ellipseCount);
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(c.plane.signedDistanceTo(i == 0 ? p1 : p2), 0, 1e-9);
    OdGePoint3d onPlane;
    const OdGePoint3d near = ellipse.closestPointToPlane(c.plane, onPlane);
    EXPECT_TRUE(Near(near, c.nearEllipse, 1e-6));
    EXPECT_TRUE(Near(onPlane, c.plane.closestPointTo(near)));
  }
  // A segment that ends before the ellipse meets nothing; one through it
  // meets it twice, in the order along the segment.
  int n = -1;
  OdGePoint3d p1, p2;
  EXPECT_FALSE(ellipse.intersectWith(OdGeLineSeg3d(OdGePoint3d(-9, 0, 0), OdGePoint3d(-5, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(ellipse.intersectWith(OdGeLineSeg3d(OdGePoint3d(-9, 0, 0), OdGePoint3d(9, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(Near(p1, OdGePoint3d(-4, 0, 0)));
  EXPECT_TRUE(Near(p2, OdGePoint3d(4, 0, 0)));
}

} // namespace
