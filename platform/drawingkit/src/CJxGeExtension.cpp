#include "CJxGeExtension.h"
#include <boost/math/special_functions/ellint_2.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {
const double kPi = 3.14159265358979323846;

std::atomic<CJxGeExtension*> s_installed{nullptr};

// E(phi, k) for any amplitude: whole half turns by the complete integral,
// the rest within a quarter turn (Boost's flat case k = 1 answers sin phi
// for every amplitude, which holds only within a quarter turn).
double ellE(double k, double phi)
{
  const double m = std::round(phi / kPi);
  return 2 * m * boost::math::ellint_2(k) + boost::math::ellint_2(k, phi - m * kPi);
}

// The parameter in [lo, hi] of the arc's point nearest to the point (x, y)
// of its plane, in the frame of its axes: samples of the range, then Newton
// steps on (E(t) - q) . E'(t) = 0 from the nearest, the ends as candidates.
double nearestParam(double a, double b, double x, double y, double lo, double hi)
{
  auto dist2 = [&](double t) {
    const double dx = a * std::cos(t) - x, dy = b * std::sin(t) - y;
    return dx * dx + dy * dy;
  };
  const int kSamples = 256;
  double best = lo, bestD = dist2(lo);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = lo + (hi - lo) * i / kSamples;
    const double d = dist2(t);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  double t = best;
  for (int it = 0; it < 50; ++it) {
    const double c = std::cos(t), s = std::sin(t);
    const double g = (a * c - x) * (-a * s) + (b * s - y) * (b * c);
    const double dg = (a * s) * (a * s) + (a * c - x) * (-a * c) + (b * c) * (b * c) + (b * s - y) * (-b * s);
    if (!(std::fabs(dg) > 0))
      break;
    const double next = std::min(hi, std::max(lo, t - g / dg));
    if (std::fabs(next - t) < 1e-15)
      break;
    t = next;
  }
  return dist2(t) <= bestD ? t : best;
}
} // namespace

CJxGeExtension::~CJxGeExtension() = default;

OdGePoint3d CJxGeExtension::_closestPointOnCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                                                  const OdGePoint3d& point) const
{
  OdGeVector3d n = normal;
  const double ln = n.length();
  n = ln > 0 ? n / ln : OdGeVector3d(0, 0, 1);
  OdGeVector3d d = point - center;
  d -= n * n.dotProduct(d);
  double ld = d.length();
  if (!(ld > 0)) {
    d = OdGeVector3d(0, 1, 0).crossProduct(n);
    if (d.length() < 1e-12)
      d = OdGeVector3d(0, 0, 1).crossProduct(n);
    ld = d.length();
  }
  return center + d * (std::fabs(radius) / ld);
}

OdGePoint2d CJxGeExtension::_closestPointOnCircle(const OdGePoint2d& center, double radius,
                                                  const OdGePoint2d& point) const
{
  const OdGePoint3d p = _closestPointOnCircle(OdGePoint3d(center.x, center.y, 0), OdGeVector3d(0, 0, 1), radius,
                                              OdGePoint3d(point.x, point.y, 0));
  return OdGePoint2d(p.x, p.y);
}

// With the radii as the arc is drawn (their size, the larger the major
// one): a |E(pi/2 - e, k) - E(pi/2 - s, k)|, the parameters shifted by a
// quarter turn when the given minor radius is the larger.
double CJxGeExtension::ellipsePerimeter(const OdGeEllipArc3d& arc)
{
  double a = std::fabs(arc.majorRadius()), b = std::fabs(arc.minorRadius());
  double s = arc.startAng(), e = arc.endAng();
  bool swapped = false;
  if (b > a) {
    std::swap(a, b);
    swapped = true;
  }
  if (!(a > 0))
    return a == 0 ? 0.0 : std::numeric_limits<double>::quiet_NaN();
  const double ratio = b / a;
  const double k = std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
  const double ps = swapped ? s : kPi / 2 - s, pe = swapped ? e : kPi / 2 - e;
  return a * std::fabs(ellE(k, pe) - ellE(k, ps));
}

bool CJxGeExtension::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                       const OdGeTol&) const
{
  const OdGeVector3d d = point - arc.center();
  const double x = d.dotProduct(arc.majorAxis()), y = d.dotProduct(arc.minorAxis());
  if (!std::isfinite(x) || !std::isfinite(y))
    return false;
  const double lo = std::min(arc.startAng(), arc.endAng()), hi = std::max(arc.startAng(), arc.endAng());
  closest = arc.evalPoint(nearestParam(arc.majorRadius(), arc.minorRadius(), x, y, lo, std::min(hi, lo + 2 * kPi)));
  return true;
}

bool CJxGeExtension::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                       const OdGeTol& tol) const
{
  OdGePoint3d p;
  if (!CJxGeExtension::getClosestPointTo(arc.to3d(), OdGePoint3d(point.x, point.y, 0), p, tol))
    return false;
  closest = OdGePoint2d(p.x, p.y);
  return true;
}

void SetJxGeExtension(CJxGeExtension* extension) { s_installed.store(extension); }
CJxGeExtension* GetJxGeExtension() { return s_installed.load(); }

CJxGeExtension& odgeExtension()
{
  static CJxGeExtension s_base;
  CJxGeExtension* installed = s_installed.load();
  return installed ? *installed : s_base;
}
