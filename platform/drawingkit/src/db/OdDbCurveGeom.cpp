/*
 * Supplies the geometry behind curve queries: points and derivatives, lengths, parameters at
 * distances, closest points and areas. The base class builds these queries on eval() and breaks(),
 * working one smooth piece at a time, by quadrature for lengths and areas and by sampling and
 * Newton steps for the rest. The concrete kinds in the unnamed namespace replace that numeric work
 * with direct formulas, or with the OdGe ellipse class, where they can. Callers get them through
 * the factories in OdDbCurveGeoms; the nurbs one checks its input first, because the class behind
 * it indexes its arrays unchecked. The OdDbNurbs functions evaluate splines for that class and
 * also build a cubic spline through given points.
 */
#include "OdDbCurveGeom.h"
#include "OdDbGeometry.h"
#include "OdGeEllipArc3d.h"
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using OdDbGeometry::cross;
using OdDbGeometry::k2Pi;
using OdDbGeometry::kPi;

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
OdGeVector3d asVector(const OdGePoint3d& p) { return OdGeVector3d(p.x, p.y, p.z); }
OdGePoint3d asPoint(const OdGeVector3d& v) { return OdGePoint3d(v.x, v.y, v.z); }

double normalize2Pi(double a)
{
  // fmod keeps the sign of its first argument, so a negative angle needs one more turn: -pi/2
  // stays -pi/2 here and becomes 3pi/2 on the next line.
  a = std::fmod(a, k2Pi);
  return a < 0 ? a + k2Pi : a;
}

// Closest parameter on the line base + dir * t, t within [lo, hi].
double projectOnLine(const OdGePoint3d& base, const OdGeVector3d& dir, const OdGePoint3d& p, double lo, double hi)
{
  const double dd = dot(dir, dir);
  // Dividing by the squared length lets dir have any length; t then counts in multiples of dir. A
  // zero direction gives t = 0 instead of a division by zero.
  const double t = dd > 0 ? dot(p - base, dir) / dd : 0.0;
  return std::min(hi, std::max(lo, t));
}

typedef boost::math::quadrature::gauss_kronrod<double, 31> Quadrature;

template <class F> double integrate(F f, double a, double b)
{
  // An empty or reversed interval counts as zero, so lengths built on this do not turn negative.
  if (b <= a)
    return 0.0;
  // The interval is halved adaptively, to a depth of at most 15, until the relative error estimate
  // meets 1e-14.
  return Quadrature::integrate(f, a, b, 15, 1e-14);
}

} // namespace

bool OdDbCurveGeom::inRange(double t) const
{
  if (std::isnan(t))
    return false;
  // Open ends are left out of the scale; with 1e100 in it the slack would be 1e90 and nearly
  // everything would pass. A range of [0, 1000] gets a slack of 1e-7, a ray from 0 gets 1e-10.
  const double scale = std::max({1.0, m_t0 > -kUnbounded ? std::fabs(m_t0) : 0.0, m_t1 < kUnbounded ? std::fabs(m_t1) : 0.0});
  const double slack = 1e-10 * scale;
  return t >= m_t0 - slack && t <= m_t1 + slack;
}

double OdDbCurveGeom::integrateSpeed(double a, double b) const
{
  return integrate(
      [this](double t) {
        OdGePoint3d p;
        OdGeVector3d d1;
        eval(t, p, &d1, nullptr);
        return d1.length();
      },
      a, b);
}

double OdDbCurveGeom::distAt(double t) const
{
  // Each piece is integrated separately because derivatives may jump at a break, which would spoil
  // the convergence of the quadrature. With breaks 0, 1, 2 and t = 1.5 the sum is the length over
  // [0, 1] plus that over [1, 1.5].
  const std::vector<double> br = breaks();
  double s = 0;
  for (size_t i = 0; i + 1 < br.size() && br[i] < t; ++i)
    s += integrateSpeed(br[i], std::min(t, br[i + 1]));
  return s;
}

bool OdDbCurveGeom::paramAtDist(double s, double& t) const
{
  const std::vector<double> br = breaks();
  // cum[i] is the length from the start to br[i], so cum ends up with as many entries as br and
  // its last one is the total length.
  std::vector<double> cum(1, 0.0);
  for (size_t i = 0; i + 1 < br.size(); ++i)
    cum.push_back(cum.back() + integrateSpeed(br[i], br[i + 1]));
  const double total = cum.back();
  const double slack = 1e-10 * std::max(1.0, total);
  if (std::isnan(s) || s < -slack || s > total + slack)
    return false;
  // Distances let through by the slack are pulled onto the curve, so the search below never aims
  // outside its piece.
  s = std::min(total, std::max(0.0, s));
  size_t k = 0;
  // Finds the piece that holds s, stopping at the last one. With cum = 0, 2, 5, a distance of 3
  // gives k = 1 and want = 1; a distance of exactly 2 stays in piece 0, at its end.
  while (k + 2 < cum.size() && cum[k + 1] < s)
    ++k;
  const double a = br[k], b = br[k + 1];
  const double want = s - cum[k];
  const double pieceLen = cum[k + 1] - cum[k];
  // A piece without length has no unique answer and would divide by zero below, so its start is
  // returned.
  if (pieceLen <= 0) {
    t = a;
    return true;
  }
  // Newton steps on the length of the piece, kept in a shrinking bracket.
  double lo = a, hi = b;
  // The first guess takes the speed as constant over the piece; it is exact when that is so.
  double u = a + (b - a) * (want / pieceLen);
  for (int it = 0; it < 60; ++it) {
    const double f = integrateSpeed(a, u) - want;
    if (std::fabs(f) <= 1e-13 * std::max(1.0, total))
      break;
    // Length grows with u, so the sign of f tells which side of the answer u lies on and which end
    // of the bracket may move.
    if (f > 0)
      hi = u;
    else
      lo = u;
    OdGePoint3d p;
    OdGeVector3d d1;
    eval(u, p, &d1, nullptr);
    const double speed = d1.length();
    // The derivative of length by parameter is the speed, which makes f / speed the Newton step.
    // Where the speed is zero the bracket is halved instead.
    double next = speed > 0 ? u - f / speed : 0.5 * (lo + hi);
    // Written as a negation so that a NaN step is also replaced by the midpoint, as is a step that
    // leaves the bracket.
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    if (std::fabs(next - u) <= 1e-15 * std::max(1.0, std::fabs(u)))
      break;
    u = next;
  }
  t = u;
  return true;
}

double OdDbCurveGeom::refineClosest(const OdGePoint3d& p, double t, double a, double b) const
{
  OdGePoint3d c;
  OdGeVector3d d1, d2;
  eval(t, c, nullptr, nullptr);
  // The starting parameter and its distance are kept for the final check, which returns to them if
  // the iteration ends farther from p.
  const double t00 = t, startDist = c.distanceTo(p);
  for (int it = 0; it < 40; ++it) {
    eval(t, c, &d1, &d2);
    const OdGeVector3d r = c - p;
    const double g = dot(r, d1);
    // g is half the derivative of the squared distance and gp is the derivative of g. The d2 term
    // accounts for the bending of the curve.
    const double gp = dot(d1, d1) + dot(r, d2);
    // Without positive curvature of the squared distance a Newton step would head for a maximum or
    // blow up, so the iteration stops where it is. The negated test stops on NaN too.
    if (!(gp > 0))
      break;
    const double next = std::min(b, std::max(a, t - g / gp));
    const bool done = std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t));
    t = next;
    if (done)
      break;
  }
  // Near the foot the distance is flat: the steps, not the distance, give
  // the place; the distance only tells a step that went astray.
  eval(t, c, nullptr, nullptr);
  return c.distanceTo(p) <= startDist * (1 + 1e-9) + 1e-300 ? t : t00;
}

double OdDbCurveGeom::closestParam(const OdGePoint3d& p) const
{
  // Each piece is sampled at 65 points, and each sampled local minimum is refined, not just the
  // lowest sample, since a slightly higher sample may lead to a nearer point once refined.
  const std::vector<double> br = breaks();
  const int kSamples = 64;
  double best = m_t0, bestDist = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < br.size(); ++i) {
    const double a = br[i], b = br[i + 1];
    std::vector<double> d(kSamples + 1);
    for (int j = 0; j <= kSamples; ++j) {
      OdGePoint3d c;
      eval(a + (b - a) * j / kSamples, c, nullptr, nullptr);
      d[size_t(j)] = c.distanceTo(p);
    }
    for (int j = 0; j <= kSamples; ++j) {
      // The comparisons allow equality so that two equal neighbouring samples on either side of a
      // minimum still count. The first and last samples have a single neighbour to beat, which
      // lets a minimum at the end of a piece be found.
      const bool localMin = (j == 0 || d[size_t(j)] <= d[size_t(j - 1)]) && (j == kSamples || d[size_t(j)] <= d[size_t(j + 1)]);
      if (!localMin)
        continue;
      // The neighbouring samples bound the refinement, so it cannot wander off to another minimum:
      // from j = 10 it stays between samples 9 and 11.
      const double t = refineClosest(p, a + (b - a) * j / kSamples, a + (b - a) * std::max(0, j - 1) / kSamples,
                                     a + (b - a) * std::min(kSamples, j + 1) / kSamples);
      OdGePoint3d c;
      eval(t, c, nullptr, nullptr);
      // The strict comparison keeps the earliest parameter when several points are equally near.
      if (c.distanceTo(p) < bestDist) {
        bestDist = c.distanceTo(p);
        best = t;
      }
    }
  }
  return best;
}

OdGePoint3d OdDbCurveGeom::closestExtended(const OdGePoint3d& p) const
{
  OdGePoint3d best;
  // The nearest point of the curve itself is the candidate to beat; the extensions replace it only
  // when they come strictly closer.
  eval(closestParam(p), best, nullptr, nullptr);
  OdGePoint3d s, e;
  OdGeVector3d ds, de;
  eval(m_t0, s, &ds, nullptr);
  eval(m_t1, e, &de, nullptr);
  if (s.isEqualTo(e, OdGeTol(1e-10)))
    return best;  // closed: nothing to extend
  auto consider = [&](const OdGePoint3d& base, const OdGeVector3d& dir) {
    // A lower bound of 0 makes this a ray leaving the end point, so the tangent line is not
    // followed back alongside the curve. The derivative need not have unit length, as the
    // projection divides by its square.
    const double t = projectOnLine(base, dir, p, 0.0, std::numeric_limits<double>::infinity());
    const OdGePoint3d q = base + dir * t;
    if (q.distanceTo(p) < best.distanceTo(p))
      best = q;
  };
  // The derivative at the start points into the curve, so it is reversed to lead away from it. An
  // open end needs no extension, and a zero derivative gives no direction for one.
  if (m_t0 > -kUnbounded && ds.length() > 0)
    consider(s, ds * -1.0);
  if (m_t1 < kUnbounded && de.length() > 0)
    consider(e, de);
  return best;
}

double OdDbCurveGeom::area() const
{
  OdGePoint3d s;
  eval(m_t0, s, nullptr, nullptr);
  const std::vector<double> br = breaks();
  // Half the integral of (C - s) x C' gives the area as a vector. Measuring from the start point s
  // makes the closing chord contribute nothing, since along it C - s is parallel to the direction
  // of travel. The components are summed with their signs before the length is taken, so loops
  // that turn opposite ways cancel.
  double comp[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k)
    for (size_t i = 0; i + 1 < br.size(); ++i)
      comp[k] += integrate(
          [&](double t) {
            OdGePoint3d c;
            OdGeVector3d d1;
            eval(t, c, &d1, nullptr);
            const OdGeVector3d a = cross(c - s, d1);
            return k == 0 ? a.x : k == 1 ? a.y : a.z;
          },
          br[i], br[i + 1]);
  return 0.5 * std::sqrt(comp[0] * comp[0] + comp[1] * comp[1] + comp[2] * comp[2]);
}

namespace {

// Parameter and distance differ by no more than an offset here, which holds because the direction
// has unit length; a longer one would make both distance methods wrong.
class LineGeom : public OdDbCurveGeom {
public:
  LineGeom(const OdGePoint3d& base, const OdGeVector3d& dir, double t0, double t1)
    : OdDbCurveGeom(t0, t1), m_base(base), m_dir(dir) {}
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    p = m_base + m_dir * t;
    if (d1) *d1 = m_dir;
    if (d2) *d2 = OdGeVector3d();
  }
  // Distances are measured from the start, or from the base point of a
  // line open at both ends.
  double distAt(double t) const override { return m_t0 > -kUnbounded ? t - m_t0 : t; }
  bool paramAtDist(double s, double& t) const override
  {
    // t is written even when the result is false, and it is not clamped, so an accepted value may
    // lie beyond an end by the slack of inRange().
    t = m_t0 > -kUnbounded ? m_t0 + s : s;
    return inRange(t);
  }
  double closestParam(const OdGePoint3d& p) const override { return projectOnLine(m_base, m_dir, p, m_t0, m_t1); }
  OdGePoint3d closestExtended(const OdGePoint3d& p) const override
  {
    return m_base + m_dir * projectOnLine(m_base, m_dir, p, -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::infinity());
  }
  // A straight line coincides with its own chord and encloses nothing.
  double area() const override { return 0.0; }

private:
  OdGePoint3d m_base;
  OdGeVector3d m_dir;
};

// Assumes m_x and m_y are perpendicular unit vectors and the radius is positive. The speed is then
// the constant m_r, so distances convert to angles by one multiplication or division.
class ArcGeom : public OdDbCurveGeom {
public:
  ArcGeom(const OdGePoint3d& c, const OdGeVector3d& x, const OdGeVector3d& y, double r, double t0, double t1)
    : OdDbCurveGeom(t0, t1), m_c(c), m_x(x), m_y(y), m_r(r) {}
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    const double c = std::cos(t), s = std::sin(t);
    p = m_c + m_x * (m_r * c) + m_y * (m_r * s);
    if (d1) *d1 = m_x * (-m_r * s) + m_y * (m_r * c);
    if (d2) *d2 = m_x * (-m_r * c) + m_y * (-m_r * s);
  }
  double distAt(double t) const override { return m_r * (t - m_t0); }
  bool paramAtDist(double s, double& t) const override
  {
    t = m_t0 + s / m_r;
    return inRange(t);
  }
  double closestParam(const OdGePoint3d& p) const override
  {
    const OdGeVector3d v = p - m_c;
    const double u = dot(v, m_x), w = dot(v, m_y);
    if (u == 0 && w == 0)
      return m_t0;  // the centre: every point is as near
    // Moves the angle of p to its first occurrence at or after m_t0, so arcs that cross the zero
    // direction work. For an arc from 3pi/2 and a point at angle 0, the difference -3pi/2 becomes
    // pi/2 and t is 2pi.
    const double t = m_t0 + normalize2Pi(std::atan2(w, u) - m_t0);
    if (t <= m_t1)
      return t;
    // The direction of p falls in the gap of the arc, so the answer is the nearer end, the start
    // if both are equally far.
    OdGePoint3d a, b;
    eval(m_t0, a, nullptr, nullptr);
    eval(m_t1, b, nullptr, nullptr);
    return a.distanceTo(p) <= b.distanceTo(p) ? m_t0 : m_t1;
  }
  OdGePoint3d closestExtended(const OdGePoint3d& p) const override
  {
    // An arc extends along its own circle, not along tangents, so the query goes to a full circle
    // with the same axes.
    ArcGeom whole(m_c, m_x, m_y, m_r, 0, k2Pi);
    OdGePoint3d q;
    whole.eval(whole.closestParam(p), q, nullptr, nullptr);
    return q;
  }
  double area() const override
  {
    // Sector minus triangle. Beyond half a turn the sine is negative and the triangle is added: a
    // sweep of pi gives pi r^2 / 2, and a full turn gives pi r^2.
    const double sweep = m_t1 - m_t0;
    return 0.5 * m_r * m_r * (sweep - std::sin(sweep));
  }

private:
  OdGePoint3d m_c;
  OdGeVector3d m_x, m_y;
  double m_r;
};

// Holds the ellipse twice: as centre and axis vectors for eval(), and as m_arc for lengths and
// closest points. Both must describe the same curve with the same parameter, as paramAtDist()
// combines lengths from one with speeds from the other.
class EllipseGeom : public OdDbCurveGeom {
public:
  EllipseGeom(const OdGePoint3d& c, const OdGeVector3d& major, const OdGeVector3d& minor, double t0, double t1)
    : OdDbCurveGeom(t0, t1), m_c(c), m_major(major), m_minor(minor),
      m_arc(c, major, minor, major.length(), minor.length(), t0, t1) {}
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    const double c = std::cos(t), s = std::sin(t);
    p = m_c + m_major * c + m_minor * s;
    if (d1) *d1 = m_major * -s + m_minor * c;
    if (d2) *d2 = m_major * -c + m_minor * -s;
  }
  // The length of the arc from the start to t, as the geometry extension
  // measures elliptical arcs (OdError when it cannot).
  double distAt(double t) const override
  {
    if (t <= m_t0)
      return 0.0;
    return m_arc.length(m_t0, t);
  }
  bool paramAtDist(double s, double& t) const override
  {
    const double total = distAt(m_t1);
    const double slack = 1e-10 * std::max(1.0, total);
    if (std::isnan(s) || s < -slack || s > total + slack)
      return false;
    s = std::min(total, std::max(0.0, s));
    double lo = m_t0, hi = m_t1;
    // The same bracketed Newton search as in the base class, but over the whole range at once, as
    // an ellipse has no inner breaks. The first guess spreads the length evenly over the
    // parameter.
    double u = total > 0 ? m_t0 + (m_t1 - m_t0) * s / total : m_t0;
    for (int it = 0; it < 100; ++it) {
      const double f = distAt(u) - s;
      if (std::fabs(f) <= 1e-14 * std::max(1.0, total))
        break;
      (f > 0 ? hi : lo) = u;
      OdGePoint3d p;
      OdGeVector3d d1;
      eval(u, p, &d1, nullptr);
      double next = d1.length() > 0 ? u - f / d1.length() : 0.5 * (lo + hi);
      if (!(next > lo && next < hi))
        next = 0.5 * (lo + hi);
      // The step is too small to change u in double precision, so further rounds would repeat
      // themselves.
      if (next == u)
        break;
      u = next;
    }
    t = u;
    return true;
  }
  // The closest point as the geometry extension finds it on the arc.
  double closestParam(const OdGePoint3d& p) const override
  {
    const double t = m_arc.paramOf(p);
    return std::min(m_t1, std::max(m_t0, t));
  }
  OdGePoint3d closestExtended(const OdGePoint3d& p) const override
  {
    // Works on a copy, because widening the angles of m_arc itself would change the lengths the
    // other methods read from it.
    OdGeEllipArc3d whole(m_arc);
    whole.setAngles(0, k2Pi);
    return whole.closestPointTo(p);
  }
  double area() const override
  {
    const double sweep = m_t1 - m_t0;
    // The circle's formula with r^2 replaced by the size of the cross product of the axes.
    // Perpendicular axes of lengths 3 and 2 over a full turn give 0.5 * 6 * 2pi = 6pi.
    return 0.5 * cross(m_major, m_minor).length() * (sweep - std::sin(sweep));
  }

private:
  OdGePoint3d m_c;
  OdGeVector3d m_major, m_minor;
  OdGeEllipArc3d m_arc;
};

// The parameter range runs from knots[degree] to knots[number of control points], the part where a
// full set of basis functions exists. The constructor indexes the knots unchecked and relies on
// the nurbs() factory having tested the sizes.
class NurbsGeom : public OdDbCurveGeom {
public:
  NurbsGeom(int degree, const std::vector<OdGePoint3d>& ctrl, const std::vector<double>& knots,
            const std::vector<double>& weights)
    : OdDbCurveGeom(knots[size_t(degree)], knots[ctrl.size()]), m_degree(degree), m_ctrl(ctrl), m_knots(knots),
      m_weights(weights) {}
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    OdGeVector3d out[3];
    OdDbNurbs::derivatives(m_degree, m_ctrl, m_knots, m_weights, t, 2, out);
    p = asPoint(out[0]);
    if (d1) *d1 = out[1];
    if (d2) *d2 = out[2];
  }
  std::vector<double> breaks() const override
  {
    std::vector<double> br;
    // Knots are in ascending order, so comparing with the last one kept is enough to drop repeats.
    // Degree 3 with knots 0 0 0 0 1 2 2 2 2 gives breaks 0, 1, 2.
    for (double k : m_knots)
      if (k >= m_t0 && k <= m_t1 && (br.empty() || k > br.back()))
        br.push_back(k);
    if (br.size() < 2)
      br = {m_t0, m_t1};
    return br;
  }

private:
  int m_degree;
  std::vector<OdGePoint3d> m_ctrl;
  std::vector<double> m_knots, m_weights;
};

// The whole part of the parameter picks the segment and the fraction runs along it. Within one
// segment the speed is constant, for lines and arcs alike, so the running lengths in m_cum turn
// distances into parameters by linear interpolation.
class PolylineGeom : public OdDbCurveGeom {
public:
  explicit PolylineGeom(const std::vector<OdDbCurveGeoms::PolySegment>& segs)
    : OdDbCurveGeom(0, double(segs.size())), m_segs(segs)
  {
    // The leading zero gives m_cum one entry more than there are segments, so m_cum[k + 1] exists
    // for each segment and back() is valid for an empty polyline.
    m_cum.push_back(0);
    for (const auto& s : m_segs)
      m_cum.push_back(m_cum.back() + segLength(s));
  }
  void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const override
  {
    if (m_segs.empty()) {
      p = OdGePoint3d();
      if (d1) *d1 = OdGeVector3d();
      if (d2) *d2 = OdGeVector3d();
      return;
    }
    size_t k = 0;
    const double u = local(t, k);
    const auto& s = m_segs[k];
    if (!s.isArc) {
      p = s.a + (s.b - s.a) * u;
      if (d1) *d1 = s.b - s.a;
      if (d2) *d2 = OdGeVector3d();
      return;
    }
    // s.x points from the centre to the start of the segment, so the angle is 0 at u = 0 and the
    // full signed sweep at u = 1.
    const double th = u * s.sweep, c = std::cos(th), sn = std::sin(th);
    p = s.center + s.x * (s.radius * c) + s.y * (s.radius * sn);
    // The derivative is by u, not by angle, so the chain rule brings in the sweep once here and
    // squared in the second derivative. A negative sweep reverses the tangent, as clockwise travel
    // requires.
    if (d1) *d1 = (s.x * (-sn) + s.y * c) * (s.radius * s.sweep);
    if (d2) *d2 = (s.x * c + s.y * sn) * (-s.radius * s.sweep * s.sweep);
  }
  std::vector<double> breaks() const override
  {
    std::vector<double> br;
    for (size_t i = 0; i <= m_segs.size(); ++i)
      br.push_back(double(i));
    return br;
  }
  double distAt(double t) const override
  {
    if (m_segs.empty())
      return 0.0;
    size_t k = 0;
    const double u = local(t, k);
    return m_cum[k] + u * (m_cum[k + 1] - m_cum[k]);
  }
  bool paramAtDist(double s, double& t) const override
  {
    const double total = m_cum.back();
    const double slack = 1e-10 * std::max(1.0, total);
    if (std::isnan(s) || s < -slack || s > total + slack)
      return false;
    s = std::min(total, std::max(0.0, s));
    if (m_segs.empty()) {
      t = 0;
      return true;
    }
    size_t k = 0;
    // For segment lengths 2 and 4, a distance of 3 passes segment 0 and gives t = 1 + (3 - 2) / 4
    // = 1.25.
    while (k + 1 < m_segs.size() && m_cum[k + 1] < s)
      ++k;
    const double len = m_cum[k + 1] - m_cum[k];
    t = double(k) + (len > 0 ? (s - m_cum[k]) / len : 0.0);
    return true;
  }
  double closestParam(const OdGePoint3d& p) const override
  {
    double best = 0, bestDist = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < m_segs.size(); ++k) {
      const double u = segClosest(m_segs[k], p);
      OdGePoint3d q;
      eval(double(k) + u, q, nullptr, nullptr);
      if (q.distanceTo(p) < bestDist) {
        bestDist = q.distanceTo(p);
        best = double(k) + u;
      }
    }
    return best;
  }

private:
  static double segLength(const OdDbCurveGeoms::PolySegment& s)
  {
    // The sweep is negative for clockwise arcs, while a length must not be.
    return s.isArc ? s.radius * std::fabs(s.sweep) : s.a.distanceTo(s.b);
  }
  static double segClosest(const OdDbCurveGeoms::PolySegment& s, const OdGePoint3d& p)
  {
    if (!s.isArc)
      return projectOnLine(s.a, s.b - s.a, p, 0.0, 1.0);
    const OdGeVector3d v = p - s.center;
    const double u = dot(v, s.x), w = dot(v, s.y);
    if (u != 0 || w != 0) {
      // For a clockwise arc w is mirrored so that the angle is counted in the direction of travel
      // and can be compared with the size of the sweep. With a sweep of -pi/2 and p at -pi/4 from
      // the start, phi is pi/4 and the fraction 0.5.
      const double phi = normalize2Pi(std::atan2(s.sweep > 0 ? w : -w, u));
      if (phi <= std::fabs(s.sweep))
        return phi / std::fabs(s.sweep);
    }
    // Reached when p is at the centre or its direction misses the arc; the nearer end wins, and
    // the start on a tie.
    return s.a.distanceTo(p) <= s.b.distanceTo(p) ? 0.0 : 1.0;
  }
  // The segment of t and the fraction along it.
  double local(double t, size_t& k) const
  {
    // Needs at least one segment, as size() - 1 would wrap around on an empty list; eval() and
    // distAt() test for that first.
    const double last = double(m_segs.size() - 1);
    double f = std::floor(t);
    if (f < 0) f = 0;
    // The end parameter belongs to the last segment: with three segments t = 3 gives k = 2 and
    // fraction 1. An inner vertex belongs to the segment that starts there, so derivatives at it
    // are those of the outgoing segment.
    if (f > last) f = last;
    k = size_t(f);
    return std::min(1.0, std::max(0.0, t - f));
  }
  std::vector<OdDbCurveGeoms::PolySegment> m_segs;
  std::vector<double> m_cum;
};

} // namespace

namespace OdDbCurveGeoms {

OdDbCurveGeomPtr line(const OdGePoint3d& base, const OdGeVector3d& unitDir, double t0, double t1)
{
  return OdDbCurveGeomPtr(new LineGeom(base, unitDir, t0, t1));
}

OdDbCurveGeomPtr arc(const OdGePoint3d& c, const OdGeVector3d& x, const OdGeVector3d& y, double r, double t0, double t1)
{
  return OdDbCurveGeomPtr(new ArcGeom(c, x, y, r, t0, t1));
}

OdDbCurveGeomPtr ellipse(const OdGePoint3d& c, const OdGeVector3d& major, const OdGeVector3d& minor, double t0, double t1)
{
  return OdDbCurveGeomPtr(new EllipseGeom(c, major, minor, t0, t1));
}

OdDbCurveGeomPtr nurbs(int degree, const std::vector<OdGePoint3d>& ctrl, const std::vector<double>& knots,
                       const std::vector<double>& weights)
{
  // Each knot span needs degree + 1 control points, and the knot count must match exactly, because
  // findSpan() and basisDerivatives() index by these sizes without checking. Bad input gives a
  // null pointer.
  if (degree < 1 || ctrl.size() < size_t(degree) + 1 || knots.size() != ctrl.size() + size_t(degree) + 1 ||
      (!weights.empty() && weights.size() != ctrl.size()))
    return nullptr;
  for (size_t i = 1; i < knots.size(); ++i)
    if (knots[i] < knots[i - 1])
      return nullptr;
  // Positive weights keep the denominator w[0] in derivatives() above zero; the negated test also
  // turns away NaN.
  for (double w : weights)
    if (!(w > 0))
      return nullptr;
  // The domain must have positive length, otherwise findSpan() would have no non-empty span to
  // return.
  if (!(knots[ctrl.size()] > knots[size_t(degree)]))
    return nullptr;
  return OdDbCurveGeomPtr(new NurbsGeom(degree, ctrl, knots, weights));
}

PolySegment polySegment(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, const OdGeVector3d& normal)
{
  PolySegment s;
  s.a = a;
  s.b = b;
  const OdGeVector3d chord = b - a;
  const double d = chord.length();
  // A negligible bulge would give a huge radius, and coincident ends have no chord direction, so
  // both stay straight segments.
  if (std::fabs(bulge) < 1e-12 || d <= 0)
    return s;
  const OdGeVector3d n = OdDbGeometry::unit(normal);
  s.isArc = true;
  // The bulge is the tangent of a quarter of the arc's angle: a bulge of 1 is a half circle, and a
  // negative bulge turns clockwise about the normal.
  s.sweep = 4.0 * std::atan(bulge);
  s.radius = d / (2.0 * std::fabs(std::sin(s.sweep / 2)));
  const OdGeVector3d perp = cross(n, chord * (1.0 / d));
  const OdGePoint3d mid = a + chord * 0.5;
  // The sign of the tangent puts the centre on the correct side of the chord, also for negative
  // bulges and sweeps over half a turn. From (0,0) to (2,0) with a sweep of pi/2 about +z, the
  // radius is 1.414 and the centre (1,1).
  s.center = mid + perp * ((d / 2) / std::tan(s.sweep / 2));
  s.x = OdDbGeometry::unit(a - s.center);
  s.y = cross(n, s.x);
  return s;
}

OdDbCurveGeomPtr polyline(const std::vector<PolySegment>& segments)
{
  return OdDbCurveGeomPtr(new PolylineGeom(segments));
}

} // namespace OdDbCurveGeoms

namespace OdDbNurbs {

int findSpan(int n, int p, double u, const std::vector<double>& U)
{
  // The search below uses half-open spans and would find none for the end parameter, so this case
  // is settled first. Stepping back over repeated knots avoids an empty span, whose zero width
  // would be divided by in basisDerivatives().
  if (u >= U[size_t(n + 1)]) {
    // The end of the domain belongs to the last span that is not empty.
    int k = n;
    while (k > p && U[size_t(k)] >= U[size_t(n + 1)])
      --k;
    return k;
  }
  if (u <= U[size_t(p)]) {
    int k = p;
    while (k < n && U[size_t(k + 1)] <= U[size_t(p)])
      ++k;
    return k;
  }
  int low = p, high = n + 1, mid = (low + high) / 2;
  // Binary search for U[mid] <= u < U[mid + 1]. It ends because u is now strictly inside the
  // domain and the knots ascend. A value equal to an inner knot goes to the span on its right.
  while (u < U[size_t(mid)] || u >= U[size_t(mid + 1)]) {
    if (u < U[size_t(mid)])
      high = mid;
    else
      low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}

namespace {

// The non-zero basis functions at u and their derivatives up to nd:
// ders[k][j] is the k-th derivative of N(span - p + j).
void basisDerivatives(int span, double u, int p, int nd, const std::vector<double>& U, std::vector<std::vector<double>>& ders)
{
  // One table serves two purposes: on and above the diagonal, column j holds the basis values of
  // degree j; below it lie the knot differences that the derivative part divides by again.
  std::vector<std::vector<double>> ndu(size_t(p + 1), std::vector<double>(size_t(p + 1)));
  std::vector<double> left(size_t(p + 1)), right(size_t(p + 1));
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[size_t(j)] = u - U[size_t(span + 1 - j)];
    right[size_t(j)] = U[size_t(span + j)] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // This difference covers the span holding u, so it is positive as long as findSpan() chose a
      // non-empty span. For degree 1 at a quarter of the span the two values come out as 0.75 and
      // 0.25.
      ndu[size_t(j)][size_t(r)] = right[size_t(r + 1)] + left[size_t(j - r)];
      const double temp = ndu[size_t(r)][size_t(j - 1)] / ndu[size_t(j)][size_t(r)];
      ndu[size_t(r)][size_t(j)] = saved + right[size_t(r + 1)] * temp;
      saved = left[size_t(j - r)] * temp;
    }
    ndu[size_t(j)][size_t(j)] = saved;
  }
  ders.assign(size_t(nd + 1), std::vector<double>(size_t(p + 1), 0.0));
  for (int j = 0; j <= p; ++j)
    ders[0][size_t(j)] = ndu[size_t(j)][size_t(p)];
  // Two rows of coefficients take turns: row s1 holds those of order k - 1, from which row s2 is
  // built, and the swap at the end of each round exchanges them.
  std::vector<std::vector<double>> a(2, std::vector<double>(size_t(p + 1)));
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[size_t(s2)][0] = a[size_t(s1)][0] / ndu[size_t(pk + 1)][size_t(rk)];
        d = a[size_t(s2)][0] * ndu[size_t(rk)][size_t(pk)];
      }
      // These limits keep the lookups to table entries that exist; functions near either end of
      // the span have fewer lower-degree neighbours.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[size_t(s2)][size_t(j)] = (a[size_t(s1)][size_t(j)] - a[size_t(s1)][size_t(j - 1)]) / ndu[size_t(pk + 1)][size_t(rk + j)];
        d += a[size_t(s2)][size_t(j)] * ndu[size_t(rk + j)][size_t(pk)];
      }
      if (r <= pk) {
        a[size_t(s2)][size_t(k)] = -a[size_t(s1)][size_t(k - 1)] / ndu[size_t(pk + 1)][size_t(r)];
        d += a[size_t(s2)][size_t(k)] * ndu[size_t(r)][size_t(pk)];
      }
      ders[size_t(k)][size_t(r)] = d;
      std::swap(s1, s2);
    }
  }
  // The loop above leaves out the factor p! / (p - k)!. For a cubic it is 3, 6 and 6 for the first
  // three derivatives.
  double f = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j)
      ders[size_t(k)][size_t(j)] *= f;
    f *= (p - k);
  }
}

double binomial(int n, int k)
{
  double r = 1;
  // Multiplying before dividing keeps each intermediate result a whole number: for 4 over 2, r
  // goes 1, 3, 6.
  for (int i = 1; i <= k; ++i)
    r = r * (n - k + i) / i;
  return r;
}

} // namespace

void derivatives(int degree, const std::vector<OdGePoint3d>& ctrl, const std::vector<double>& knots,
                 const std::vector<double>& weights, double u, int nd, OdGeVector3d* out)
{
  const int n = int(ctrl.size()) - 1, p = degree;
  const int span = findSpan(n, p, u, knots);
  std::vector<std::vector<double>> ders;
  // Basis derivatives above the degree are zero, and basisDerivatives() cannot index past it, so
  // the higher sums simply stay zero. The loop at the end still runs to nd, because a weighted
  // curve can have non-zero derivatives beyond its degree.
  const int dd = std::min(nd, p);
  basisDerivatives(span, u, p, dd, knots, ders);
  std::vector<OdGeVector3d> A(size_t(nd + 1));
  std::vector<double> w(size_t(nd + 1), 0.0);
  for (int k = 0; k <= dd; ++k)
    for (int j = 0; j <= p; ++j) {
      const size_t i = size_t(span - p + j);
      const double wi = weights.empty() ? 1.0 : weights[i];
      // A collects the derivatives of the weighted numerator and w those of the denominator; the
      // curve is their quotient.
      A[size_t(k)] = A[size_t(k)] + asVector(ctrl[i]) * (ders[size_t(k)][size_t(j)] * wi);
      w[size_t(k)] += ders[size_t(k)][size_t(j)] * wi;
    }
  for (int k = 0; k <= nd; ++k) {
    OdGeVector3d v = A[size_t(k)];
    // The quotient rule solved for the k-th derivative, for example C'' = (A'' - 2 w' C' - w'' C)
    // / w. It uses the lower orders already in out, so k must ascend.
    for (int i = 1; i <= k; ++i)
      v = v - out[k - i] * (binomial(k, i) * w[size_t(i)]);
    out[k] = v * (1.0 / w[0]);
  }
}

namespace {

// Solves the square system in place (partial pivoting), three right-hand
// sides at once; false when it is singular.
bool solve(std::vector<std::vector<double>>& m, std::vector<OdGeVector3d>& rhs)
{
  const size_t n = rhs.size();
  for (size_t c = 0; c < n; ++c) {
    size_t piv = c;
    // Taking the largest entry of the column as pivot keeps the factors f at 1 or below in size,
    // which limits the growth of rounding errors.
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[piv][c]))
        piv = r;
    if (std::fabs(m[piv][c]) < 1e-300)
      return false;
    std::swap(m[c], m[piv]);
    std::swap(rhs[c], rhs[piv]);
    for (size_t r = c + 1; r < n; ++r) {
      const double f = m[r][c] / m[c][c];
      if (f == 0)
        continue;
      for (size_t k = c; k < n; ++k)
        m[r][k] -= f * m[c][k];
      rhs[r] = rhs[r] - rhs[c] * f;
    }
  }
  // Back substitution from the last row up; each rhs[k] with k > c already holds a solved unknown.
  // The decrement in the test lets the unsigned index reach 0 without wrapping.
  for (size_t c = n; c-- > 0;) {
    OdGeVector3d v = rhs[c];
    for (size_t k = c + 1; k < n; ++k)
      v = v - rhs[k] * m[c][k];
    rhs[c] = v * (1.0 / m[c][c]);
  }
  return true;
}

} // namespace

bool interpolate(const std::vector<OdGePoint3d>& fitIn, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                 std::vector<OdGePoint3d>& ctrl, std::vector<double>& knots)
{
  // Repeated points would give two fit points one parameter.
  std::vector<OdGePoint3d> Q;
  // Neighbouring repeats alone are dropped, so a closed run keeps its last point equal to its
  // first.
  for (const auto& p : fitIn)
    if (Q.empty() || !p.isEqualTo(Q.back(), OdGeTol(1e-12)))
      Q.push_back(p);
  if (Q.size() < 2)
    return false;
  const int m = int(Q.size()) - 1, p = 3;
  std::vector<double> u(size_t(m + 1), 0.0);
  for (int k = 1; k <= m; ++k)
    u[size_t(k)] = u[size_t(k - 1)] + Q[size_t(k)].distanceTo(Q[size_t(k - 1)]);
  const double L = u[size_t(m)];

  // End tangents: the given directions at unit speed (the parameter runs
  // with the chord length), else those of the parabola through three points.
  auto estimate = [&](int i0, int i1, int i2, bool atStart) {
    // With two points there is no parabola, and i2 would lie outside Q, so the straight direction
    // is used.
    if (m == 1)
      return (Q[1] - Q[0]) * (1.0 / L);
    const double h1 = std::fabs(u[size_t(i1)] - u[size_t(i0)]), h2 = std::fabs(u[size_t(i2)] - u[size_t(i1)]);
    // The weights sum to zero, so the origin subtracted to turn points into vectors cancels out.
    // For equal spacing h they are -1.5/h, 2/h and -0.5/h.
    OdGeVector3d d = (Q[size_t(i0)] - OdGePoint3d()) * (-(2 * h1 + h2) / (h1 * (h1 + h2))) +
                     (Q[size_t(i1)] - OdGePoint3d()) * ((h1 + h2) / (h1 * h2)) +
                     (Q[size_t(i2)] - OdGePoint3d()) * (-h1 / (h2 * (h1 + h2)));
    // At the end the points are visited backwards with positive spacings, so the result points
    // back along the curve and has to be reversed.
    return atStart ? d : d * -1.0;
  };
  const double sl = startTangent.length(), el = endTangent.length();
  OdGeVector3d D0 = sl > 0 ? startTangent * (1.0 / sl) : estimate(0, 1, 2, true);
  OdGeVector3d Dm = el > 0 ? endTangent * (1.0 / el) : estimate(m, m - 1, m - 2, false);
  // A closed run of points with no tangents given goes smoothly through
  // its seam: both ends take the tangent of the parabola through the
  // points either side of it.
  if (sl == 0 && el == 0 && m >= 3 && Q[0].isEqualTo(Q[size_t(m)], OdGeTol(1e-10))) {
    const double h1 = u[size_t(m)] - u[size_t(m - 1)], h2 = u[1];
    const OdGeVector3d seam = (Q[size_t(m - 1)] - OdGePoint3d()) * (-h2 / (h1 * (h1 + h2))) +
                              (Q[0] - OdGePoint3d()) * ((h2 - h1) / (h1 * h2)) +
                              (Q[1] - OdGePoint3d()) * (h1 / (h2 * (h1 + h2)));
    D0 = Dm = seam;
  }

  // Fourfold end knots make the curve start and end at its outer control points. Four fit points
  // give m = 3: 4 + 2 + 4 = 10 knots for 6 control points.
  knots.assign(4, 0.0);
  for (int k = 1; k < m; ++k)
    knots.push_back(u[size_t(k)]);
  for (int k = 0; k < 4; ++k)
    knots.push_back(L);
  const int nctl = m + 3, n = nctl - 1;

  // The m + 1 points and two end tangents give m + 3 equations, one for each control point.
  // Tangent rows sit next to the end rows, which keeps the non-zero entries near the diagonal.
  std::vector<std::vector<double>> A(size_t(nctl), std::vector<double>(size_t(nctl), 0.0));
  std::vector<OdGeVector3d> rhs(static_cast<size_t>(nctl));
  A[0][0] = 1;
  rhs[0] = asVector(Q[0]);
  // P1 - P0 = (U[p+1] - U[1]) / p * D0
  A[1][0] = -1;
  A[1][1] = 1;
  // The knot difference is the first chord length, so with a chord of 3 and a unit tangent P1 lies
  // one unit from P0. The row for the other end uses the last chord the same way.
  rhs[1] = D0 * ((knots[size_t(p + 1)] - knots[1]) / p);
  A[size_t(n - 1)][size_t(n - 1)] = -1;
  A[size_t(n - 1)][size_t(n)] = 1;
  rhs[size_t(n - 1)] = Dm * ((knots[size_t(n + p)] - knots[size_t(n)]) / p);
  A[size_t(n)][size_t(n)] = 1;
  rhs[size_t(n)] = asVector(Q[size_t(m)]);
  for (int k = 1; k < m; ++k) {
    const int span = findSpan(n, p, u[size_t(k)], knots);
    std::vector<std::vector<double>> ders;
    basisDerivatives(span, u[size_t(k)], p, 0, knots, ders);
    const size_t row = size_t(k + 1);
    for (int j = 0; j <= p; ++j)
      A[row][size_t(span - p + j)] = ders[0][size_t(j)];
    rhs[row] = asVector(Q[size_t(k)]);
  }
  // On this failure knots has already been filled, while ctrl is still as the caller passed it.
  if (!solve(A, rhs))
    return false;
  ctrl.clear();
  for (const auto& v : rhs)
    ctrl.push_back(asPoint(v));
  return true;
}

} // namespace OdDbNurbs
