// The elliptical arc's meetings with lines and planes, and its closest
// points to them.
#include "OdError.h"
#include "OdGeConicGeometry.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLinearEnt3d.h"
#include "OdGePlane.h"
#include <algorithm>

namespace {

OdGeConic::Arc conic(const OdGeEllipArc3d& arc)
{
  OdGeConic::Arc c;
  c.c = arc.center();
  c.x = arc.majorAxis();
  c.y = arc.minorAxis();
  c.a = arc.majorRadius();
  c.b = arc.minorRadius();
  // Reversed angles are put in order and the span is cut to one turn: 5 and 0 become 0 to 5, and 0
  // to 7 ends at 2 pi. The shared functions expect lo <= hi.
  c.lo = std::min(arc.startAng(), arc.endAng());
  c.hi = std::min(std::max(arc.startAng(), arc.endAng()), c.lo + OdGeConic::k2Pi);
  return c;
}

} // namespace

OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  m_major = majorAxis;
  m_minor = minorAxis;
  // Radii and angles stay as they are, but the formulas that use them need unit axes at right
  // angles.
  fixAxes();
  return *this;
}

void OdGeEllipArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_major, m_minor); }

void OdGeEllipArc3d::getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis,
                                       OdGePointOnCurve3d& pointOnOther, const OdGeTol& tol) const
{
  // The check has to precede the cast below, which is valid for linear entities alone.
  if (!other.isKindOf(OdGe::kLinearEnt3d))
    throw OdError(eNotImplementedYet);
  double t = 0, s = 0;
  OdGeConic::closestToLine(conic(*this), static_cast<const OdGeLinearEnt3d&>(other), t, s, tol);
  pointOnThis = OdGePointOnCurve3d(*this, t);
  pointOnOther = OdGePointOnCurve3d(other, s);
}

bool OdGeEllipArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  // The array starts with the caller's points, and they are written back only as far as the count
  // reaches, so an output without a meeting keeps its value.
  OdGePoint3d points[2] = {p1, p2};
  numInt = OdGeConic::meetLine(conic(*this), line, points, tol);
  if (numInt > 0)
    p1 = points[0];
  if (numInt > 1)
    p2 = points[1];
  return numInt > 0;
}

bool OdGeEllipArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  OdGePoint3d points[2] = {p1, p2};
  // An arc lying in the plane is reported as -1, which becomes 0 here: it has no separate meeting
  // points, so the answer is false.
  numInt = std::max(0, OdGeConic::meetPlane(conic(*this), plane, points, tol));
  if (numInt > 0)
    p1 = points[0];
  if (numInt > 1)
    p2 = points[1];
  return numInt > 0;
}

OdGePoint3d OdGeEllipArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                                const OdGeTol& tol) const
{
  const OdGePoint3d onArc = OdGeConic::closestToPlane(conic(*this), plane, tol);
  // The plane's point is derived from the arc's point, so the two belong together as a pair.
  pointOnPlane = plane.closestPointTo(onArc, tol);
  return onArc;
}
