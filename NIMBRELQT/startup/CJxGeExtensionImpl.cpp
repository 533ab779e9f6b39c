#include "CJxGeExtensionImpl.h"
#include <JxCurvesHelper.h>
#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// E(phi, k) for any amplitude: whole half turns by the complete integral,
// the rest within a quarter turn (Boost's flat case k = 1 answers sin phi
// for every amplitude, which holds only within a quarter turn). A phi that
// is not finite goes to Boost as it is, which reports it.
long double ellE(long double k, long double phi)
{
  if (!std::isfinite(phi))
    return boost::math::ellint_2(k, phi);
  const long double pi = boost::math::constants::pi<long double>();
  const long double m = std::round(phi / pi);
  return 2 * m * boost::math::ellint_2(k) + boost::math::ellint_2(k, phi - m * pi);
}
} // namespace

double CJxGeExtensionImpl::ellipsePerimeter(const OdGeEllipArc3d& arc)
{
  long double a = std::fabs(static_cast<long double>(arc.majorRadius()));
  long double b = std::fabs(static_cast<long double>(arc.minorRadius()));
  const long double s = arc.startAng(), e = arc.endAng();
  bool swapped = false;
  if (b > a) {
    std::swap(a, b);
    swapped = true;
  }
  if (a == 0)
    return 0.0;
  if (!(a > 0))
    return std::numeric_limits<double>::quiet_NaN();
  const long double ratio = b / a;
  const long double k = std::sqrt(std::max(0.0L, 1.0L - ratio * ratio));
  const long double halfPi = boost::math::constants::half_pi<long double>();
  const long double ps = swapped ? s : halfPi - s, pe = swapped ? e : halfPi - e;
  return static_cast<double>(a * std::fabs(ellE(k, pe) - ellE(k, ps)));
}

bool CJxGeExtensionImpl::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                           const OdGeTol& tol) const
{
  return JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, point, closest, tol, nullptr);
}

bool CJxGeExtensionImpl::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                           const OdGeTol& tol) const
{
  return JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, point, closest, tol, nullptr);
}
