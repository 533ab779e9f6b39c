/*
 * Finds where a conic arc meets a line or a plane, and which of its points lies nearest when they
 * do not meet. The meetings are solved in closed form on the full conic, and the candidates are
 * then dropped when they fall outside the arc's span or the line's bounds. The nearest-point
 * functions ask for a meeting first and use its first point; a numeric search over the span runs
 * when there is none. Callers' arrays are filled from the front, so entries past the returned
 * count keep what they held.
 */
#include "OdGeConicGeometry.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace OdGeConic {

double Arc::wrap(double t) const
{
  double d = std::fmod(t - lo, k2Pi);
  // fmod keeps the sign of its first argument, so an angle below lo needs a turn added: lo = 1 and
  // t = 0 give d = -1, then 2 pi - 1, and the result is 2 pi.
  if (d < 0)
    d += k2Pi;
  return lo + d;
}

bool Arc::inSpan(double t, double angleTol) const
{
  if (closed())
    return true;
  const double w = wrap(t);
  // An angle a hair below lo has been wrapped almost a full turn up, and the second test catches
  // it: with lo = 0, t = -1e-10 becomes about 2 pi - 1e-10 and still counts as the start.
  return w <= hi + angleTol || w >= lo + k2Pi - angleTol;
}

double Arc::intoSpan(double t) const
{
  const double w = wrap(t);
  if (closed() || w <= hi)
    return w;
  if (w - hi <= 1e-9)
    return hi;
  if (lo + k2Pi - w <= 1e-9)
    return lo;
  // In the gap between the ends, the shorter way round decides: for a span of 0 to 1, t = 2 is 1
  // past hi and goes there, while t = 6 is 0.28 short of the next lo and goes to lo.
  return (w - hi) <= (lo + k2Pi - w) ? hi : lo;
}

namespace {

double golden(double l, double r, const std::function<double(double)>& f)
{
  const double g = 0.5 * (std::sqrt(5.0) - 1);
  double a = r - g * (r - l), b = l + g * (r - l);
  double fa = f(a), fb = f(b);
  // With the ratio of about 0.618, one inner point of the old bracket is an inner point of the new
  // one, so a round costs one call of f. The cap of 100 rounds ends the loop where rounding keeps
  // the width above the limit.
  for (int i = 0; i < 100 && r - l > 1e-15 * (1 + std::fabs(l)); ++i) {
    if (fa <= fb) {
      r = b;
      b = a;
      fb = fa;
      a = r - g * (r - l);
      fa = f(a);
    } else {
      l = a;
      a = b;
      fa = fb;
      b = l + g * (r - l);
      fb = f(b);
    }
  }
  return fa <= fb ? a : b;
}

// The parameter of the arc's point that is q, the in-plane coordinates
// taken over the radii.
double paramOfPoint(const Arc& arc, const OdGePoint3d& q)
{
  const OdGeVector3d d = q - arc.c;
  const double x = d.dotProduct(arc.x), y = d.dotProduct(arc.y);
  // A zero radius contributes 0 instead of a division by zero, so a flattened arc still gets an
  // angle.
  return std::atan2(arc.b != 0 ? y / arc.b : 0, arc.a != 0 ? x / arc.a : 0);
}

bool withinLine(const OdGeLinearEnt3d& line, double s, double length, const OdGeTol& tol)
{
  // The parameter counts lengths of the line's vector, so the overshoot is multiplied by that
  // length before it is held against a distance tolerance.
  return std::fabs(line.clampParam(s) - s) * length <= tol.equalPoint();
}

} // namespace

double minimise(double lo, double hi, const std::function<double(double)>& f, int samples)
{
  // Written as a negation so that a NaN bound also leaves here, before f is called.
  if (!(hi > lo))
    return lo;
  const int n = std::max(samples, 8);
  const double h = (hi - lo) / n;
  std::vector<double> v(n + 1);
  for (int i = 0; i <= n; ++i)
    v[i] = f(i == n ? hi : lo + i * h);
  double best = lo, bestValue = v[0];
  for (int i = 0; i <= n; ++i) {
    // An end of the span has one neighbour and may be a minimum by that side alone. Equality is
    // accepted, so a flat stretch is not overlooked.
    const bool left = i == 0 || v[i] <= v[i - 1];
    const bool right = i == n || v[i] <= v[i + 1];
    if (!left || !right)
      continue;
    const double t = i == n ? hi : lo + i * h;
    double found = t, value = v[i];
    // The bracket reaches one sample step to either side and is cut at the span's ends, so f is
    // not asked for values outside [lo, hi].
    const double refined = golden(std::max(lo, t - h), std::min(hi, t + h), f);
    const double rv = f(refined);
    // A narrowing is kept only where it is really nearer: equal values keep
    // the sample, so a curve equally far everywhere answers its start.
    if (rv < value - 1e-15 * (1 + std::fabs(value))) {
      found = refined;
      value = rv;
    }
    if (value < bestValue - 1e-15 * (1 + std::fabs(bestValue))) {
      best = found;
      bestValue = value;
    }
  }
  return best;
}

int meetLine(const Arc& arc, const OdGeLinearEnt3d& line, OdGePoint3d points[2], const OdGeTol& tol)
{
  const OdGePoint3d p = line.pointOnLine();
  const OdGeVector3d v = line.evalPoint(1) - p;
  const double length = v.length();
  if (!(length > 0))
    return 0;
  const OdGeVector3d n = arc.normal();
  const double nv = n.dotProduct(v);
  int count = 0;
  // Takes a candidate only when it is within the line's bounds, on the conic in space, in the span
  // and not a repeat of the first point. The distance test lets the code below offer mere guesses,
  // such as the point of nearest approach.
  auto take = [&](double s) {
    if (!withinLine(line, s, length, tol))
      return;
    const OdGePoint3d q = p + v * s;
    const double t = paramOfPoint(arc, q);
    if (arc.at(t).distanceTo(q) > tol.equalPoint() || !arc.inSpan(t))
      return;
    if (count == 1 && points[0].distanceTo(q) <= tol.equalPoint())
      return;
    points[count++] = q;
  };
  // A line that crosses the arc's plane does so at one point, so there is one candidate.
  if (std::fabs(nv) > 1e-12 * length) {
    take(n.dotProduct(arc.c - p) / nv);
    return count;
  }
  // Along the arc's plane: only a line in it meets the arc.
  if (std::fabs(n.dotProduct(p - arc.c)) > tol.equalPoint() || arc.a == 0 || arc.b == 0)
    return 0;
  // Dividing by the radii turns the ellipse into the unit circle and leaves a quadratic in s. For
  // radius 2 about the origin and a line from (-4, 0) along (8, 0), A = 16, B = -16 and C = 3 give
  // s = 0.25 and 0.75, the points at x = -2 and 2.
  const double px = (p - arc.c).dotProduct(arc.x) / arc.a, py = (p - arc.c).dotProduct(arc.y) / arc.b;
  const double vx = v.dotProduct(arc.x) / arc.a, vy = v.dotProduct(arc.y) / arc.b;
  const double A = vx * vx + vy * vy, B = 2 * (px * vx + py * vy), C = px * px + py * py - 1;
  if (!(A > 0))
    return 0;
  const double disc = B * B - 4 * A * C;
  if (disc < 0) {
    // Passing by, or touching within rounding: the nearest point decides.
    take(-B / (2 * A));
    return count;
  }
  const double root = std::sqrt(disc);
  const double s1 = (-B - root) / (2 * A), s2 = (-B + root) / (2 * A);
  if ((s2 - s1) * length <= tol.equalPoint()) {
    take(0.5 * (s1 + s2));
    return count;
  }
  take(s1);
  take(s2);
  return count;
}

int meetPlane(const Arc& arc, const OdGePlanarEnt& plane, OdGePoint3d points[2], const OdGeTol& tol)
{
  const OdGeVector3d m = plane.normal();
  const double h0 = m.dotProduct(arc.c - plane.pointOnPlane());
  // Putting the arc into the plane's equation gives h0 + P cos t + Q sin t = 0, which is R cos(t -
  // phi) = -h0. A circle of radius 2 about the origin and the plane x = 1 have h0 = -1 and R = 2,
  // so t is pi/3 to either side of phi = 0.
  const double P = arc.a * m.dotProduct(arc.x), Q = arc.b * m.dotProduct(arc.y);
  const double R = std::hypot(P, Q);
  const double size = std::max({std::fabs(arc.a), std::fabs(arc.b), 1.0});
  // No R means that the height over the plane is the same all along the arc, so h0 alone tells
  // lying in the plane from missing it.
  if (R <= 1e-12 * size)
    return std::fabs(h0) <= tol.equalPoint() ? -1 : 0;
  double ratio = -h0 / R;
  if (std::fabs(ratio) > 1) {
    // The excess times R is the gap left between plane and conic. A gap within the tolerance
    // counts as touching, and the ratio is then set to 1 or -1 because acos gives NaN beyond them.
    if ((std::fabs(ratio) - 1) * R > tol.equalPoint())
      return 0;
    ratio = ratio > 0 ? 1 : -1;
  }
  const double phi = std::atan2(Q, P), d = std::acos(ratio);
  int count = 0;
  for (double t : {phi - d, phi + d}) {
    if (!arc.inSpan(t))
      continue;
    const OdGePoint3d q = arc.at(t);
    if (count == 1 && points[0].distanceTo(q) <= tol.equalPoint())
      continue;
    points[count++] = q;
  }
  return count;
}

void closestToLine(const Arc& arc, const OdGeLinearEnt3d& line, double& t, double& s, const OdGeTol& tol)
{
  OdGePoint3d hits[2];
  if (meetLine(arc, line, hits, tol) > 0) {
    // atan2 answers between -pi and pi, which can be a turn away from the arc's own span.
    t = arc.intoSpan(paramOfPoint(arc, hits[0]));
    s = line.paramOf(hits[0], tol);
    return;
  }
  // The search runs over the arc's parameter alone, as the line answers its closest point for each
  // trial; s follows from the t that wins.
  t = minimise(arc.lo, arc.hi, [&](double u) {
    const OdGePoint3d q = arc.at(u);
    return q.distanceTo(line.closestPointTo(q, tol));
  });
  s = line.paramOf(arc.at(t), tol);
}

OdGePoint3d closestToPlane(const Arc& arc, const OdGePlanarEnt& plane, const OdGeTol& tol)
{
  OdGePoint3d hits[2];
  const int count = meetPlane(arc, plane, hits, tol);
  if (count > 0)
    return hits[0];
  if (count < 0)
    return arc.at(arc.lo);
  const OdGeVector3d m = plane.normal();
  const OdGePoint3d o = plane.pointOnPlane();
  return arc.at(minimise(arc.lo, arc.hi, [&](double u) { return std::fabs(m.dotProduct(arc.at(u) - o)); }));
}

} // namespace OdGeConic
