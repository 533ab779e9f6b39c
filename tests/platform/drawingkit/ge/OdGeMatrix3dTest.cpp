// Matrices: the inverse of any invertible matrix (and the kit's error for
// a singular one), the determinant, and each transform of the kit against
// hand-computed images of points.
#include "GeTestKit.h"
#include <OdError.h>
#include <OdGeLine3d.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <OdGeScale3d.h>

namespace {

// Checks OdGeMatrix3d against expected matrices and points written out as literals. The two
// helpers serve the tests: one builds a matrix from numbers listed row by row, the other compares
// two matrices entry by entry. The larger tests walk a table of cases and put the case name into
// the failure message, so a new case is one more table row. Matrices act on column vectors, which
// puts a translation in the fourth column and makes the right factor of a product act first. The
// tests share no state and can run in any order.
OdGeMatrix3d rows(std::initializer_list<double> values)
{
  // Starts as the identity, so a list shorter than 16 values would keep identity entries in the
  // rest. The list must not be longer than 16. Value number k goes to row k / 4 and column k % 4:
  // the seventh value (k = 6) lands in entry[1][2].
  OdGeMatrix3d m;
  int k = 0;
  for (double v : values) {
    m.entry[k / 4][k % 4] = v;
    ++k;
  }
  return m;
}

::testing::AssertionResult NearMatrix(const OdGeMatrix3d& a, const OdGeMatrix3d& b, double eps)
{
  // Stops at the first entry that differs by more than eps and names its row and column. With eps
  // 0 the entries must be exactly equal.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.entry[r][c] - b.entry[r][c]) > eps)
        return ::testing::AssertionFailure() << "entry " << r << "," << c << ": " << a.entry[r][c] << " against "
                                             << b.entry[r][c];
  return ::testing::AssertionSuccess();
}

// A matrix with its expected inverse and determinant.
struct InverseCase {
  const char* name;
  OdGeMatrix3d m;
  OdGeMatrix3d inverse;
  double det;
};

TEST(GeMatrix, InverseOfInvertibleMatrices)
{
  // In "scale and move" the inverse's last column is the negated move divided by the scale: -1/2,
  // -2/4, -3/0.5 = -6. The 2x2 block has determinant 1*4 - 2*3 = -2, which divides its adjugate
  // (4, -2, -3, 1). The tiny scale has determinant 1e-60 yet must be inverted, so regularity can't
  // be judged by comparing the bare determinant with a fixed tolerance.
  const InverseCase cases[] = {
    {"identity", OdGeMatrix3d(), OdGeMatrix3d(), 1},
    {"scale and move", rows({2, 0, 0, 1, 0, 4, 0, 2, 0, 0, 0.5, 3, 0, 0, 0, 1}),
     rows({0.5, 0, 0, -0.5, 0, 0.25, 0, -0.5, 0, 0, 2, -6, 0, 0, 0, 1}), 4},
    {"general 2x2 block", rows({1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
     rows({-2, 1, 0, 0, 1.5, -0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), -2},
    {"rows swapped (zero pivots on the diagonal)", rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}),
     rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}), 1},
    {"tiny but regular scale", rows({1e-20, 0, 0, 0, 0, 1e-20, 0, 0, 0, 0, 1e-20, 0, 0, 0, 0, 1}),
     rows({1e20, 0, 0, 0, 0, 1e20, 0, 0, 0, 0, 1e20, 0, 0, 0, 0, 1}), 1e-60},
    {"projective row", rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1}),
     rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1, 1}), 1},
  };
  for (const InverseCase& c : cases) {
    const OdGeMatrix3d inv = c.m.inverse();
    // The tolerance grows with the inverse's first entry. For the tiny scale it is 1e-12 * 1e20 =
    // 1e8, since neighbouring doubles near 1e20 are already 16384 apart.
    EXPECT_TRUE(NearMatrix(inv, c.inverse, 1e-12 * std::max(1.0, std::fabs(c.inverse.entry[0][0])))) << c.name;
    EXPECT_TRUE(NearMatrix(c.m * inv, OdGeMatrix3d(), 1e-12)) << c.name;
    // Relative to the expected determinant: an absolute 1e-12 would accept 0 in place of 1e-60.
    EXPECT_NEAR(c.m.det(), c.det, 1e-12 * std::fabs(c.det)) << c.name;
    EXPECT_FALSE(c.m.isSingular()) << c.name;
    // This overload takes a tolerance and reports success by its result instead of throwing.
    OdGeMatrix3d out;
    EXPECT_TRUE(c.m.inverse(out, 1e-10)) << c.name;
  }
  // An arbitrary transform and its inverse undo each other.
  const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(1, -2, 3)) *
                         OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0)) * OdGeMatrix3d::scaling(2.5);
  // t scales first, then turns, then moves. Its rotation axis (1, 1, 0) is not of unit length, so
  // a rotation that used the axis as given would distort the result.
  const OdGePoint3d p(4, 5, 6);
  EXPECT_TRUE(Near(t.inverse() * (t * p), p, 1e-12));
}

TEST(GeMatrix, SingularMatricesRaiseTheKitsError)
{
  // The cases lose rank in different ways: everything zero, a zero row, a second row twice the
  // first, and a slanted projection that flattens space onto a plane. In the fourth the block's
  // determinant is only about 1e-13.
  const OdGeMatrix3d cases[] = {
    rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
    rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),         // a flattening onto the XY plane
    rows({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1}),         // two rows dependent
    rows({1, 1, 0, 0, 1, 1 + 1e-13, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), // dependent within the tolerance
    OdGeMatrix3d::projection(OdGePlane::kXYPlane, OdGeVector3d(1, 1, 1)),
  };
  for (const OdGeMatrix3d& m : cases) {
    EXPECT_TRUE(m.isSingular());
    try {
      m.inverse();
      // Reached only when inverse() returns normally; without it a missing throw would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
    // Preset to a matrix no inversion here would give, so the comparison below proves that a
    // failed inverse leaves the output argument untouched.
    OdGeMatrix3d out = OdGeMatrix3d::translation(OdGeVector3d(9, 9, 9));
    EXPECT_FALSE(m.inverse(out, 1e-10));
    EXPECT_EQ(out, OdGeMatrix3d::translation(OdGeVector3d(9, 9, 9)));
  }
  // Close to dependent, but above the tolerance: still inverted.
  EXPECT_FALSE(rows({1, 1, 0, 0, 1, 1 + 1e-8, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).isSingular());
}

// A transform with one point and the image it must have.
struct TransformCase {
  const char* name;
  OdGeMatrix3d m;
  OdGePoint3d from, to;
};

TEST(GeMatrix, TransformsOfTheKitMapPointsAsComputedByHand)
{
  // The line's direction has length 3 and the plane's normal length 2 and points down; neither may
  // affect a reflection. Across the line y = 1, z = 0, the point (5, 3, 2) goes to y = 2*1 - 3 =
  // -1 and z = -2. Across the plane z = 1, z = 3 goes to 2*1 - 3 = -1.
  const OdGeLine3d lineAbove(OdGePoint3d(0, 1, 0), OdGeVector3d(3, 0, 0));
  const OdGePlane raised(OdGePoint3d(7, 7, 1), OdGeVector3d(0, 0, -2));
  // The slanted projection slides (0, 0, 2) along (1, 0, 1) by -2 until z is 0, giving (-2, 0, 0).
  // Plane coordinates (2, 3, 4) count along the first axis, the second axis and the normal: (1, 0,
  // 0) + 2y + 3z + 4x = (5, 2, 3). The world-to-plane case runs the same numbers backwards.
  const TransformCase cases[] = {
    {"translation", OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)), {1, 1, 1}, {2, 3, 4}},
    {"rotation about a point", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0)),
     {2, 1, 0}, {1, 2, 0}},
    {"rotation about x", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(5, 0, 0)), {0, 1, 0}, {0, 0, 1}},
    {"negative angle", OdGeMatrix3d::rotation(-kPi / 2, OdGeVector3d(0, 0, 1)), {1, 0, 0}, {0, -1, 0}},
    {"scaling about a point", OdGeMatrix3d::scaling(2, OdGePoint3d(1, 1, 1)), {2, 2, 2}, {3, 3, 3}},
    {"scaling by axes", OdGeMatrix3d().setToScaling(OdGeScale3d(1, 2, 3)), {1, 1, 1}, {1, 2, 3}},
    {"point reflection", OdGeMatrix3d::mirroring(OdGePoint3d(1, 2, 3)), {0, 0, 0}, {2, 4, 6}},
    {"line reflection", OdGeMatrix3d::mirroring(lineAbove), {5, 3, 2}, {5, -1, -2}},
    {"plane reflection", OdGeMatrix3d::mirroring(raised), {1, 2, 3}, {1, 2, -1}},
    {"projection along a slant", OdGeMatrix3d::projection(OdGePlane::kXYPlane, OdGeVector3d(1, 0, 1)), {0, 0, 2},
     {-2, 0, 0}},
    {"plane to world", OdGeMatrix3d::planeToWorld(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                                            OdGeVector3d(0, 0, 1))),
     {2, 3, 4}, {5, 2, 3}},
    {"world to plane", OdGeMatrix3d::worldToPlane(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                                            OdGeVector3d(0, 0, 1))),
     {5, 2, 3}, {2, 3, 4}},
  };
  for (const TransformCase& c : cases) {
    EXPECT_TRUE(Near(c.m * c.from, c.to, 1e-12)) << c.name;
    // transformBy changes the point itself, so it works on a copy and the table stays as it is.
    OdGePoint3d p = c.from;
    EXPECT_TRUE(Near(p.transformBy(c.m), c.to, 1e-12)) << c.name;
  }
  // A product applies its right factor first.
  const OdGeMatrix3d T = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  const OdGeMatrix3d R = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(0, 0, 1));
  // T * R turns (1, 0, 0) to (0, 1, 0) and then moves it to (10, 1, 0); R * T moves it to (11, 0,
  // 0) first and turns that to (0, 11, 0).
  EXPECT_TRUE(Near((T * R) * OdGePoint3d(1, 0, 0), OdGePoint3d(10, 1, 0), 1e-12));
  EXPECT_TRUE(Near((R * T) * OdGePoint3d(1, 0, 0), OdGePoint3d(0, 11, 0), 1e-12));
  EXPECT_TRUE(NearMatrix(T * T, OdGeMatrix3d::translation(OdGeVector3d(20, 0, 0)), 0));
}

TEST(GeMatrix, DegenerateTransformsRaiseAndEqualityIsExactOrWithinTolerance)
{
  // A zero axis gives no rotation. A projection direction lying in the plane never reaches it, and
  // a zero direction leads nowhere.
  EXPECT_THROW(OdGeMatrix3d::rotation(1, OdGeVector3d(0, 0, 0)), OdError);
  EXPECT_THROW(OdGeMatrix3d::projection(OdGePlane::kXYPlane, OdGeVector3d(1, 0, 0)), OdError);
  EXPECT_THROW(OdGeMatrix3d::projection(OdGePlane::kXYPlane, OdGeVector3d(0, 0, 0)), OdError);
  OdGeMatrix3d a, b;
  // 1e-12 lies below the default tolerance of 1e-10 and 1e-9 above it, so the same entry separates
  // exact comparison from isEqualTo.
  b.entry[0][3] = 1e-12;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a.isEqualTo(b));
  b.entry[0][3] = 1e-9;
  EXPECT_FALSE(a.isEqualTo(b));
  EXPECT_TRUE(OdGeMatrix3d() == OdGeMatrix3d::kIdentity);
  // Sixteen different values, so a mixed-up row or column shows. Transposing brings entry[3][0] =
  // 13 to entry[0][3]; the origin is the top of the fourth column (4, 8, 12) and the x axis the
  // top of the first (1, 5, 9).
  const OdGeMatrix3d m = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(m.transpose().entry[0][3], 13);
  EXPECT_EQ(m.transpose().transpose(), m);
  EXPECT_TRUE(Near(m.getCsOrigin(), OdGePoint3d(4, 8, 12)));
  EXPECT_TRUE(Near(m.getCsXAxis(), OdGeVector3d(1, 5, 9)));
}

} // namespace
