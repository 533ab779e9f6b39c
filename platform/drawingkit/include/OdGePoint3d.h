#pragma once
// Points of the kit's geometry. Two points are equal within a tolerance
// when they lie no farther apart than its equalPoint.
#include "OdGeVector3d.h"
#include <cmath>

class OdGeMatrix3d;
class OdGePlanarEnt;

class ODKIT_API OdGePoint3d {
public:
  double x = 0, y = 0, z = 0;
  OdGePoint3d() = default;
  OdGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  OdGePoint3d& set(double ax, double ay, double az)
  {
    x = ax;
    y = ay;
    z = az;
    return *this;
  }
  double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }
  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
  bool operator==(const OdGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const OdGePoint3d& p) const { return !(*this == p); }
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  // Moves the point to centre + factor x (point - centre); any factor.
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& center = OdGePoint3d(0, 0, 0))
  {
    return set(center.x + factor * (x - center.x), center.y + factor * (y - center.y),
               center.z + factor * (z - center.z));
  }
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = OdGePoint3d(0, 0, 0));
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
  // The point where the line through this point along the direction meets
  // the plane; this point itself when the direction runs along the plane.
  OdGePoint3d project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const;
  // The foot of the perpendicular from this point on the plane.
  OdGePoint3d orthoProject(const OdGePlanarEnt& plane) const;
  static const OdGePoint3d kOrigin;
};

class ODKIT_API OdGePoint2d {
public:
  double x = 0, y = 0;
  OdGePoint2d() = default;
  OdGePoint2d(double ax, double ay) : x(ax), y(ay) {}
  bool operator==(const OdGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const OdGePoint2d& p) const { return !(*this == p); }
  double distanceTo(const OdGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  static const OdGePoint2d kOrigin;
};
