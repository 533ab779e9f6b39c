#pragma once
// A direction or displacement in space. The comparisons take a tolerance
// (the global one when none is given): a vector no longer than its
// equalVector counts as of zero length, and the direction tests compare
// the unit vectors of the two, within equalVector.
#include "OdGe.h"
#include "OdGeContext.h"
#include <cmath>

class OdGeMatrix3d;
class OdGePlanarEnt;

class ODKIT_API OdGeVector3d {
public:
  double x = 0, y = 0, z = 0;
  OdGeVector3d() = default;
  OdGeVector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

  OdGeVector3d& set(double ax, double ay, double az)
  {
    x = ax;
    y = ay;
    z = az;
    return *this;
  }
  double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const
  {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OdGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-() const { return {-x, -y, -z}; }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d& operator*=(double s) { return set(x * s, y * s, z * s); }
  OdGeVector3d& operator/=(double s) { return set(x / s, y / s, z / s); }
  // Flips every component (a zero component becomes negative zero).
  OdGeVector3d& negate() { return set(-x, -y, -z); }

  // Exact equality of the components; isEqualTo compares within a tolerance.
  bool operator==(const OdGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const OdGeVector3d& v) const { return !(*this == v); }
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return (*this - v).length() <= tol.equalVector();
  }
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const
  {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }

  // Makes this a unit vector. A vector of zero length stays as it is; with
  // a status, that is reported as k0This.
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& status);
  // Makes this a unit vector and answers the length it had; a vector not
  // longer than the tolerance stays as it is (its length is still answered).
  double normalizeGetLength(double tol = 1e-300);
  // The unit vector of this; the vector itself when it has zero length.
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;

  // Direction tests. Either vector of zero length answers false and sets
  // the status to k0This or k0Arg1.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;

  // The angle between the two, from 0 to pi; 0 when either has zero length.
  double angleTo(const OdGeVector3d& v) const;
  // The angle that turns this onto v counterclockwise about the reference
  // vector, from 0 up to but not including 2 pi (a reference on the other
  // side of the plane of the two turns the other way).
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  // The angle of this vector's projection into the plane, measured from the
  // plane's first axis counterclockwise about its normal, from 0 up to but
  // not including 2 pi; 0 when the projection has zero length.
  double angleOnPlane(const OdGePlanarEnt& plane) const;
  // A unit vector perpendicular to this: the x axis that the arbitrary-axis
  // rule gives the plane with this normal; zero for a zero vector.
  OdGeVector3d perpVector() const;
  // The part of this vector in the plane with the normal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;

  // Turns about the axis (right hand) by the angle.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  // Applies the matrix's linear part (the translation does not move vectors).
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);

  static const OdGeVector3d kIdentity;   // the zero vector
  static const OdGeVector3d kXAxis, kYAxis, kZAxis;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }
