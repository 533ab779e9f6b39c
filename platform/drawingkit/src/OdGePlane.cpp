#include "OdGePlane.h"
#include "OdGeLine3d.h"
#include "OdError.h"

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
  : OdGePlanarEnt(origin, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0))
{
  set(origin, normal);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  // A normal without a direction spans no plane; the plane stays as it was.
  if (normal.isZeroLength())
    throw OdError(eInvalidInput, OdString(L"The normal has no length."));
  const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(normal);
  setFrame(origin, m.getCsXAxis(), m.getCsYAxis());
  return *this;
}

OdGePlane& OdGePlane::reverseNormal()
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  getCoordSystem(origin, u, v);
  setFrame(origin, u, -v);
  return *this;
}

bool OdGePlane::intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol) const
{
  const OdGeVector3d n1 = normal(), n2 = plane.normal();
  if (n1.isZeroLength(tol) || n2.isZeroLength(tol) || isParallelTo(plane, tol))
    return false;
  const OdGeVector3d d = n1.crossProduct(n2);
  // The point of the line nearest the world origin: a combination of the
  // two normals that lies in both planes.
  const double h1 = n1.dotProduct(pointOnPlane().asVector()), h2 = n2.dotProduct(plane.pointOnPlane().asVector());
  const double k = n1.dotProduct(n2), dd = d.lengthSqrd();
  const OdGeVector3d at = (n1 * (h1 - h2 * k) + n2 * (h2 - h1 * k)) / dd;
  line.set(OdGePoint3d::kOrigin + at, d.normal());
  return true;
}

bool OdGePlane::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  return other.type() == OdGe::kPlane && isCoplanarTo(static_cast<const OdGePlane&>(other), tol);
}
