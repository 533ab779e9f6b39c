#include "OdGePoint3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlanarEnt.h"

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  if (axis.lengthSqrd() == 0)
    return *this;
  return transformBy(OdGeMatrix3d::rotation(angle, axis, center));
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix) { return *this = matrix * *this; }

OdGePoint3d OdGePoint3d::project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const
{
  const OdGeVector3d n = plane.normal();
  const double along = direction.dotProduct(n);
  if (direction.isZeroLength() || n.isZeroLength() || std::fabs(along) <= 1e-300)
    return *this;
  if (direction.isPerpendicularTo(n))
    return *this;
  const double t = (plane.pointOnPlane() - *this).dotProduct(n) / along;
  return *this + direction * t;
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlanarEnt& plane) const { return plane.closestPointTo(*this); }
