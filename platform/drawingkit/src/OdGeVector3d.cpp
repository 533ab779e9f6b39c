#include "OdGeVector3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlanarEnt.h"

namespace {
const double kTwoPi = 6.283185307179586476925286766559;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol)
{
  OdGe::ErrorCondition status;
  return normalize(tol, status);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& status)
{
  const double l = length();
  if (l <= tol.equalVector()) {
    status = OdGe::k0This;
    return *this;
  }
  status = OdGe::kOk;
  return *this /= l;
}

double OdGeVector3d::normalizeGetLength(double tol)
{
  const double l = length();
  if (l > tol)
    *this /= l;
  return l;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const
{
  OdGeVector3d v(*this);
  return v.normalize(tol);
}

namespace {
// The unit vectors of both, or the status that tells which has none.
bool units(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol, OdGeVector3d& ua, OdGeVector3d& ub,
           OdGe::ErrorCondition& status)
{
  if (a.isZeroLength(tol)) {
    status = OdGe::k0This;
    return false;
  }
  if (b.isZeroLength(tol)) {
    status = OdGe::k0Arg1;
    return false;
  }
  status = OdGe::kOk;
  ua = a / a.length();
  ub = b / b.length();
  return true;
}
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition status;
  return isParallelTo(v, tol, status);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
  OdGeVector3d a, b;
  return units(*this, v, tol, a, b, status) && a.crossProduct(b).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition status;
  return isCodirectionalTo(v, tol, status);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
  OdGeVector3d a, b;
  return units(*this, v, tol, a, b, status) && (a - b).length() <= tol.equalVector();
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition status;
  return isPerpendicularTo(v, tol, status);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
  OdGeVector3d a, b;
  return units(*this, v, tol, a, b, status) && std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
  if (lengthSqrd() == 0 || v.lengthSqrd() == 0)
    return 0;
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
  const double a = angleTo(v);
  if (a == 0 || crossProduct(v).dotProduct(reference) >= 0)
    return a;
  const double turned = kTwoPi - a;
  return turned < kTwoPi ? turned : 0;
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const
{
  const OdGeVector3d n = plane.normal();
  const OdGeVector3d projected = orthoProject(n);
  if (projected.isZeroLength())
    return 0;
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  return u.orthoProject(n).angleTo(projected, n);
}

OdGeVector3d OdGeVector3d::perpVector() const
{
  if (lengthSqrd() == 0)
    return OdGeVector3d();
  return OdGeMatrix3d::planeToWorld(*this).getCsXAxis();
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
  const double nn = planeNormal.lengthSqrd();
  if (nn == 0)
    return *this;
  return *this - planeNormal * (dotProduct(planeNormal) / nn);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
  if (axis.lengthSqrd() == 0)
    return *this;
  return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix) { return *this = matrix * *this; }
