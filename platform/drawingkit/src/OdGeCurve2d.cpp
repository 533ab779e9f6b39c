/*
 * Evaluates, samples and bounds plane curves, and tests whether a point belongs to a polygon. The
 * general curve methods are built on getInterval and evalPoint, so a curve type that supplies
 * these two gets end points, a closedness test, sample points and a box from them. Segments,
 * circular arcs and NURBS curves replace the methods for which their own data gives a better
 * answer. An invalid NURBS curve evaluates to NaN, which the end point methods report as false.
 */
#include "OdGeCurve2d.h"
#include "OdGeEllipArc3d.h"
#include <algorithm>
#include <cmath>

namespace {
const double kTwoPi = 6.28318530717958647692;

// Pieces of an arc's sweep: about a 256th of a turn each, at least 4.
int arcPieces(double sweep)
{
  // A quarter turn gives 64 pieces, and the cap of 4096 is reached at sixteen turns. A sweep that
  // is not finite gets the minimum of 4.
  const double n = std::ceil(std::fabs(sweep) / kTwoPi * 256.0);
  return std::isfinite(n) ? std::max(4, std::min(int(n), 4096)) : 4;
}
} // namespace

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p)
{
  // The first point becomes both corners; comparing with the corners of a box that is not valid
  // yet would mix in values belonging to no point.
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min.x = std::min(m_min.x, p.x);
  m_min.y = std::min(m_min.y, p.y);
  m_max.x = std::max(m_max.x, p.x);
  m_max.y = std::max(m_max.y, p.y);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& e)
{
  // A box without points adds nothing. Otherwise two opposite corners are enough to cover it.
  if (e.isValidExtents()) {
    addPoint(e.m_min);
    addPoint(e.m_max);
  }
  return *this;
}

bool OdGeExtents2d::contains(const OdGePoint2d& p, const OdGeTol& tol) const
{
  const double t = tol.equalPoint();
  return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t;
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const
{
  double s, e;
  getInterval(s, e);
  point = evalPoint(s);
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const
{
  double s, e;
  getInterval(s, e);
  point = evalPoint(e);
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool OdGeCurve2d::isClosed(const OdGeTol& tol) const
{
  OdGePoint2d s, e;
  // A curve with an end that is not finite counts as open, and the points are compared only once
  // both are known.
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void OdGeCurve2d::getSamplePoints(OdGePoint2dArray& points) const
{
  double s, e;
  getInterval(s, e);
  // The interval's length is taken as if it were a sweep in radians, whatever the curve: one that
  // runs from 0 to 1 gets 41 pieces.
  const int n = arcPieces(e - s);
  points.clear();
  // The last sample is taken at e itself, so rounding cannot leave the polyline short of the
  // curve's end.
  for (int i = 0; i <= n; ++i)
    points.append(evalPoint(i == n ? e : s + (e - s) * i / n));
}

OdGeExtents2d OdGeCurve2d::boundBlock() const
{
  OdGePoint2dArray points;
  getSamplePoints(points);
  OdGeExtents2d box;
  // The box is that of the samples, so the curve may stand out of it slightly between two of them.
  for (const OdGePoint2d& p : points)
    box.addPoint(p);
  return box;
}

OdGePoint2d OdGeLineSeg2d::evalPoint(double t) const
{
  return OdGePoint2d(m_start.x + (m_end.x - m_start.x) * t, m_start.y + (m_end.y - m_start.y) * t);
}

void OdGeLineSeg2d::getSamplePoints(OdGePoint2dArray& points) const
{
  points.clear();
  points.append(m_start);
  points.append(m_end);
}

OdGeExtents2d OdGeLineSeg2d::boundBlock() const
{
  OdGeExtents2d box;
  box.addPoint(m_start);
  box.addPoint(m_end);
  return box;
}

bool OdGeCircArc2d::fromBulge(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, OdGeCircArc2d& arc)
{
  const double chord = a.distanceTo(b);
  if (bulge == 0 || !(chord > 0) || !std::isfinite(bulge))
    return false;
  // The bulge is the tangent of a quarter of the sweep. From (0, 0) to (2, 0) with bulge 1 the
  // sweep is pi, the radius 1, the centre (1, 0) and the start angle pi, so the arc runs through
  // (1, -1).
  const double sweep = 4 * std::atan(bulge);
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  // The centre lies off the chord's middle, to the left for a positive bulge.
  const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
  const double off = radius * std::cos(std::fabs(sweep) / 2) * (std::fabs(sweep) > 3.14159265358979323846 ? -1 : 1);
  const double side = bulge > 0 ? 1 : -1;
  const OdGePoint2d c(mx - uy * off * side, my + ux * off * side);
  const double start = std::atan2(a.y - c.y, a.x - c.x);
  // A clockwise arc stores its angles negated, because evalPoint subtracts the parameter from the
  // reference angle. The sweep is negative there, so the end parameter is still greater than the
  // start.
  if (bulge > 0)
    arc = OdGeCircArc2d(c, radius, start, start + sweep);
  else
    arc = OdGeCircArc2d(c, radius, -start, -start - sweep, OdGeVector2d(1, 0), true);
  return true;
}

OdGePoint2d OdGeCircArc2d::evalPoint(double a) const
{
  // Parameters count from the reference direction: with it at (0, 1), a = pi/2 reaches the
  // leftmost point, or the rightmost one when the arc is clockwise.
  const double ref = std::atan2(m_ref.y, m_ref.x);
  const double angle = m_clockwise ? ref - a : ref + a;
  return OdGePoint2d(m_center.x + m_radius * std::cos(angle), m_center.y + m_radius * std::sin(angle));
}

OdGeExtents2d OdGeCircArc2d::boundBlock() const
{
  OdGeExtents2d box;
  OdGePoint2d p;
  hasStartPoint(p);
  box.addPoint(p);
  hasEndPoint(p);
  box.addPoint(p);
  // The quadrant points the arc passes.
  const double lo = std::min(m_start, m_end), hi = std::max(m_start, m_end);
  const double ref = std::atan2(m_ref.y, m_ref.x);
  // A full turn touches all four sides, so the box follows from centre and radius.
  if (hi - lo >= kTwoPi) {
    box.addPoint(OdGePoint2d(m_center.x - m_radius, m_center.y - m_radius));
    box.addPoint(OdGePoint2d(m_center.x + m_radius, m_center.y + m_radius));
    return box;
  }
  // The extremes of x and y between the ends lie at whole quarter turns. Each such angle is turned
  // back into a parameter by the inverse of evalPoint's rule, and the ends themselves are left out
  // because they are already in the box.
  for (int k = -8; k <= 8; ++k) {
    const double world = k * kTwoPi / 4;
    const double param = m_clockwise ? ref - world : world - ref;
    if (param > lo && param < hi)
      box.addPoint(evalPoint(param));
  }
  return box;
}

double OdGeCircArc2d::bulge() const
{
  const double sweep = m_end - m_start;
  // The reverse of the sweep formula in fromBulge, with the sign carrying the direction: half a
  // circle gives 1, or -1 clockwise.
  return std::tan(sweep / 4) * (m_clockwise ? -1 : 1);
}

void OdGeNurbCurve2d::getInterval(double& start, double& end) const
{
  if (!isValid()) {
    start = end = 0;
    return;
  }
  // The curve is defined between these two knots; those outside them only shape the blending.
  // Degree 2 with three points and knots 0 0 0 1 1 1 runs from knot 2, which is 0, to knot 3,
  // which is 1.
  start = m_knots[unsigned(m_degree)];
  end = m_knots[m_points.size()];
}

bool OdGeNurbCurve2d::isValid() const
{
  // The counts are checked first, since the knot lookups below, and those in getInterval and
  // evalPoint, rely on them. Three points of degree 2 need six knots.
  if (m_degree < 1 || m_points.size() < unsigned(m_degree + 1) || m_knots.size() != m_points.size() + m_degree + 1)
    return false;
  if (!m_weights.empty() && m_weights.size() != m_points.size())
    return false;
  for (unsigned i = 1; i < m_knots.size(); ++i)
    if (m_knots[i] < m_knots[i - 1])
      return false;
  return m_knots[m_points.size()] > m_knots[unsigned(m_degree)];
}

OdGePoint2d OdGeNurbCurve2d::evalPoint(double t) const
{
  if (!isValid())
    return OdGePoint2d(NAN, NAN);
  const int p = m_degree;
  const int n = int(m_points.size()) - 1;
  // The knot span holding t (the last span at the end).
  int k = p;
  // The comparison includes equality, so spans of no length at repeated knots are stepped over.
  while (k < n && t >= m_knots[unsigned(k + 1)])
    ++k;
  std::vector<double> x(size_t(p + 1)), y(size_t(p + 1)), w(size_t(p + 1));
  for (int j = 0; j <= p; ++j) {
    const unsigned i = unsigned(k - p + j);
    // Points are multiplied by their weights here and divided by the blended weight at the end,
    // which makes the curve rational. Without weights the divisor stays 1.
    w[size_t(j)] = m_weights.empty() ? 1.0 : m_weights[i];
    x[size_t(j)] = m_points[i].x * w[size_t(j)];
    y[size_t(j)] = m_points[i].y * w[size_t(j)];
  }
  // De Boor's scheme: each round blends neighbours, and j runs downwards so that entry j - 1 still
  // holds the previous round's value. With knots 0 0 0 1 1 1 and t = 0.5, each a is 0.5 and the
  // points are mixed as 1/4, 1/2, 1/4.
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const double lo = m_knots[unsigned(k - p + j)], hi = m_knots[unsigned(k + 1 + j - r)];
      const double a = hi > lo ? (t - lo) / (hi - lo) : 0;
      x[size_t(j)] = (1 - a) * x[size_t(j - 1)] + a * x[size_t(j)];
      y[size_t(j)] = (1 - a) * y[size_t(j - 1)] + a * y[size_t(j)];
      w[size_t(j)] = (1 - a) * w[size_t(j - 1)] + a * w[size_t(j)];
    }
  return OdGePoint2d(x[size_t(p)] / w[size_t(p)], y[size_t(p)] / w[size_t(p)]);
}

void OdGeNurbCurve2d::getSamplePoints(OdGePoint2dArray& points) const
{
  points.clear();
  double s, e;
  getInterval(s, e);
  // An invalid curve has the interval 0 to 0 and ends here with no points, instead of a list of
  // NaN.
  if (!(e > s))
    return;
  // Sixteen points per span with some length.
  points.append(evalPoint(s));
  for (unsigned i = unsigned(m_degree); i < m_points.size(); ++i) {
    const double lo = m_knots[i], hi = m_knots[i + 1];
    if (!(hi > lo))
      continue;
    // Counting starts at 1 because the span's first point is the last one already added; two spans
    // with length give 33 points.
    for (int j = 1; j <= 16; ++j)
      points.append(evalPoint(j == 16 ? hi : lo + (hi - lo) * j / 16));
  }
}

OdGeExtents2d OdGeNurbCurve2d::boundBlock() const
{
  OdGeExtents2d box;
  // With positive weights the curve stays within the hull of its control points, so this box
  // encloses it but can be larger than needed.
  for (const OdGePoint2d& p : m_points)
    box.addPoint(p);
  return box;
}

bool OdGeClipUtils::isPointBelongPoly(const OdGePoint2d& p, const OdGePoint2d* poly, unsigned int n, const OdGeTol& tol)
{
  if (!poly || n == 0)
    return false;
  bool inside = false;
  // Starting j at the last vertex brings in the closing edge, so the first vertex need not be
  // repeated.
  for (unsigned i = 0, j = n - 1; i < n; j = i++) {
    const OdGePoint2d& a = poly[i];
    const OdGePoint2d& b = poly[j];
    // On the edge from b to a.
    const double dx = a.x - b.x, dy = a.y - b.y;
    const double len2 = dx * dx + dy * dy;
    // An edge of no length is treated as the point b.
    double t = len2 > 0 ? ((p.x - b.x) * dx + (p.y - b.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    if (std::hypot(b.x + dx * t - p.x, b.y + dy * t - p.y) <= tol.equalPoint())
      return true;
    // Counts the edges crossed to the right of p; an odd number means inside. The one-sided
    // comparison of heights counts a vertex level with p for one of two edges that pass through
    // it, and it rules out level edges, whose division would be by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}
