#include "CJxGeExtensionImpl.h"
#include <JxCurvesHelper.h>
#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
  return static_cast<double>(a * std::fabs(boost::math::ellint_2(k, pe) - boost::math::ellint_2(k, ps)));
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
