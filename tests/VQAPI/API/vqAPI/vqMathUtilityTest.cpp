// The factory of math objects: what each Create operation refuses and
// makes, and the distances between points and planes.
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathUtility_o.h"
#include "vqMathVector_o.h"
#include <gtest/gtest.h>

namespace {

// A failed read is recorded without stopping the test, and v starts at 0 so that the value
// returned is defined even if the call writes nothing.
double at(vqMathTransform* t, long r, long c)
{
  double v = 0;
  EXPECT_TRUE(t->GetElementAt(r, c, &v));
  return v;
}

// Shows what a transform does by sending one point through it, which is easier to check than
// sixteen elements. The result is returned by value because p ends with the function.
OdGePoint3d mapped(vqMathTransform* t, double x, double y, double z)
{
  vqMathPoint_o p(nullptr, x, y, z);
  EXPECT_TRUE(p.TransformBy(t));
  return p.m_point;
}

TEST(MathUtility, TransformsAndWhatTheyRefuse)
{
  vqMathUtility_o u(nullptr);
  EXPECT_TRUE(u.IsSame(&u));
  EXPECT_EQ(u.getVqType(), vqMathUtilityType);
  vqMathTransform* t = nullptr;
  // Fifteen numbers, one short of a 4 x 4 matrix: refused, with the output pointer left null.
  QList<double> numbers = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0};
  EXPECT_FALSE(u.CreateTransform(numbers, &t));
  EXPECT_EQ(t, nullptr);
  // Now there are seventeen. The first sixteen are taken row by row, so the fourth number, 5,
  // lands in (0, 3) and the sixteenth, 1, in (3, 3); the surplus 99 is ignored.
  numbers << 1 << 99;
  ASSERT_TRUE(u.CreateTransform(numbers, &t));
  EXPECT_EQ(at(t, 0, 3), 5);
  EXPECT_EQ(at(t, 3, 3), 1);

  vqMathPoint_o centre(nullptr, 1, 1, 0), origin(nullptr);
  vqMathVector_o z(nullptr, 0, 0, 1), zero(nullptr), x(nullptr, 1, 0, 0);
  // The loop passes the zero vector to each row, so the rows that take a vector are refused for
  // its missing direction. The pointer starts null for every row and must still be null
  // afterwards.
  struct Refused {
    const char* name;
    int (*make)(vqMathUtility_o&, vqMathPoint_o&, vqMathVector_o&, vqMathTransform**);
  } const refused[] = {
      {"ScaleZero", [](vqMathUtility_o& u, vqMathPoint_o& c, vqMathVector_o&, vqMathTransform** t) { return u.CreateTransformScaling(&c, 0, t); }},
      {"ScaleNegative", [](vqMathUtility_o& u, vqMathPoint_o& c, vqMathVector_o&, vqMathTransform** t) { return u.CreateTransformScaling(&c, -2, t); }},
      {"TranslateByZero", [](vqMathUtility_o& u, vqMathPoint_o&, vqMathVector_o& zero, vqMathTransform** t) { return u.CreateTransformTranslation(&zero, t); }},
      {"RotateAboutZero", [](vqMathUtility_o& u, vqMathPoint_o& c, vqMathVector_o& zero, vqMathTransform** t) { return u.CreateTransformRotation(&c, &zero, 1, t); }},
      {"NullCentre", [](vqMathUtility_o& u, vqMathPoint_o&, vqMathVector_o&, vqMathTransform** t) { return u.CreateTransformScaling(nullptr, 2, t); }},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    vqMathTransform* none = nullptr;
    EXPECT_FALSE(r.make(u, centre, zero, &none));
    EXPECT_EQ(none, nullptr);
  }
  // Halves the offset from (1, 1, 0): x = 3 becomes 1 + (3 - 1) * 0.5 = 2, and y, level with the
  // centre, stays.
  ASSERT_TRUE(u.CreateTransformScaling(&centre, 0.5, &t));
  EXPECT_TRUE(mapped(t, 3, 1, 0).isEqualTo(OdGePoint3d(2, 1, 0)));
  ASSERT_TRUE(u.CreateTransformTranslation(&x, &t));
  EXPECT_TRUE(mapped(t, 0, 0, 0).isEqualTo(OdGePoint3d(1, 0, 0)));
  // The point is 1 to the right of the centre. A positive quarter turn about +Z takes it to 1
  // above the centre, (1, 2, 0).
  ASSERT_TRUE(u.CreateTransformRotation(&centre, &z, 3.14159265358979323846 / 2, &t));
  EXPECT_TRUE(mapped(t, 2, 1, 0).isEqualTo(OdGePoint3d(1, 2, 0)));
  ASSERT_TRUE(u.CreateTransformMirroringAboutPoint(&centre, &t));
  EXPECT_TRUE(mapped(t, 0, 0, 0).isEqualTo(OdGePoint3d(2, 2, 0)));
  vqMathPlane* xy = nullptr;
  ASSERT_TRUE(u.CreateXYPlane(&xy));
  ASSERT_TRUE(u.CreateTransformMirroringAboutPlane(xy, &t));
  EXPECT_TRUE(mapped(t, 1, 2, 3).isEqualTo(OdGePoint3d(1, 2, -3)));
  vqMathVector_o slant(nullptr, 1, 0, -1);
  // The projection follows the given direction, not the plane's normal. From (0, 0, 2) two steps
  // of (1, 0, -1) reach the plane at (2, 0, 0), where a perpendicular one would give (0, 0, 0).
  ASSERT_TRUE(u.CreateTransformProjection(xy, &slant, &t));
  EXPECT_TRUE(mapped(t, 0, 0, 2).isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_FALSE(u.CreateTransformProjection(xy, &zero, &t));
}

TEST(MathUtility, PointsVectorsPlanesAndDistances)
{
  vqMathUtility_o u(nullptr);
  vqMathPoint* a = nullptr;
  vqMathPoint* b = nullptr;
  ASSERT_TRUE(u.CreatePoint(0, 0, 0, &a));
  ASSERT_TRUE(u.CreatePoint(3, 4, 0, &b));
  EXPECT_NE(a, b);
  vqMathVector* v = nullptr;
  ASSERT_TRUE(u.CreateVector(1, 2, 3, &v));
  EXPECT_EQ(static_cast<vqMathVector_o*>(v)->m_vector, OdGeVector3d(1, 2, 3));
  EXPECT_FALSE(u.CreatePoint(0, 0, 0, nullptr));

  struct PlaneCase {
    const char* name;
    // A pointer to member function, so one loop can drive all three factories; it is called on u
    // with the .* operator.
    int (vqMathUtility_o::*make)(vqMathPlane**);
    OdGeVector3d normal;
  } const planes[] = {{"XY", &vqMathUtility_o::CreateXYPlane, {0, 0, 1}},
                      {"YZ", &vqMathUtility_o::CreateYZPlane, {1, 0, 0}},
                      {"ZX", &vqMathUtility_o::CreateZXPlane, {0, 1, 0}}};
  for (const PlaneCase& c : planes) {
    SCOPED_TRACE(c.name);
    vqMathPlane* p = nullptr;
    ASSERT_TRUE((u.*c.make)(&p));
    EXPECT_TRUE(static_cast<vqMathPlane_o*>(p)->m_plane.normal().isEqualTo(c.normal));
  }
  // The plane at z = 2 is made twice, by its normal and by two axes. X cross Y is Z, so both
  // descriptions must come out coplanar.
  vqMathPoint_o origin(nullptr, 0, 0, 2);
  vqMathVector_o up(nullptr, 0, 0, 1), ux(nullptr, 1, 0, 0), uy(nullptr, 0, 1, 0);
  vqMathPlane* byNormal = nullptr;
  vqMathPlane* byUV = nullptr;
  ASSERT_TRUE(u.CreatePlaneByNormal(&origin, &up, &byNormal));
  ASSERT_TRUE(u.CreatePlaneByUV(&origin, &ux, &uy, &byUV));
  bool same = false;
  ASSERT_TRUE(byNormal->IsCoplanarTo(byUV, 1e-9, &same));
  EXPECT_TRUE(same);

  // Two points: 5, and the very arguments back.
  vqMathPoint* p1 = nullptr;
  vqMathPoint* p2 = nullptr;
  double d = -1;
  // Offsets of 3 and 4 give a distance of 5. No new points are made for this pair, so the pointers
  // returned are still a and b.
  ASSERT_TRUE(u.Distance(a, b, &p1, &p2, &d));
  EXPECT_DOUBLE_EQ(d, 5);
  EXPECT_EQ(p1, a);
  EXPECT_EQ(p2, b);
  // A point and a plane, both ways round: the foot on the plane.
  ASSERT_TRUE(u.Distance(b, byNormal, &p1, &p2, &d));
  EXPECT_DOUBLE_EQ(d, 2);
  EXPECT_EQ(p1, b);
  EXPECT_TRUE(static_cast<vqMathPoint_o*>(p2)->m_point.isEqualTo(OdGePoint3d(3, 4, 2)));
  ASSERT_TRUE(u.Distance(byNormal, b, &p1, &p2, &d));
  EXPECT_DOUBLE_EQ(d, 2);
  EXPECT_EQ(p2, b);
  // Pairs it does not measure: false and 0.
  d = -1;
  EXPECT_FALSE(u.Distance(v, a, &p1, &p2, &d));
  EXPECT_EQ(d, 0);
  // Two planes are refused even though these two coincide. The call after it is a pair that can be
  // measured, refused only because an output pointer is null.
  EXPECT_FALSE(u.Distance(byNormal, byUV, &p1, &p2, &d));
  EXPECT_FALSE(u.Distance(a, b, nullptr, &p2, &d));
}

} // namespace
