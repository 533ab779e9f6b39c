/*
 * Answers questions about a line, circle or arc by parameter, by point or by distance along it.
 * The constructors reduce each curve to an origin, axes, a length or radius and a parameter range,
 * and the other methods work from these alone. A line's parameter is the distance from its start,
 * a circle's or arc's is the angle in radians from the plane's X axis. The evaluate methods turn
 * their input into a parameter first and derive the rest from it; off the curve they return false
 * and leave the outputs untouched.
 */
#include "vqCurveGeometry.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <algorithm>
#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586;
// Points nearer than this lie on the curve.
const double kOnCurve = 1e-9;

OdGeVector3d cross(OdGeVector3d const& a, OdGeVector3d const& b)
{
  return OdGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(OdGeVector3d const& a, OdGeVector3d const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A zero vector becomes the Z axis, so a missing normal means the world XY plane instead of a
// division by zero.
OdGeVector3d unit(OdGeVector3d const& v)
{
  const double l = v.length();
  return l > 0 ? v * (1.0 / l) : OdGeVector3d(0, 0, 1);
}

// Adds three numbers without clearing the list; evaluating twice into the same list leaves six.
void append(QList<double>& list, OdGeVector3d const& v)
{
  list << v.x << v.y << v.z;
}

} // namespace

vqCurveGeometry::vqCurveGeometry(OdDbLine const& line)
  : m_origin(line.startPoint())
{
  const OdGeVector3d d = line.endPoint() - line.startPoint();
  m_length = d.length();
  // A line without length gets a zero direction, so each parameter maps to its start point.
  m_xAxis = m_length > 0 ? d * (1.0 / m_length) : OdGeVector3d(0, 0, 0);
  m_t1 = m_length;
}

// The centre of a circle or arc is kept in the coordinates of its own
// plane, as drawing files keep it.
vqCurveGeometry::vqCurveGeometry(OdDbCircle const& circle)
  : m_bCircle(true), m_length(circle.radius()), m_t1(kTwoPi)
{
  // The plane's axes must be set first, as the centre is converted with them.
  setPlane(circle.normal());
  const OdGeVector3d n = unit(circle.normal());
  const OdGePoint3d c = circle.center();
  // For a normal along +Z plane and world coordinates coincide. For (0,0,-1) the axes are (-1,0,0)
  // and (0,1,0), so a centre kept as (5,2,1) lies at (-5,2,-1) in the world.
  m_origin = (n.x == 0 && n.y == 0 && n.z > 0) ? c : OdGePoint3d(0, 0, 0) + m_xAxis * c.x + m_yAxis * c.y + n * c.z;
}

vqCurveGeometry::vqCurveGeometry(OdDbArc const& arc)
  : m_bCircle(true), m_length(arc.radius())
{
  setPlane(arc.normal());
  const OdGeVector3d n = unit(arc.normal());
  const OdGePoint3d c = arc.center();
  m_origin = (n.x == 0 && n.y == 0 && n.z > 0) ? c : OdGePoint3d(0, 0, 0) + m_xAxis * c.x + m_yAxis * c.y + n * c.z;
  m_t0 = std::fmod(arc.startAngle(), kTwoPi);
  if (m_t0 < 0)
    m_t0 += kTwoPi;
  // An arc from 350 to 10 degrees has a raw difference of -340, which becomes a sweep of 20, so it
  // runs from 350 to 370. The end parameter can therefore exceed a full turn, and the angle
  // searches below allow for it.
  double sweep = std::fmod(arc.endAngle() - arc.startAngle(), kTwoPi);
  if (sweep < 0)
    sweep += kTwoPi;
  // Equal start and end angles mean a full circle, not an empty arc.
  if (sweep <= 1e-14)
    sweep = kTwoPi;
  m_t1 = m_t0 + sweep;
}

// The arbitrary axis rule of the DXF format. Near the Z axis the world Y is crossed with the
// normal, since crossing world Z with it would give a vector close to zero.
void vqCurveGeometry::setPlane(OdGeVector3d const& normal)
{
  const OdGeVector3d n = unit(normal);
  const double limit = 1.0 / 64.0;
  m_xAxis = unit(std::fabs(n.x) < limit && std::fabs(n.y) < limit ? cross(OdGeVector3d(0, 1, 0), n)
                                                                  : cross(OdGeVector3d(0, 0, 1), n));
  m_yAxis = unit(cross(n, m_xAxis));
}

double vqCurveGeometry::endParam() const { return m_t1; }

OdGePoint3d vqCurveGeometry::pointAt(double t) const
{
  if (m_bCircle)
    return m_origin + m_xAxis * (m_length * std::cos(t)) + m_yAxis * (m_length * std::sin(t));
  return m_origin + m_xAxis * t;
}

OdGeVector3d vqCurveGeometry::firstDerivAt(double t) const
{
  if (m_bCircle)
    return m_xAxis * (-m_length * std::sin(t)) + m_yAxis * (m_length * std::cos(t));
  return m_xAxis;
}

OdGeVector3d vqCurveGeometry::secondDerivAt(double t) const
{
  if (m_bCircle)
    return m_xAxis * (-m_length * std::cos(t)) + m_yAxis * (-m_length * std::sin(t));
  return OdGeVector3d(0, 0, 0);
}

double vqCurveGeometry::distAt(double t) const { return m_bCircle ? m_length * (t - m_t0) : t; }

bool vqCurveGeometry::paramAtDist(double dist, double& param) const
{
  const double total = distAt(endParam());
  // Written as a negated range so that a NaN distance is refused too. Distances within the
  // tolerance beyond either end are accepted and pulled onto the end.
  if (!(dist >= -kOnCurve && dist <= total + kOnCurve))
    return false;
  dist = std::min(std::max(dist, 0.0), total);
  param = m_bCircle ? m_t0 + (m_length > 0 ? dist / m_length : 0) : dist;
  return true;
}

bool vqCurveGeometry::paramAtPoint(OdGePoint3d const& point, double& param) const
{
  const OdGePoint3d nearest = closestPointTo(point, false);
  if (nearest.distanceTo(point) > kOnCurve)
    return false;
  const OdGeVector3d v = nearest - m_origin;
  if (m_bCircle) {
    // The angle from atan2 is brought into the arc's own turn: on the arc from 350 to 370 degrees
    // a point at 5 degrees gets 365. The small margin keeps a start point that rounds just below
    // the start from jumping a whole turn.
    double a = std::atan2(dot(v, m_yAxis), dot(v, m_xAxis));
    if (a < 0)
      a += kTwoPi;
    // The turn in which the arc runs; its end point is also its start
    // point for a full circle, which takes the start.
    if (a < m_t0 - 1e-12)
      a += kTwoPi;
    param = std::min(a, m_t1);
  } else {
    param = dot(v, m_xAxis);
  }
  return true;
}

// With extend the curve counts as unbounded: an arc as its whole circle, a line as running past
// both ends.
OdGePoint3d vqCurveGeometry::closestPointTo(OdGePoint3d const& point, bool extend) const
{
  const OdGeVector3d v = point - m_origin;
  if (m_bCircle) {
    // The projection into the circle's plane, pushed out to the rim; the
    // centre itself takes the start point.
    const OdGeVector3d inPlane = m_xAxis * dot(v, m_xAxis) + m_yAxis * dot(v, m_yAxis);
    const double l = inPlane.length();
    const OdGePoint3d rim = l > 0 ? m_origin + inPlane * (m_length / l) : pointAt(m_t0);
    if (extend || m_t1 - m_t0 >= kTwoPi)
      return rim;
    // Off the arc's span the nearer end is the closest point.
    double a = std::atan2(dot(inPlane, m_yAxis), dot(inPlane, m_xAxis));
    if (a < 0)
      a += kTwoPi;
    if (a < m_t0)
      a += kTwoPi;
    // The centre has no direction of its own, so it goes on to the comparison of the ends, where a
    // tie takes the start.
    if (l > 0 && a <= m_t1)
      return rim;
    const OdGePoint3d s = pointAt(m_t0), e = pointAt(m_t1);
    return s.distanceTo(point) <= e.distanceTo(point) ? s : e;
  }
  double t = dot(v, m_xAxis);
  if (!extend)
    t = std::min(std::max(t, 0.0), m_length);
  return m_origin + m_xAxis * t;
}

double vqCurveGeometry::area() const
{
  if (!m_bCircle)
    return 0;
  const double sweep = m_t1 - m_t0;
  // The area between the arc and its chord. For radius 2, a half circle gives 0.5 * 4 * pi, about
  // 6.28; for a full circle the sine vanishes and pi * r * r remains.
  return 0.5 * m_length * m_length * (sweep - std::sin(sweep));
}

bool vqCurveGeometry::evaluateAtParameter(double param, OdGePoint3d& point, double& dist, QList<double>& first,
                                          QList<double>& second) const
{
  // No tolerance applies here, unlike for distances, and NaN fails the test.
  if (!(startParam() <= param && param <= endParam()))
    return false;
  point = pointAt(param);
  dist = distAt(param);
  append(first, firstDerivAt(param));
  append(second, secondDerivAt(param));
  return true;
}

bool vqCurveGeometry::evaluateAtPoint(OdGePoint3d const& point, double& param, double& dist, QList<double>& first,
                                      QList<double>& second) const
{
  double t = 0;
  if (!paramAtPoint(point, t))
    return false;
  param = t;
  dist = distAt(t);
  append(first, firstDerivAt(t));
  append(second, secondDerivAt(t));
  return true;
}

bool vqCurveGeometry::evaluateAtDistance(double dist, OdGePoint3d& point, double& param, QList<double>& first,
                                         QList<double>& second) const
{
  double t = 0;
  if (!paramAtDist(dist, t))
    return false;
  param = t;
  point = pointAt(t);
  append(first, firstDerivAt(t));
  append(second, secondDerivAt(t));
  return true;
}
