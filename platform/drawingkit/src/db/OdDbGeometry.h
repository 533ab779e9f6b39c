#pragma once
// Small geometry of entities: the object coordinate system of a normal
// (the drawing files' arbitrary-axis rule) and boxes of elliptical arcs.
#include "OdGeExtents3d.h"
#include <cmath>

namespace OdDbGeometry {

const double kPi = 3.14159265358979323846;
const double k2Pi = 2 * kPi;

inline OdGeVector3d cross(const OdGeVector3d& a, const OdGeVector3d& b)
{
  return OdGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline OdGeVector3d unit(const OdGeVector3d& v)
{
  const double l = v.length();
  return l > 0 ? v * (1.0 / l) : OdGeVector3d(0, 0, 1);
}

// The x and y axes of the plane of a normal.
inline void ocsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis)
{
  const OdGeVector3d n = unit(normal);
  const double limit = 1.0 / 64.0;
  if (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
    xAxis = unit(cross(OdGeVector3d(0, 1, 0), n));
  else
    xAxis = unit(cross(OdGeVector3d(0, 0, 1), n));
  yAxis = unit(cross(n, xAxis));
}

inline OdGePoint3d ocsToWcs(const OdGePoint3d& p, const OdGeVector3d& normal)
{
  if (normal.x == 0 && normal.y == 0 && normal.z > 0)
    return p;
  OdGeVector3d x, y;
  ocsAxes(normal, x, y);
  const OdGeVector3d n = unit(normal);
  return OdGePoint3d(0, 0, 0) + x * p.x + y * p.y + n * p.z;
}

inline double normalizeAngle(double a)
{
  a = std::fmod(a, k2Pi);
  return a < 0 ? a + k2Pi : a;
}

// Adds the points c + cos t * a + sin t * b for t from t0 to t1
// (counter-clockwise) that bound the arc.
inline void addArcExtents(OdGeExtents3d& ext, const OdGePoint3d& c, const OdGeVector3d& a, const OdGeVector3d& b, double t0, double t1)
{
  double span = t1 - t0;
  if (span <= 0)
    span += k2Pi;
  if (span > k2Pi)
    span = k2Pi;
  auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
  ext.addPoint(at(t0)).addPoint(at(t0 + span));
  const double ca[3] = {a.x, a.y, a.z}, cb[3] = {b.x, b.y, b.z};
  for (int k = 0; k < 3; ++k) {
    const double base = std::atan2(cb[k], ca[k]);
    for (int s = 0; s < 2; ++s) {
      const double t = base + s * kPi;
      if (normalizeAngle(t - t0) <= span + 1e-12)
        ext.addPoint(at(t));
    }
  }
}

} // namespace OdDbGeometry
