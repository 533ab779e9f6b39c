#pragma once
// Points and vectors of the kit's geometry.
#include "OdTypes.h"
#include <cmath>

class OdGeTol {
public:
  OdGeTol(double eq = 1e-10) : m_eq(eq) {}
  double equalPoint() const { return m_eq; }
private:
  double m_eq;
};

class OdGeVector3d {
public:
  double x = 0, y = 0, z = 0;
  OdGeVector3d() = default;
  OdGeVector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  bool operator==(const OdGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeTol()) const { return (*this - v).length() <= tol.equalPoint(); }
  static const OdGeVector3d kXAxis, kYAxis, kZAxis;
};

class OdGePoint3d {
public:
  double x = 0, y = 0, z = 0;
  OdGePoint3d() = default;
  OdGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  bool operator==(const OdGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const OdGePoint3d& p) const { return !(*this == p); }
  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeTol()) const { return distanceTo(p) <= tol.equalPoint(); }
  static const OdGePoint3d kOrigin;
};

class OdGePoint2d {
public:
  double x = 0, y = 0;
  OdGePoint2d() = default;
  OdGePoint2d(double ax, double ay) : x(ax), y(ay) {}
  bool operator==(const OdGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const OdGePoint2d& p) const { return !(*this == p); }
  double distanceTo(const OdGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeTol()) const { return distanceTo(p) <= tol.equalPoint(); }
  static const OdGePoint2d kOrigin;
};
