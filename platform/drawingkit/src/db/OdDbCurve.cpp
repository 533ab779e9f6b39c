/*
 * Answers questions about a curve's parameters, points, distances, derivatives and area by asking
 * a geometry object that curveGeom supplies. Each query builds that object anew and returns the
 * status from curveGeom when there is none. Queries by point or distance first find the parameter
 * and then use the query by parameter, so the range checks sit in one place.
 */
#include "OdDbCurve.h"
#include "OdDbCurveGeom.h"
#include "OdError.h"
#include <cmath>

KIT_RX_DEFINE(OdDbCurve, OdDbEntity, KIT_RX_NO_CREATOR)

namespace {

// Points farther than this from the curve are not on it.
bool onCurve(const OdGePoint3d& given, const OdGePoint3d& found)
{
  // The tolerance grows with the largest coordinate, but not below 1e-7: a point at x = 1000 may
  // lie 1e-4 away.
  const double scale = std::max({1.0, std::fabs(given.x), std::fabs(given.y), std::fabs(given.z)});
  return given.distanceTo(found) <= 1e-7 * scale;
}

} // namespace

// The base answer has no geometry, so the queries below return eNotApplicable unless a derived
// class overrides this. An override must set status when it returns null, because callers pass it
// on uninitialised.
std::unique_ptr<OdDbCurveGeom> OdDbCurve::curveGeom(OdResult& status) const
{
  status = eNotApplicable;
  return nullptr;
}

OdResult OdDbCurve::getStartParam(double& startParam) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  startParam = g->startParam();
  return eOk;
}

OdResult OdDbCurve::getEndParam(double& endParam) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  endParam = g->endParam();
  return eOk;
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& pointOnCurve) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // The second test rejects the parameter that stands for an open end, where there is no finite
  // point to evaluate.
  if (!g->inRange(param) || std::fabs(param) >= OdDbCurveGeom::kUnbounded)
    return eInvalidInput;
  g->eval(param, pointOnCurve, nullptr, nullptr);
  return eOk;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& pointOnCurve, double& param) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // The nearest parameter exists for points off the curve too, so it is evaluated again and
  // compared before it is accepted.
  const double t = g->closestParam(pointOnCurve);
  OdGePoint3d q;
  g->eval(t, q, nullptr, nullptr);
  if (!onCurve(pointOnCurve, q))
    return eInvalidInput;
  param = t;
  return eOk;
}

OdResult OdDbCurve::getDistAtParam(double param, double& dist) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // The open end of a ray or infinite line is no distance away.
  if (std::fabs(param) >= OdDbCurveGeom::kUnbounded)
    return eNotApplicable;
  // Tested after the open end, so that an infinite end answers eNotApplicable instead of
  // eInvalidInput.
  if (!g->inRange(param))
    return eInvalidInput;
  // A measure that fails (an elliptical arc the geometry extension cannot
  // measure) answers its error, not a length.
  try {
    // Clamping keeps distAt within the two ends, even if inRange accepts a value slightly outside
    // them.
    dist = g->distAt(std::min(g->endParam(), std::max(g->startParam(), param)));
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

OdResult OdDbCurve::getParamAtDist(double dist, double& param) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // A local result keeps the caller's param unchanged when the search fails or throws.
  double t = 0;
  try {
    if (!g->paramAtDist(dist, t))
      return eInvalidInput;
  } catch (const OdError& e) {
    return e.code();
  }
  param = t;
  return eOk;
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& pointOnCurve, double& dist) const
{
  double t = 0;
  const OdResult res = getParamAtPoint(pointOnCurve, t);
  return res != eOk ? res : getDistAtParam(t, dist);
}

OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& pointOnCurve) const
{
  double t = 0;
  const OdResult res = getParamAtDist(dist, t);
  return res != eOk ? res : getPointAtParam(t, pointOnCurve);
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  if (!g->inRange(param) || std::fabs(param) >= OdDbCurveGeom::kUnbounded)
    return eInvalidInput;
  OdGePoint3d p;
  // Null pointers tell eval which results are not wanted; the point is computed but dropped.
  g->eval(param, p, &firstDeriv, nullptr);
  return eOk;
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& firstDeriv) const
{
  double t = 0;
  const OdResult res = getParamAtPoint(pointOnCurve, t);
  return res != eOk ? res : getFirstDeriv(t, firstDeriv);
}

OdResult OdDbCurve::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  if (!g->inRange(param) || std::fabs(param) >= OdDbCurveGeom::kUnbounded)
    return eInvalidInput;
  OdGePoint3d p;
  g->eval(param, p, nullptr, &secondDeriv);
  return eOk;
}

OdResult OdDbCurve::getSecondDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& secondDeriv) const
{
  double t = 0;
  const OdResult res = getParamAtPoint(pointOnCurve, t);
  return res != eOk ? res : getSecondDeriv(t, secondDeriv);
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // With extend the answer may lie beyond the curve's ends; otherwise it is a point of the curve
  // itself.
  if (extend)
    pointOnCurve = g->closestExtended(givenPoint);
  else
    g->eval(g->closestParam(givenPoint), pointOnCurve, nullptr, nullptr);
  return eOk;
}

OdResult OdDbCurve::getArea(double& area) const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  // An unbounded curve encloses nothing to measure, so it is turned away before area is called.
  if (!g->isBounded())
    return eNotApplicable;
  area = g->area();
  return eOk;
}
