#include "OdGeCircArc3d.h"
#include "OdError.h"
#include "OdGeConicGeometry.h"
#include "OdGeLinearEnt3d.h"
#include "OdGePlane.h"
#include <algorithm>

namespace {

OdGeConic::Arc conic(const OdGeCircArc3d& arc)
{
  OdGeConic::Arc c;
  c.c = arc.center();
  c.x = arc.refVec();
  c.y = arc.normal().crossProduct(arc.refVec());
  c.a = c.b = arc.radius();
  c.lo = arc.startAng();
  c.hi = arc.startAng() + arc.sweep();
  return c;
}

} // namespace

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  set(center, normal, radius);
}

OdResult OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  if (normal.isZeroLength())
    return eInvalidInput;
  return set(center, normal, OdGeMatrix3d::planeToWorld(OdGeMatrix3d::unit(normal)) * OdGeVector3d(1, 0, 0), radius, 0,
             OdGeConic::k2Pi);
}

OdResult OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
  const OdGeVector3d n = OdGeMatrix3d::unit(normal);
  const OdGeVector3d r = refVec - n * dot(refVec, n);
  if (!(dot(n, n) > 0.5) || !(dot(r, r) > 1e-24))
    return eInvalidInput;
  m_normal = n;
  m_ref = OdGeMatrix3d::unit(r);
  return eOk;
}

double OdGeCircArc3d::sweep() const
{
  double s = m_end - m_start;
  if (s < 0) {
    s = std::fmod(s, OdGeConic::k2Pi);
    if (s < 0)
      s += OdGeConic::k2Pi;
  }
  return std::min(s, OdGeConic::k2Pi);
}

bool OdGeCircArc3d::isClosed() const { return sweep() >= OdGeConic::k2Pi - 1e-12; }

double OdGeCircArc3d::length() const { return std::fabs(m_radius) * sweep(); }

void OdGeCircArc3d::getPlane(OdGePlane& plane) const
{
  plane.set(m_center, m_ref, OdGeMatrix3d::cross(m_normal, m_ref));
}

bool OdGeCircArc3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeCircArc3d& o = static_cast<const OdGeCircArc3d&>(other);
  if (!m_center.isEqualTo(o.m_center, tol) || std::fabs(std::fabs(m_radius) - std::fabs(o.m_radius)) > tol.equalPoint() ||
      !m_normal.isParallelTo(o.m_normal, tol))
    return false;
  if (isClosed() || o.isClosed())
    return isClosed() && o.isClosed();
  const OdGePoint3d mid = evalPoint(m_start + sweep() / 2), otherMid = o.evalPoint(o.m_start + o.sweep() / 2);
  const bool ends = (startPoint().isEqualTo(o.startPoint(), tol) && endPoint().isEqualTo(o.endPoint(), tol)) ||
                    (startPoint().isEqualTo(o.endPoint(), tol) && endPoint().isEqualTo(o.startPoint(), tol));
  return ends && mid.isEqualTo(otherMid, tol);
}

OdGeEntity3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& matrix)
{
  const OdGeVector3d x = matrix * m_ref;
  const OdGeVector3d y = matrix * OdGeMatrix3d::cross(m_normal, m_ref);
  const double scale = x.length();
  m_center = matrix * m_center;
  m_radius *= scale;
  if (scale > 0) {
    m_ref = x / scale;
    m_normal = OdGeMatrix3d::unit(OdGeMatrix3d::cross(x, y));
  }
  return *this;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param) const
{
  const OdGeVector3d y = OdGeMatrix3d::cross(m_normal, m_ref);
  return m_center + m_ref * (m_radius * std::cos(param)) + y * (m_radius * std::sin(param));
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
  const OdGeVector3d v = point - m_center;
  const OdGeVector3d y = OdGeMatrix3d::cross(m_normal, m_ref);
  const double px = dot(v, m_ref), py = dot(v, y);
  // Over the centre every point is as near: the start.
  if (std::hypot(px, py) <= 1e-300)
    return m_start;
  return conic(*this).intoSpan(std::atan2(py, px));
}

void OdGeCircArc3d::getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis,
                                      OdGePointOnCurve3d& pointOnOther, const OdGeTol& tol) const
{
  if (!other.isKindOf(OdGe::kLinearEnt3d))
    throw OdError(eNotImplementedYet);
  double t = 0, s = 0;
  OdGeConic::closestToLine(conic(*this), static_cast<const OdGeLinearEnt3d&>(other), t, s, tol);
  pointOnThis = OdGePointOnCurve3d(*this, t);
  pointOnOther = OdGePointOnCurve3d(other, s);
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  OdGePoint3d points[2] = {p1, p2};
  numInt = OdGeConic::meetLine(conic(*this), line, points, tol);
  if (numInt > 0)
    p1 = points[0];
  if (numInt > 1)
    p2 = points[1];
  return numInt > 0;
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  numInt = 0;
  OdGePlane plane;
  arc.getPlane(plane);
  const OdGeConic::Arc mine = conic(*this), theirs = conic(arc);
  OdGePoint3d found[2];
  int candidates = OdGeConic::meetPlane(mine, plane, found, tol);
  if (candidates < 0) {
    // One plane: the circles' crossings.
    const OdGeVector3d between = arc.m_center - m_center;
    const double d = between.length(), r1 = std::fabs(m_radius), r2 = std::fabs(arc.m_radius);
    if (d <= tol.equalPoint() || d > r1 + r2 + tol.equalPoint() || d < std::fabs(r1 - r2) - tol.equalPoint())
      return false;
    const OdGeVector3d u = between / d;
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const OdGeVector3d across = OdGeMatrix3d::cross(m_normal, u);
    found[0] = m_center + u * along + across * h;
    found[1] = m_center + u * along - across * h;
    candidates = h <= tol.equalPoint() ? 1 : 2;
  }
  for (int i = 0; i < candidates; ++i) {
    const OdGePoint3d& q = found[i];
    if (std::fabs(q.distanceTo(arc.m_center) - std::fabs(arc.m_radius)) > tol.equalPoint())
      continue;
    const OdGeVector3d v = q - arc.m_center;
    if (!theirs.inSpan(std::atan2(dot(v, theirs.y), dot(v, theirs.x))))
      continue;
    const OdGeVector3d w = q - m_center;
    if (!mine.inSpan(std::atan2(dot(w, mine.y), dot(w, mine.x))))
      continue;
    (numInt == 0 ? p1 : p2) = q;
    ++numInt;
  }
  return numInt > 0;
}

bool OdGeCircArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  OdGePoint3d points[2] = {p1, p2};
  numInt = std::max(0, OdGeConic::meetPlane(conic(*this), plane, points, tol));
  if (numInt > 0)
    p1 = points[0];
  if (numInt > 1)
    p2 = points[1];
  return numInt > 0;
}

OdGePoint3d OdGeCircArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                               const OdGeTol& tol) const
{
  const OdGePoint3d onArc = OdGeConic::closestToPlane(conic(*this), plane, tol);
  pointOnPlane = plane.closestPointTo(onArc, tol);
  return onArc;
}
