#include "OdGePlanarEnt.h"
#include "OdGeLinearEnt3d.h"
#include "OdGeMatrix3d.h"

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, const OdGeTol&) const
{
  const OdGeVector3d n = normal();
  return point - n * (point - m_origin).dotProduct(n);
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return normal().isParallelTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return line.isParallelTo(*this, tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return normal().isPerpendicularTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return line.isPerpendicularTo(*this, tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return isParallelTo(plane, tol) && std::fabs((plane.m_origin - m_origin).dotProduct(normal())) <= tol.equalPoint();
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const
{
  const OdGeVector3d n = normal();
  const OdGeVector3d& v = line.parameterVector();
  if (n.isZeroLength(tol) || v.isZeroLength(tol) || line.isParallelTo(*this, tol))
    return false;
  const double t = (m_origin - line.pointOnLine()).dotProduct(n) / v.dotProduct(n);
  const OdGePoint3d at = line.pointOnLine() + v * t;
  if (!line.isOn(at, tol))
    return false;
  point = at;
  return true;
}

OdGeEntity3d& OdGePlanarEnt::transformBy(const OdGeMatrix3d& matrix)
{
  m_origin = matrix * m_origin;
  m_u = matrix * m_u;
  m_v = matrix * m_v;
  return *this;
}
