// Elliptical arcs under affine maps: the image is the ellipse it is (its
// axes found again, at right angles, the major one the longer), with the
// same ends and the length of the mapped curve.
#include "GeTestKit.h"
#include <OdGeEllipArc3d.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <cmath>

namespace {

struct MapCase {
  const char* name;
  OdGeMatrix3d (*matrix)();
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

OdGeMatrix3d shear()
{
  OdGeMatrix3d m;
  m.entry[0][1] = 0.7;
  m.entry[2][0] = 0.2;
  return m;
}
OdGeMatrix3d stretch()
{
  OdGeMatrix3d m;
  m.entry[0][0] = 3;
  m.entry[1][1] = 0.5;
  m.entry[1][3] = 4;
  return m;
}

// The length of c + u cos t + v sin t over [s, e] by Simpson's rule.
double mappedLength(const OdGeVector3d& u, const OdGeVector3d& v, double s, double e)
{
  const int n = 20000;
  const double h = (e - s) / n;
  auto speed = [&](double t) { return (u * -std::sin(t) + v * std::cos(t)).length(); };
  double sum = speed(s) + speed(e);
  for (int i = 1; i < n; ++i)
    sum += speed(s + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

class EllipArcMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(EllipArcMap, GivesTheEllipseOfTheImage)
{
  const OdGeMatrix3d m = GetParam().matrix();
  const OdGeEllipArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 2, 1, 0.4, 4.0);
  OdGeEllipArc3d image(arc);
  image.transformBy(m);

  EXPECT_NEAR(image.majorAxis().length(), 1, 1e-12);
  EXPECT_NEAR(image.minorAxis().length(), 1, 1e-12);
  EXPECT_NEAR(image.majorAxis().dotProduct(image.minorAxis()), 0, 1e-12);
  EXPECT_GE(image.majorRadius(), image.minorRadius() - 1e-12);
  OdGePoint3d a, b;
  arc.hasStartPoint(a);
  image.hasStartPoint(b);
  EXPECT_TRUE(Near(b, m * a, 1e-9));
  arc.hasEndPoint(a);
  image.hasEndPoint(b);
  EXPECT_TRUE(Near(b, m * a, 1e-9));
  for (int i = 0; i <= 8; ++i) {
    const double t = arc.startAng() + (arc.endAng() - arc.startAng()) * i / 8;
    EXPECT_TRUE(Near(image.evalPoint(t - arc.startAng() + image.startAng()), m * arc.evalPoint(t), 1e-9)) << t;
  }
  const OdGeVector3d u = m * (arc.majorAxis() * arc.majorRadius()), v = m * (arc.minorAxis() * arc.minorRadius());
  EXPECT_NEAR(image.length(), mappedLength(u, v, arc.startAng(), arc.endAng()), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Maps, EllipArcMap, ::testing::Values(
  MapCase{"Identity", [] { return OdGeMatrix3d(); }},
  MapCase{"Turn", [] { return OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 2, 2)); }},
  MapCase{"Scale", [] { return OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 0, 0)); }},
  MapCase{"Mirror", [] { return OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0))); }},
  MapCase{"Stretch", stretch},
  MapCase{"Shear", shear}));

TEST(EllipArc, ClosestPointsStayWithinTheAngles)
{
  // The upper half of the ellipse of radii 2 and 1: points below it are
  // nearest to an end.
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, kPi);
  EXPECT_TRUE(Near(arc.closestPointTo(OdGePoint3d(0, 5, 0)), OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(Near(arc.closestPointTo(OdGePoint3d(3, -4, 2)), OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(Near(arc.closestPointTo(OdGePoint3d(-2.5, -0.1, 0)), OdGePoint3d(-2, 0, 0)));
  EXPECT_NEAR(arc.paramOf(OdGePoint3d(0, 5, 0)), kPi / 2, 1e-9);
  EXPECT_TRUE(arc.isOn(OdGePoint3d(0, 1, 0)));
  EXPECT_FALSE(arc.isOn(OdGePoint3d(0, -1, 0)));
}

} // namespace
