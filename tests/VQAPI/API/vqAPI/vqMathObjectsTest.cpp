// The math objects of the automation interface: points, vectors, transforms
// and planes, their results (new objects each time, owned by their maker
// where no application object runs) and their failures, case by case.
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

const double kPi = 3.14159265358979323846;

// Plain holder that lets points and vectors share one comparison and lets table rows spell
// coordinates as brace lists.
struct XYZ {
  double x, y, z;
};

// Reads through the interface call rather than the member. The pointer is used unchecked, so
// callers assert that a result was made first. A failed read is recorded but does not stop the
// test, and the caller goes on with whatever r holds, zeros to begin with.
XYZ of(vqMathPoint* p)
{
  XYZ r{};
  EXPECT_TRUE(p->GetPosition(&r.x, &r.y, &r.z));
  return r;
}

XYZ of(vqMathVector* v)
{
  XYZ r{};
  EXPECT_TRUE(v->GetCoordinates(&r.x, &r.y, &r.z));
  return r;
}

// The tolerance is absolute, which suits the small coordinates used with it. Near 1e7 neighbouring
// doubles are already about 1.9e-9 apart, so large values need a scaled tolerance instead, as in
// the test of the perpendicular's foot.
void expectNear(const XYZ& a, const XYZ& b)
{
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST(MathPoint, OperationsTable)
{
  // One row is a start position, one operation, its return code and the position afterwards.
  // Scaling works on the offset from the centre: (2, 2, 2) about (1, 1, 1) by 2 gives 1 + (2 - 1)
  // * 2 = 3 on each axis, a factor of 0 lands on the centre, and -1 about the origin turns 2 into
  // -2.
  struct Case {
    const char* name;
    XYZ start;
    // The lambdas capture nothing, so they convert to plain function pointers. Helper objects made
    // inside one take owner as parent and are locals, so they are gone before owner is.
    int (*op)(vqMathPoint_o& p, vqObject* owner);
    int rc;
    XYZ end;
  } const cases[] = {
      {"Add", {1, 2, 3}, [](vqMathPoint_o& p, vqObject* o) { vqMathPoint_o q(o, 1, 1, 1); return p.Add(&q); }, 1, {2, 3, 4}},
      {"Subtract", {1, 2, 3}, [](vqMathPoint_o& p, vqObject* o) { vqMathPoint_o q(o, 1, 1, 1); return p.Subtract(&q); }, 1, {0, 1, 2}},
      {"ScaleAboutCentre", {2, 2, 2}, [](vqMathPoint_o& p, vqObject* o) { vqMathPoint_o c(o, 1, 1, 1); return p.ScalePoint(&c, 2); }, 1, {3, 3, 3}},
      {"ScaleByZeroOntoCentre", {7, -4, 2}, [](vqMathPoint_o& p, vqObject* o) { vqMathPoint_o c(o, 1, 1, 1); return p.ScalePoint(&c, 0); }, 1, {1, 1, 1}},
      {"ScaleNegative", {2, 0, 0}, [](vqMathPoint_o& p, vqObject* o) { vqMathPoint_o c(o); return p.ScalePoint(&c, -1); }, 1, {-2, 0, 0}},
      {"Translate", {1, 2, 3}, [](vqMathPoint_o& p, vqObject* o) { vqMathTransform_o t(o); t.SetElementAt(0, 3, 10); return p.TransformBy(&t); }, 1, {11, 2, 3}},
      {"NullArgument", {1, 2, 3}, [](vqMathPoint_o& p, vqObject*) { return p.Add(nullptr) + p.ScalePoint(nullptr, 2) + p.TransformBy(nullptr); }, 0, {1, 2, 3}},
      {"SetPosition", {1, 2, 3}, [](vqMathPoint_o& p, vqObject*) { return p.SetPosition(-1, 0.5, 9); }, 1, {-1, 0.5, 9}},
  };
  // The end position is compared for refused operations too, so a call that returns 0 must also
  // leave the point as it was. The null row adds three return codes and expects 0 for the sum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathPoint_o owner(nullptr);
    vqMathPoint_o p(nullptr, c.start.x, c.start.y, c.start.z);
    EXPECT_EQ(c.op(p, &owner), c.rc);
    expectNear(of(&p), c.end);
  }
}

TEST(MathPoint, DefaultsSamenessAndNewResults)
{
  // Held on the heap so that the test can destroy the point, and with it the results it owns, at a
  // chosen moment.
  auto p = std::make_unique<vqMathPoint_o>(nullptr);
  expectNear(of(p.get()), {0, 0, 0});
  // The two offsets bracket the tolerance of IsSame: 1e-12 must count as the same place and 1e-3
  // must not.
  vqMathPoint_o near(nullptr, 1e-12, 0, 0), far(nullptr, 1e-3, 0, 0);
  EXPECT_TRUE(p->IsSame(&near));
  EXPECT_FALSE(p->IsSame(&far));
  EXPECT_FALSE(p->IsSame(nullptr));
  double x;
  // One null output is enough to refuse the whole call. Only the return code is looked at, since x
  // has no value of its own here.
  EXPECT_FALSE(p->GetPosition(&x, nullptr, &x));
  p->SetPosition(1, 2, 3);
  vqMathVector* a = nullptr;
  vqMathVector* b = nullptr;
  // Asserted rather than expected, because both pointers are dereferenced below. The second call
  // must not hand back the first result, so a caller may change one without touching the other.
  ASSERT_TRUE(p->ConvertToVector(&a));
  ASSERT_TRUE(p->ConvertToVector(&b));
  EXPECT_NE(a, b);
  expectNear(of(a), {1, 2, 3});
  EXPECT_FALSE(p->ConvertToVector(nullptr));
  // Without an application object the maker owns its results.
  EXPECT_EQ(a->getVqParent(), p.get());
  EXPECT_EQ(p->getVqType(), vqMathPointType);
  p.reset();   // deletes a and b with it
}

TEST(MathVector, OperationsTable)
{
  // Same layout as the table for points, but the operations take no owner and make their helpers
  // without a parent. Unlike ScalePoint, ScaleVector accepts only factors above zero in these
  // rows. Normalise divides by the length: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while
  // a zero vector has no direction and is refused unchanged. A translation moves positions, not
  // directions, so TransformBy succeeds and changes nothing.
  struct Case {
    const char* name;
    XYZ start;
    int (*op)(vqMathVector_o& v);
    int rc;
    XYZ end;
  } const cases[] = {
      {"Add", {1, 2, 3}, [](vqMathVector_o& v) { vqMathVector_o w(nullptr, 1, 0, -1); return v.Add(&w); }, 1, {2, 2, 2}},
      {"Subtract", {1, 2, 3}, [](vqMathVector_o& v) { vqMathVector_o w(nullptr, 1, 0, -1); return v.Subtract(&w); }, 1, {0, 2, 4}},
      {"Scale", {1, 2, 3}, [](vqMathVector_o& v) { return v.ScaleVector(2); }, 1, {2, 4, 6}},
      {"ScaleZeroRefused", {1, 2, 3}, [](vqMathVector_o& v) { return v.ScaleVector(0); }, 0, {1, 2, 3}},
      {"ScaleNegativeRefused", {1, 2, 3}, [](vqMathVector_o& v) { return v.ScaleVector(-1); }, 0, {1, 2, 3}},
      {"Normalise", {3, 0, 4}, [](vqMathVector_o& v) { return v.Normalise(); }, 1, {0.6, 0, 0.8}},
      {"NormaliseZero", {0, 0, 0}, [](vqMathVector_o& v) { return v.Normalise(); }, 0, {0, 0, 0}},
      {"Negate", {0, 1, -2}, [](vqMathVector_o& v) { return v.Negate(); }, 1, {0, -1, 2}},
      {"TranslationLeavesAVector", {1, 2, 3}, [](vqMathVector_o& v) { vqMathTransform_o t(nullptr); t.SetElementAt(0, 3, 10); return v.TransformBy(&t); }, 1, {1, 2, 3}},
      {"NullArguments", {1, 2, 3}, [](vqMathVector_o& v) { return v.Add(nullptr) + v.Subtract(nullptr) + v.TransformBy(nullptr); }, 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathVector_o v(nullptr, c.start.x, c.start.y, c.start.z);
    EXPECT_EQ(c.op(v), c.rc);
    expectNear(of(&v), c.end);
  }
  // Negating a zero component gives negative zero.
  vqMathVector_o z(nullptr, 0, 1, -2);
  z.Negate();
  // Negative zero compares equal to zero, so the Negate row above passes with either sign. Only
  // the sign bit of the stored component tells them apart.
  EXPECT_TRUE(std::signbit(z.m_vector.x));
}

TEST(MathVector, ProductsAnglesAndDirectionTests)
{
  vqMathVector_o x(nullptr, 1, 0, 0), y(nullptr, 0, 1, 0), twoX(nullptr, 2, 0, 0), minusX(nullptr, -1, 0, 0),
      zero(nullptr);
  vqMathVector* cross = nullptr;
  // X cross Y is Z; the opposite order would give -Z. The product is a separate object, and the
  // check after it makes sure x itself was not overwritten.
  ASSERT_TRUE(x.CrossProduct(&y, &cross));
  expectNear(of(cross), {0, 0, 1});
  expectNear(of(&x), {1, 0, 0});
  double d = 0;
  ASSERT_TRUE(x.DotProduct(&twoX, &d));
  EXPECT_DOUBLE_EQ(d, 2);
  ASSERT_TRUE(twoX.GetLength(&d));
  EXPECT_DOUBLE_EQ(d, 2);
  ASSERT_TRUE(x.AngleTo(&y, &d));
  EXPECT_NEAR(d, kPi / 2, 1e-12);
  vqMathPlane_o xy(nullptr);
  // The vector is dropped onto the plane before it is measured: (1, 1, 5) becomes (1, 1, 0), which
  // is 45 degrees from the X axis. The z of 5 must have no influence.
  vqMathVector_o diagonal(nullptr, 1, 1, 5);
  ASSERT_TRUE(diagonal.AngleOnPlane(&xy, &d));
  EXPECT_NEAR(d, kPi / 4, 1e-12);
  EXPECT_FALSE(x.AngleOnPlane(nullptr, &d));
  // Each row is compared with x, the unit vector (1, 0, 0). Parallel covers both senses of
  // direction, codirectional only the same one, which is what the opposite vector separates.
  struct Case {
    const char* name;
    vqMathVector_o* other;
    bool codirectional, parallel, perpendicular;
  } const cases[] = {{"Same direction", &twoX, true, true, false},
                     {"Opposite", &minusX, false, true, false},
                     {"Square", &y, false, false, true},
                     {"Zero length: an error, so never true", &zero, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the wrong answer, so the first query passes only if it really writes r.
    bool r = !c.codirectional;
    // The return code says that the question was answered and r carries the answer. Even the zero
    // vector gives a return of 1 with r false, so a caller has to read both.
    ASSERT_TRUE(x.IsCodirectionalTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.codirectional);
    ASSERT_TRUE(x.IsParallelTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.parallel);
    ASSERT_TRUE(x.IsPerpendicularTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.perpendicular);
  }
  bool r;
  // Only the return codes count here; r has no value yet and is not read.
  EXPECT_FALSE(x.IsParallelTo(nullptr, 1e-9, &r));
  EXPECT_FALSE(x.IsParallelTo(&y, 1e-9, nullptr));
  vqMathPoint* p = nullptr;
  ASSERT_TRUE(diagonal.ConvertToPoint(&p));
  expectNear(of(p), {1, 1, 5});
  // Sameness includes length: twoX points the same way as x and is parallel to it, yet is not the
  // same vector.
  EXPECT_TRUE(x.IsSame(&x));
  EXPECT_FALSE(x.IsSame(&twoX));
}

TEST(MathTransform, ElementsInverseAndProduct)
{
  vqMathTransform_o t(nullptr);
  // Set to a value that the identity does not contain, so the first read must write it. A new
  // transform has 1 on the diagonal and 0 beside it.
  double v = -1;
  ASSERT_TRUE(t.GetElementAt(0, 0, &v));
  EXPECT_EQ(v, 1);
  ASSERT_TRUE(t.GetElementAt(0, 1, &v));
  EXPECT_EQ(v, 0);
  // Rows and columns run from 0 to 3. Each pair puts one index just outside one end and keeps the
  // other valid, so both bounds of both indices are tested alone, for reading and for writing.
  struct Bad {
    long row, column;
  } const outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 4}};
  for (const Bad& b : outside) {
    EXPECT_FALSE(t.GetElementAt(b.row, b.column, &v));
    EXPECT_FALSE(t.SetElementAt(b.row, b.column, 1));
  }
  // The inverse of the identity is a new identity; the transform stays.
  vqMathTransform* inverse = nullptr;
  ASSERT_TRUE(t.Inverse(&inverse));
  EXPECT_NE(inverse, &t);
  EXPECT_TRUE(inverse->IsSame(&t));
  // A translation T by a rotation R of a quarter turn about z: T x R.
  vqMathTransform_o translate(nullptr), rotate(nullptr);
  // The last column holds the translation, so element (0, 3) is the shift along X.
  translate.SetElementAt(0, 3, 5);
  rotate.SetElementAt(0, 0, 0);
  rotate.SetElementAt(0, 1, -1);
  rotate.SetElementAt(1, 0, 1);
  rotate.SetElementAt(1, 1, 0);
  vqMathTransform* product = nullptr;
  // The right-hand factor acts on a point first. (1, 0, 0) is turned to (0, 1, 0) and then shifted
  // to (5, 1, 0); the other order would shift to (6, 0, 0) and turn that to (0, 6, 0).
  ASSERT_TRUE(translate.Multiply(&rotate, &product));
  vqMathPoint_o p(nullptr, 1, 0, 0);
  p.TransformBy(product);
  expectNear(of(&p), {5, 1, 0});
  vqMathTransform* square = nullptr;
  // The same object serves as both factors. Two quarter turns make a half turn, whose element (0,
  // 0) is cos 180 degrees = -1.
  ASSERT_TRUE(rotate.Multiply(&rotate, &square));
  ASSERT_TRUE(square->GetElementAt(0, 0, &v));
  EXPECT_NEAR(v, -1, 1e-12);
  // A singular matrix has no inverse: no result.
  vqMathTransform_o flat(nullptr);
  // Clearing the Z scale flattens space onto a plane, which makes the determinant 0.
  flat.SetElementAt(2, 2, 0);
  vqMathTransform* none = nullptr;
  EXPECT_FALSE(flat.Inverse(&none));
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(t.Multiply(nullptr, &product));
  EXPECT_FALSE(t.Inverse(nullptr));
}

// The foot of the perpendicular from a point, for planes by origin and
// normal and by origin and two axes; the expected feet are exact (Python's
// fractions: p - n (p - o).n / n.n with n the normal or the axes' cross
// product), rounded once. Far from the origin and with short axes the foot
// exists as anywhere else; a plane whose axes are parallel has none (true,
// no point).
TEST(MathPlane, TheClosestPointIsTheFootOfThePerpendicular)
{
  // Tilted, traced: p - o is (4, -3, 6), its product with the normal (1, 1, 1) is 7 and n.n is 3,
  // so 7/3 comes off each coordinate and 5 becomes 2.667. In ShortAxes the axes are 1e-6 long and
  // their cross product only 1e-12, so a fixed cut-off on that length could mistake them for
  // parallel axes.
  struct Case {
    const char* name;
    OdGePlane plane;
    OdGePoint3d point;
    bool hasFoot;
    OdGePoint3d foot;
  } const cases[] = {
    {"XY", OdGePlane(), {1, 2, 3}, true, {1, 2, 0}},
    {"OnThePlane", OdGePlane(OdGePoint3d(3, 4, 5), OdGeVector3d(0, 0, 1)), {3, 4, 5}, true, {3, 4, 5}},
    {"Tilted", OdGePlane(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 1, 1)), {5, -2, 7}, true,
     {2.6666666666666665, -4.333333333333333, 4.666666666666667}},
    {"FarFromTheOrigin", OdGePlane(OdGePoint3d(1.25e7, -3.5e6, 8e6), OdGeVector3d(0.3, -0.7, 0.2)), {-4e6, 9.1e6, 2.2e7}, true,
     {1308064.5161290322, -3285483.8709677416, 25538709.677419353}},
    {"FarPointAndPlane", OdGePlane(OdGePoint3d(-2.5e7, 1.5e7, 4e6), OdGeVector3d(1, 2, -2)), {3e7, -1e7, 5e6}, true,
     {29666666.666666668, -10666666.666666666, 5666666.666666667}},
    {"ShortAxes", OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1e-6, 0, 0), OdGeVector3d(0, 1e-6, 0)), {3, 4, 5}, true, {3, 4, 0}},
    {"ShortSkewAxes", OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(2e-6, 1e-6, 0), OdGeVector3d(0, 1e-6, 3e-6)), {-1, 5, 2}, true,
     {0.59183673469387754, 1.8163265306122449, 3.0612244897959182}},
    {"SkewAxes", OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0)), {3, 4, 5}, true, {3, 4, 0}},
    {"ParallelAxes", OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0)), {3, 4, 5}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqMathPlane_o plane(nullptr, c.plane);
    vqMathPoint_o point(nullptr, c.point.x, c.point.y, c.point.z);
    vqMathPoint* foot = nullptr;
    // The code is 1 for each row, including the plane without a foot. Success therefore does not
    // promise a point, and callers must test the pointer before using it.
    ASSERT_EQ(plane.GetClosestPointTo(&point, &foot), 1);
    if (!c.hasFoot) {
      EXPECT_EQ(foot, nullptr);
      continue;
    }
    ASSERT_NE(foot, nullptr);
    const OdGePoint3d at = static_cast<vqMathPoint_o*>(foot)->m_point;
    // Makes the tolerance relative to the largest expected coordinate, but never smaller than
    // 1e-12. For the foot at 25538709.68 it allows about 2.6e-5, which is room for rounding at
    // that size.
    const double scale = std::max({1.0, std::fabs(c.foot.x), std::fabs(c.foot.y), std::fabs(c.foot.z)});
    EXPECT_NEAR(at.x, c.foot.x, 1e-12 * scale);
    EXPECT_NEAR(at.y, c.foot.y, 1e-12 * scale);
    EXPECT_NEAR(at.z, c.foot.z, 1e-12 * scale);
    delete foot;
  }
}

TEST(MathPlane, OriginNormalTestsAndClosestPoint)
{
  // A plane made without a definition is the XY plane through the origin, with its normal along
  // +Z.
  vqMathPlane_o xy(nullptr);
  vqMathVector* n = nullptr;
  ASSERT_TRUE(xy.GetNormal(&n));
  expectNear(of(n), {0, 0, 1});
  vqMathPoint_o above(nullptr, 1, 2, 3), on(nullptr, 4, 5, 0);
  vqMathPoint* foot = nullptr;
  ASSERT_TRUE(xy.GetClosestPointTo(&above, &foot));
  expectNear(of(foot), {1, 2, 0});
  ASSERT_TRUE(xy.GetClosestPointTo(&on, &foot));
  expectNear(of(foot), {4, 5, 0});
  EXPECT_FALSE(xy.GetClosestPointTo(nullptr, &foot));

  vqMathPlane_o raised(nullptr, OdGePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1)));
  vqMathPlane_o zx(nullptr, OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0)));
  // Raised has the same normal but lies 2 higher, which separates parallel from coplanar. ZX has
  // its normal along Y, square to that of xy.
  struct Case {
    const char* name;
    vqMathPlane_o* other;
    bool coplanar, parallel, perpendicular;
  } const cases[] = {{"Itself", &xy, true, true, false},
                     {"Raised", &raised, false, true, false},
                     {"ZX", &zx, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool r = false;
    ASSERT_TRUE(xy.IsCoplanarTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.coplanar);
    ASSERT_TRUE(xy.IsParallelTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.parallel);
    ASSERT_TRUE(xy.IsPerpendicularTo(c.other, 1e-9, &r));
    EXPECT_EQ(r, c.perpendicular);
  }
  // SetNormal keeps the origin; SetOrigin keeps the axes.
  vqMathPlane_o plane(nullptr, OdGePlane(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1)));
  vqMathVector_o tilted(nullptr, 1, 1, 1);
  ASSERT_TRUE(plane.SetNormal(&tilted));
  vqMathPoint_o origin(nullptr, 1, 1, 1);
  // A point is its own foot only if it lies on the plane, so this shows that the tilted plane
  // still passes through (1, 1, 1).
  ASSERT_TRUE(plane.GetClosestPointTo(&origin, &foot));
  expectNear(of(foot), {1, 1, 1});
  vqMathPoint_o moved(nullptr, 7, 8, 9);
  // From here on xy is changed step by step and each check builds on the one before, so these
  // steps must follow the cases that rely on xy being the XY plane.
  ASSERT_TRUE(xy.SetOrigin(&moved));
  vqMathPoint* o = nullptr;
  ASSERT_TRUE(xy.GetOrigin(&o));
  expectNear(of(o), {7, 8, 9});
  ASSERT_TRUE(xy.GetNormal(&n));
  expectNear(of(n), {0, 0, 1});
  ASSERT_TRUE(xy.ReverseNormal());
  ASSERT_TRUE(xy.GetNormal(&n));
  expectNear(of(n), {0, 0, -1});
  vqMathTransform_o up(nullptr);
  // Element (2, 3) is the shift along Z, which takes the origin set above from z = 9 to 10.
  up.SetElementAt(2, 3, 1);
  ASSERT_TRUE(xy.TransformBy(&up));
  ASSERT_TRUE(xy.GetOrigin(&o));
  expectNear(of(o), {7, 8, 10});
}

} // namespace
