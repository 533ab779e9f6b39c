// The curve queries that look at a curve along a direction, and whether a
// curve is flat. A curve seen along a direction is the curve projected on
// the plane at right angles to it: its closest point to the given point is
// found on that projection, whose parameters are the curve's own.
#include "OdDbCurve.h"
#include "OdDbArc.h"
#include "OdDbCurveGeom.h"
#include "OdDbEllipse.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The curve flattened on the plane through the origin at right angles to
// the unit direction, over a parameter range that may reach past the
// curve's own (a circle's or an ellipse's whole turn).
class ProjectedGeom : public OdDbCurveGeom {
public:
  ProjectedGeom(const OdDbCurveGeom& inner, const OdGePoint3d& origin, const OdGeVector3d& unitDir, double t0, double t1)
    : OdDbCurveGeom(t0, t1), m_inner(inner), m_origin(origin), m_dir(unitDir)
  {
  }
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    m_inner.eval(t, p, d1, d2);
    p -= m_dir * dot(p - m_origin, m_dir);
    if (d1)
      *d1 -= m_dir * dot(*d1, m_dir);
    if (d2)
      *d2 -= m_dir * dot(*d2, m_dir);
  }
  std::vector<double> breaks() const override
  {
    std::vector<double> br{m_t0, m_t1};
    for (double t : m_inner.breaks())
      if (t > m_t0 && t < m_t1)
        br.push_back(t);
    std::sort(br.begin(), br.end());
    br.erase(std::unique(br.begin(), br.end()), br.end());
    return br;
  }

private:
  const OdDbCurveGeom& m_inner;
  OdGePoint3d m_origin;
  OdGeVector3d m_dir;
};

// The parameter of the straight line base + dir * t, t within [lo, hi],
// whose projection falls closest to p; false when the line runs along
// the direction (every point of it falls on one).
bool closestOnStraight(const OdGePoint3d& base, const OdGeVector3d& dir, const OdGeVector3d& unitView,
                       const OdGePoint3d& p, double lo, double hi, double& t)
{
  const OdGeVector3d flat = dir - unitView * dot(dir, unitView);
  const double ff = dot(flat, flat);
  if (!(ff > 1e-24 * std::max(1.0, dot(dir, dir))))
    return false;
  t = std::min(hi, std::max(lo, dot(p - base, flat) / ff));
  return true;
}

double projectedDistance(const OdGePoint3d& c, const OdGePoint3d& p, const OdGeVector3d& unitView)
{
  const OdGeVector3d d = c - p;
  return (d - unitView * dot(d, unitView)).length();
}

} // namespace

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const
{
  const double length = direction.length();
  if (!(length > 0) || !std::isfinite(length))
    return eInvalidInput;
  const OdGeVector3d view = direction / length;
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return res;
  const double t0 = g->startParam(), t1 = g->endParam();
  if (!g->isBounded()) {
    // Rays and infinite lines are straight: the closest point in closed form.
    OdGePoint3d base;
    OdGeVector3d dir;
    const double at = t0 > -OdDbCurveGeom::kUnbounded ? t0 : 0.0;
    g->eval(at, base, &dir, nullptr);
    double t = 0;
    const double lo = extend || t0 <= -OdDbCurveGeom::kUnbounded ? -std::numeric_limits<double>::infinity() : 0.0;
    if (!closestOnStraight(base, dir, view, givenPoint, lo, std::numeric_limits<double>::infinity(), t))
      t = 0;
    pointOnCurve = base + dir * t;
    return eOk;
  }
  // Arcs taken whole go once round from their start.
  const bool round = extend && !isClosed() && (isKindOf(OdDbArc::desc()) || isKindOf(OdDbEllipse::desc()));
  const double end = round ? t0 + 2 * M_PI : t1;
  ProjectedGeom flat(*g, givenPoint, view, t0, end);
  g->eval(flat.closestParam(givenPoint), pointOnCurve, nullptr, nullptr);
  if (!extend || round || isClosed())
    return eOk;
  // The other open curves go on along the tangents at their ends.
  auto consider = [&](double at, double sense) {
    OdGePoint3d base;
    OdGeVector3d dir;
    g->eval(at, base, &dir, nullptr);
    double t = 0;
    if (dir.length() > 0 &&
        closestOnStraight(base, dir * sense, view, givenPoint, 0.0, std::numeric_limits<double>::infinity(), t)) {
      const OdGePoint3d q = base + dir * (sense * t);
      if (projectedDistance(q, givenPoint, view) < projectedDistance(pointOnCurve, givenPoint, view) - 1e-12)
        pointOnCurve = q;
    }
  };
  consider(t0, -1.0);
  consider(t1, 1.0);
  return eOk;
}

bool OdDbCurve::isPlanar() const
{
  OdResult res;
  const auto g = curveGeom(res);
  if (!g)
    return false;
  if (!g->isBounded())
    return true;  // straight
  // Points along every smooth piece; a plane through three of them far
  // apart holds all of them when the curve is flat.
  std::vector<OdGePoint3d> points;
  const std::vector<double> br = g->breaks();
  const int kSamples = 16;
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int j = 0; j < kSamples; ++j) {
      OdGePoint3d p;
      g->eval(br[i] + (br[i + 1] - br[i]) * j / kSamples, p, nullptr, nullptr);
      points.push_back(p);
    }
  OdGePoint3d last;
  g->eval(br.back(), last, nullptr, nullptr);
  points.push_back(last);
  const OdGePoint3d& a = points.front();
  const OdGePoint3d* b = &a;
  for (const OdGePoint3d& p : points)
    if (p.distanceTo(a) > b->distanceTo(a))
      b = &p;
  const double size = b->distanceTo(a);
  if (!(size > 0))
    return true;  // a single point
  const OdGeVector3d ab = (*b - a) / size;
  const OdGePoint3d* c = &a;
  double far = 0;
  for (const OdGePoint3d& p : points) {
    const double off = (p - a).crossProduct(ab).length();
    if (off > far) {
      far = off;
      c = &p;
    }
  }
  const double tolerance = 1e-9 * std::max(1.0, size);
  if (far <= tolerance)
    return true;  // straight
  const OdGeVector3d normal = ab.crossProduct((*c - a) / far).normal();
  for (const OdGePoint3d& p : points)
    if (std::fabs(dot(p - a, normal)) > tolerance)
      return false;
  return true;
}
