// Changing curves: an ellipse's start and end angles (the angles of its end
// points from the major axis, not its parameters) and its radius ratio; a
// spline's fit points moved with the curve drawn through them again, its
// control points moved, its fit tolerance; rays and infinite lines keeping
// a unit direction and a ray starting at its base point.
#include "DbTestKit.h"
#include <OdDbEllipse.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbXline.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

const double kPi = 3.14159265358979323846;

double dot(OdGeVector3d const& a, OdGeVector3d const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The angle of a point of the ellipse from its major axis, counter-
// clockwise about the normal, in [0, 2 pi).
double angleOf(OdDbEllipse const& e, OdGePoint3d const& p)
{
  const OdGeVector3d v = p - e.center();
  const OdGeVector3d x = e.majorAxis() * (1.0 / e.majorAxis().length());
  const OdGeVector3d y = e.minorAxis() * (1.0 / e.minorAxis().length());
  const double a = std::atan2(dot(v, y), dot(v, x));
  return a < 0 ? a + 2 * kPi : a;
}

double wrapped(double a)
{
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

TEST(EllipseAngles, TheEndPointsLieAtTheAnglesSet)
{
  struct Case
  {
    double ratio, start, end;
  };
  const Case cases[] = {
    {0.5, 0.3, 2.0}, {0.25, 1.0, 5.9}, {0.8, 4.0, 0.5}, {1.0, 0.7, 3.3}, {0.1, -0.4, 1.2}, {0.6, 7.0, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " " << c.start << " " << c.end);
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 4, 0), c.ratio);
    e->setStartAngle(c.start);
    e->setEndAngle(c.end);
    OdGePoint3d s, t;
    ASSERT_EQ(e->getStartPoint(s), eOk);
    ASSERT_EQ(e->getEndPoint(t), eOk);
    EXPECT_NEAR(angleOf(*e, s), wrapped(c.start), 1e-12);
    EXPECT_NEAR(angleOf(*e, t), wrapped(c.end), 1e-12);
    EXPECT_NEAR(e->startAngle(), c.start, 1e-12) << "read back in the turn it was given";
    EXPECT_NEAR(e->endAngle(), c.end, 1e-12);
    // The start point is the curve's point at its start parameter.
    OdGePoint3d q;
    ASSERT_EQ(e->getPointAtParam(e->startParam(), q), eOk);
    EXPECT_NEAR(q.distanceTo(s), 0, 1e-12);
  }
}

TEST(EllipseAngles, OnTheAxesAnglesAreParametersExactly)
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(4, 0, 0), 0.3);
  for (double a : {0.0, kPi / 2, kPi, 1.5 * kPi, 2 * kPi, -kPi / 2}) {
    e->setEndAngle(a);
    EXPECT_EQ(e->endParam(), a);
    EXPECT_EQ(e->endAngle(), a);
  }
  e->setEndAngle(2 * kPi);
  EXPECT_TRUE(e->isClosed()) << "0 to 2 pi is the whole ellipse";
}

TEST(EllipseAngles, RatioOutsideZeroToOneIsRefusedAndNothingChanges)
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(4, 0, 0), 0.5);
  for (double r : {0.0, -0.5, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(r);
    EXPECT_THROW(e->setRadiusRatio(r), OdError);
    EXPECT_EQ(e->radiusRatio(), 0.5);
  }
  EXPECT_THROW(e->setStartAngle(std::numeric_limits<double>::infinity()), OdError);
  // A new ratio keeps the directions of the arc's ends.
  e->setStartAngle(0.4);
  e->setEndAngle(2.2);
  e->setRadiusRatio(0.2);
  OdGePoint3d s, t;
  e->getStartPoint(s);
  e->getEndPoint(t);
  EXPECT_NEAR(angleOf(*e, s), 0.4, 1e-12);
  EXPECT_NEAR(angleOf(*e, t), 2.2, 1e-12);
  e->setRadiusRatio(1);
  EXPECT_NEAR(e->minorAxis().length(), 4, 1e-15);
  EXPECT_NEAR(e->startParam(), 0.4, 1e-15);
}

OdDbSplinePtr throughPoints(std::vector<OdGePoint3d> const& fit)
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  s->setFitData(fit, 3, 0, OdGeVector3d(), OdGeVector3d());
  return s;
}

// Whether the curve passes through the point.
bool passesThrough(OdDbSpline const& s, OdGePoint3d const& p)
{
  OdGePoint3d q;
  return s.getClosestPointTo(p, q) == eOk && q.distanceTo(p) <= 1e-9;
}

TEST(SplineEdits, AMovedFitPointDrawsTheCurveThroughTheNewPoints)
{
  const std::vector<OdGePoint3d> fit = {{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {7, 4, 1}};
  OdDbSplinePtr s = throughPoints(fit);
  ASSERT_EQ(s->setFitPointAt(2, OdGePoint3d(5, -2, 2)), eOk);
  OdGePoint3d p;
  ASSERT_EQ(s->getFitPointAt(2, p), eOk);
  EXPECT_EQ(p.distanceTo(OdGePoint3d(5, -2, 2)), 0);
  for (const OdGePoint3d& f : {fit[0], fit[1], OdGePoint3d(5, -2, 2), fit[3]})
    EXPECT_TRUE(passesThrough(*s, f)) << f.x << " " << f.y << " " << f.z;
  EXPECT_FALSE(passesThrough(*s, fit[2])) << "the old point is left";

  EXPECT_EQ(s->setFitPointAt(4, OdGePoint3d()), eInvalidIndex);
  EXPECT_EQ(s->setFitPointAt(-1, OdGePoint3d()), eInvalidIndex);
  // A point on its neighbour is passed once; the curve still goes
  // through every point.
  ASSERT_EQ(s->setFitPointAt(2, fit[1]), eOk);
  EXPECT_EQ(s->numFitPoints(), 4);
  for (const OdGePoint3d& f : fit)
    if (&f != &fit[2]) {
      EXPECT_TRUE(passesThrough(*s, f));
    }
  // With two points only, one on the other leaves no curve: nothing changes.
  OdDbSplinePtr two = throughPoints({{0, 0, 0}, {4, 0, 0}});
  OdGePoint3d before;
  two->getControlPointAt(1, before);
  EXPECT_EQ(two->setFitPointAt(1, OdGePoint3d(0, 0, 0)), eDegenerateGeometry);
  two->getControlPointAt(1, p);
  EXPECT_EQ(p.distanceTo(before), 0);
  two->getFitPointAt(1, p);
  EXPECT_EQ(p.distanceTo(OdGePoint3d(4, 0, 0)), 0);

  // Moving the last fit point onto the first closes the curve.
  ASSERT_EQ(s->setFitPointAt(3, fit[0]), eOk);
  EXPECT_TRUE(s->isClosed());
}

TEST(SplineEdits, AMovedControlPointLeavesTheFitPointsBehind)
{
  OdDbSplinePtr s = throughPoints({{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {7, 4, 1}});
  ASSERT_EQ(s->numFitPoints(), 4);
  const int n = s->numControlPoints();
  ASSERT_EQ(s->setControlPointAt(1, OdGePoint3d(1, 9, 0)), eOk);
  EXPECT_EQ(s->numFitPoints(), 0) << "the curve no longer passes through them";
  EXPECT_EQ(s->numControlPoints(), n);
  EXPECT_EQ(s->setControlPointAt(n, OdGePoint3d()), eInvalidIndex);
}

TEST(SplineEdits, FitToleranceMustBeAFiniteDistance)
{
  OdDbSplinePtr s = throughPoints({{0, 0, 0}, {2, 3, 0}, {5, 1, 0}});
  s->setFitTol(0.25);
  EXPECT_EQ(s->fitTolerance(), 0.25);
  for (double t : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(s->setFitTol(t), OdError) << t;
  EXPECT_EQ(s->fitTolerance(), 0.25);
}

TEST(UnboundedLines, DirectionsAreKeptAsUnitVectors)
{
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 2, 3));
  ray->setUnitDir(OdGeVector3d(0, 3, 4));
  EXPECT_NEAR((ray->unitDir() - OdGeVector3d(0, 0.6, 0.8)).length(), 0, 1e-15);
  OdGePoint3d p;
  ASSERT_EQ(ray->getStartPoint(p), eOk);
  EXPECT_EQ(p.distanceTo(OdGePoint3d(1, 2, 3)), 0);
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setUnitDir(OdGeVector3d(-10, 0, 0));
  EXPECT_EQ(xline->unitDir().x, -1);
  ASSERT_EQ(xline->getPointAtDist(1, p), eOk);
  EXPECT_EQ(p.distanceTo(OdGePoint3d(-1, 0, 0)), 0);
  EXPECT_NE(xline->getStartPoint(p), eOk) << "an infinite line has no start";
}

} // namespace
