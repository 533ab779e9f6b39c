#pragma once
// A 4x4 transformation of 3D space (rotation, scale, translation).
#include "OdGePoint3d.h"

class OdGeMatrix3d {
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
};
