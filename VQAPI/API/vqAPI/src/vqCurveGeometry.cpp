#include "vqCurveGeometry.h"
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

OdGeVector3d unit(OdGeVector3d const& v)
{
  const double l = v.length();
  return l > 0 ? v * (1.0 / l) : OdGeVector3d(0, 0, 1);
}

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
  m_xAxis = m_length > 0 ? d * (1.0 / m_length) : OdGeVector3d(0, 0, 0);
}

vqCurveGeometry::vqCurveGeometry(OdDbCircle const& circle)
  : m_bCircle(true), m_origin(circle.center()), m_length(circle.radius())
{
  const OdGeVector3d n = unit(circle.normal());
  const double limit = 1.0 / 64.0;
  m_xAxis = unit(std::fabs(n.x) < limit && std::fabs(n.y) < limit ? cross(OdGeVector3d(0, 1, 0), n)
                                                                  : cross(OdGeVector3d(0, 0, 1), n));
  m_yAxis = unit(cross(n, m_xAxis));
}

double vqCurveGeometry::endParam() const { return m_bCircle ? kTwoPi : m_length; }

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

double vqCurveGeometry::distAt(double t) const { return m_bCircle ? m_length * t : t; }

bool vqCurveGeometry::paramAtDist(double dist, double& param) const
{
  const double total = distAt(endParam());
  if (!(dist >= -kOnCurve && dist <= total + kOnCurve))
    return false;
  dist = std::min(std::max(dist, 0.0), total);
  param = m_bCircle ? (m_length > 0 ? dist / m_length : 0) : dist;
  return true;
}

bool vqCurveGeometry::paramAtPoint(OdGePoint3d const& point, double& param) const
{
  const OdGePoint3d nearest = closestPointTo(point, false);
  if (nearest.distanceTo(point) > kOnCurve)
    return false;
  const OdGeVector3d v = nearest - m_origin;
  if (m_bCircle) {
    double a = std::atan2(dot(v, m_yAxis), dot(v, m_xAxis));
    param = a < 0 ? a + kTwoPi : a;
  } else {
    param = dot(v, m_xAxis);
  }
  return true;
}

OdGePoint3d vqCurveGeometry::closestPointTo(OdGePoint3d const& point, bool extend) const
{
  const OdGeVector3d v = point - m_origin;
  if (m_bCircle) {
    // The projection into the circle's plane, pushed out to the rim; the
    // centre itself takes the start point.
    const OdGeVector3d inPlane = m_xAxis * dot(v, m_xAxis) + m_yAxis * dot(v, m_yAxis);
    const double l = inPlane.length();
    return l > 0 ? m_origin + inPlane * (m_length / l) : pointAt(0);
  }
  double t = dot(v, m_xAxis);
  if (!extend)
    t = std::min(std::max(t, 0.0), m_length);
  return m_origin + m_xAxis * t;
}

double vqCurveGeometry::area() const { return m_bCircle ? 0.5 * kTwoPi * m_length * m_length : 0; }

bool vqCurveGeometry::evaluateAtParameter(double param, OdGePoint3d& point, double& dist, QList<double>& first,
                                          QList<double>& second) const
{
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
