#pragma once
// A 4x4 transformation of 3D space (rotation, scale, translation,
// mirroring, projection), entry[row][column]; points and vectors are
// columns, so a product A * B applies B first.
#include "OdGePoint3d.h"

class OdGeLine3d;
class OdGePlane;
class OdGeScale3d;

class ODKIT_API OdGeMatrix3d {
public:
  double entry[4][4];

  OdGeMatrix3d() { setToIdentity(); }
  OdGeMatrix3d& setToIdentity()
  {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
  }
  // The columns are the images of the axes and of the origin.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y,
                               const OdGeVector3d& z)
  {
    setToIdentity();
    const OdGeVector3d* axes[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c) {
      entry[0][c] = axes[c]->x;
      entry[1][c] = axes[c]->y;
      entry[2][c] = axes[c]->z;
    }
    entry[0][3] = origin.x;
    entry[1][3] = origin.y;
    entry[2][3] = origin.z;
    return *this;
  }
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) const
  {
    origin = getCsOrigin();
    x = getCsXAxis();
    y = getCsYAxis();
    z = getCsZAxis();
  }
  OdGePoint3d getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
  OdGeVector3d getCsXAxis() const { return OdGeVector3d(entry[0][0], entry[1][0], entry[2][0]); }
  OdGeVector3d getCsYAxis() const { return OdGeVector3d(entry[0][1], entry[1][1], entry[2][1]); }
  OdGeVector3d getCsZAxis() const { return OdGeVector3d(entry[0][2], entry[1][2], entry[2][2]); }
  OdGeVector3d translation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const
  {
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0;
        for (int k = 0; k < 4; ++k)
          s += entry[i][k] * m.entry[k][j];
        r.entry[i][j] = s;
      }
    return r;
  }
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return *this = *this * m; }
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right) { return *this = *this * right; }
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) { return *this = a * b; }
  OdGePoint3d operator*(const OdGePoint3d& p) const
  {
    return OdGePoint3d(entry[0][0] * p.x + entry[0][1] * p.y + entry[0][2] * p.z + entry[0][3],
                       entry[1][0] * p.x + entry[1][1] * p.y + entry[1][2] * p.z + entry[1][3],
                       entry[2][0] * p.x + entry[2][1] * p.y + entry[2][2] * p.z + entry[2][3]);
  }
  OdGeVector3d operator*(const OdGeVector3d& v) const
  {
    return OdGeVector3d(entry[0][0] * v.x + entry[0][1] * v.y + entry[0][2] * v.z,
                        entry[1][0] * v.x + entry[1][1] * v.y + entry[1][2] * v.z,
                        entry[2][0] * v.x + entry[2][1] * v.y + entry[2][2] * v.z);
  }

  // Exact equality of all sixteen entries; isEqualTo allows the
  // tolerance's equalVector in each.
  bool operator==(const OdGeMatrix3d& m) const;
  bool operator!=(const OdGeMatrix3d& m) const { return !(*this == m); }
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;

  double det() const;
  OdGeMatrix3d transpose() const;
  OdGeMatrix3d& transposeIt() { return *this = transpose(); }
  // Whether no inverse can be computed: a pivot of the elimination, taken
  // against the largest entry of its row, is not larger than the
  // tolerance's equalVector (so scaling a row changes nothing).
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  // The inverse of any matrix that has one (Gauss-Jordan elimination with
  // scaled partial pivoting). A singular matrix raises OdError with
  // eInvalidInput ("The matrix is singular.").
  OdGeMatrix3d inverse(const OdGeTol& tol = OdGeContext::gTol) const;
  // The same without raising: false and the output untouched when singular.
  bool inverse(OdGeMatrix3d& result, double tol) const;
  OdGeMatrix3d& invert() { return *this = inverse(); }

  // The transforms of the kit; each replaces the whole matrix. An axis of
  // zero length, and a projection direction that runs along its plane,
  // raise OdError with eInvalidInput.
  OdGeMatrix3d& setToTranslation(const OdGeVector3d& vector);
  // Turns by the angle (right hand) about the axis through the centre.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d(0, 0, 0));
  OdGeMatrix3d& setToScaling(double scale, const OdGePoint3d& center = OdGePoint3d(0, 0, 0));
  OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d(0, 0, 0));
  // Point reflection: the point maps every point to the other side of it.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
  // Reflection in the (unbounded) line: a half turn about it.
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  // Parallel projection onto the plane along the direction.
  OdGeMatrix3d& setToProjection(const OdGePlane& plane, const OdGeVector3d& direction);
  // The plane's coordinates (origin, first axis, second axis and its unit
  // normal as the axes) to world coordinates, and back.
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);
  // The same for the plane through the origin with the normal, its axes by
  // the arbitrary-axis rule.
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal) { return *this = planeToWorld(normal); }
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal) { return *this = worldToPlane(normal); }

  static OdGeMatrix3d translation(const OdGeVector3d& vector) { return OdGeMatrix3d().setToTranslation(vector); }
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d(0, 0, 0))
  {
    return OdGeMatrix3d().setToRotation(angle, axis, center);
  }
  static OdGeMatrix3d scaling(double scale, const OdGePoint3d& center = OdGePoint3d(0, 0, 0))
  {
    return OdGeMatrix3d().setToScaling(scale, center);
  }
  static OdGeMatrix3d mirroring(const OdGePoint3d& point) { return OdGeMatrix3d().setToMirroring(point); }
  static OdGeMatrix3d mirroring(const OdGeLine3d& line) { return OdGeMatrix3d().setToMirroring(line); }
  static OdGeMatrix3d mirroring(const OdGePlane& plane) { return OdGeMatrix3d().setToMirroring(plane); }
  static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& direction)
  {
    return OdGeMatrix3d().setToProjection(plane, direction);
  }
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane) { return OdGeMatrix3d().setToPlaneToWorld(plane); }
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane) { return OdGeMatrix3d().setToWorldToPlane(plane); }

  // The inverse of a matrix whose upper 3x3 part is a rotation.
  OdGeMatrix3d rigidInverse() const
  {
    OdGeMatrix3d r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r.entry[i][j] = entry[j][i];
    for (int i = 0; i < 3; ++i)
      r.entry[i][3] = -(r.entry[i][0] * entry[0][3] + r.entry[i][1] * entry[1][3] + r.entry[i][2] * entry[2][3]);
    return r;
  }

  // The axes a drawing gives the plane of a normal (the arbitrary-axis
  // rule of DXF): from the plane's coordinates to world coordinates.
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal)
  {
    OdGeVector3d n = unit(normal);
    OdGeVector3d ax;
    const double limit = 1.0 / 64.0;
    if (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
      ax = cross(OdGeVector3d(0, 1, 0), n);
    else
      ax = cross(OdGeVector3d(0, 0, 1), n);
    ax = unit(ax);
    OdGeVector3d ay = unit(cross(n, ax));
    OdGeMatrix3d m;
    return m.setCoordSystem(OdGePoint3d::kOrigin, ax, ay, n);
  }
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal) { return planeToWorld(normal).rigidInverse(); }

  static OdGeVector3d cross(const OdGeVector3d& a, const OdGeVector3d& b)
  {
    return OdGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  static OdGeVector3d unit(const OdGeVector3d& v)
  {
    const double l = v.length();
    return l > 0 ? v * (1.0 / l) : v;
  }

  static const OdGeMatrix3d kIdentity;
};
