#include "JxCurvesHelper.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const double k2Pi = 6.28318530717958647692;

// Half the derivative of the squared distance from (x, y) to
// (R cos t, r sin t).
double slope(double R, double r, double x, double y, double t)
{
  const double c = std::cos(t), s = std::sin(t);
  return (r * r - R * R) * s * c + R * x * s - r * y * c;
}

double dist2(double R, double r, double x, double y, double t)
{
  const double dx = R * std::cos(t) - x, dy = r * std::sin(t) - y;
  return dx * dx + dy * dy;
}
} // namespace

bool JxCurvesHelper::GetClosestPointTo(const OdGeEllipArc3d& arc, JxIntersect::ExtendPoint extend,
                                       const OdGePoint3d& point, OdGePoint3d& closest, const OdGeTol&, double* param)
{
  const double R = arc.majorRadius(), r = arc.minorRadius();
  const OdGeVector3d d = point - arc.center();
  const double x = d.dotProduct(arc.majorAxis()), y = d.dotProduct(arc.minorAxis());
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(R) || !std::isfinite(r) ||
      !std::isfinite(arc.startAng()) || !std::isfinite(arc.endAng()))
    return false;
  double lo = std::min(arc.startAng(), arc.endAng()), hi = std::max(arc.startAng(), arc.endAng());
  if (extend != JxIntersect::kExtendNone || hi - lo > k2Pi)
    hi = lo + k2Pi;

  std::vector<double> candidates{lo, hi};
  const int kPieces = 1024;
  double t0 = lo, f0 = slope(R, r, x, y, lo);
  for (int i = 1; i <= kPieces; ++i) {
    const double t1 = lo + (hi - lo) * i / kPieces;
    const double f1 = slope(R, r, x, y, t1);
    if (f0 == 0)
      candidates.push_back(t0);
    else if ((f0 < 0) != (f1 < 0) && f1 != 0) {
      double a = t0, b = t1, fa = f0;
      for (int it = 0; it < 200 && b - a > 0; ++it) {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b)
          break;
        const double fm = slope(R, r, x, y, m);
        if ((fm < 0) == (fa < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      candidates.push_back(0.5 * (a + b));
    }
    t0 = t1;
    f0 = f1;
  }
  double best = lo, bestD = dist2(R, r, x, y, lo);
  for (double t : candidates) {
    const double dd = dist2(R, r, x, y, t);
    if (dd < bestD) {
      bestD = dd;
      best = t;
    }
  }
  closest = arc.evalPoint(best);
  if (param)
    *param = best;
  return true;
}

bool JxCurvesHelper::GetClosestPointTo(const OdGeEllipArc2d& arc, JxIntersect::ExtendPoint extend,
                                       const OdGePoint2d& point, OdGePoint2d& closest, const OdGeTol& tol,
                                       double* param)
{
  OdGePoint3d p;
  if (!GetClosestPointTo(arc.to3d(), extend, OdGePoint3d(point.x, point.y, 0), p, tol, param))
    return false;
  closest = OdGePoint2d(p.x, p.y);
  return true;
}
