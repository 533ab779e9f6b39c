/*
 * Tests drawn graphics against a window, polygon or fence, and measures how far they lie from a
 * point. Rectangle, Polygon and Fence build a Region; Inside and Meets settle what they can from
 * the boxes, then turn the region into edges with edgesOf and the primitives into PrimitiveShapes
 * with shapeOf. Inside needs shapeInside to hold for every primitive, while Meets stops at the
 * first one for which shapeMeets holds. Distance runs over the same shapes and keeps the smallest
 * result. Nothing is stored between calls: each result follows from the arguments alone.
 */
#include "CJxSelectionGeometry.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kTwoPi = 6.283185307179586476925286766559;

double cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }
double dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }
// Twice the signed area of the triangle a, b, c: positive when c lies left of the way from a to b
// (y up), negative on the right, 0 when the three are in line. For (0,0), (4,0), (1,2) it is 4*2 -
// 0*1 = 8.
double orient(const QPointF& a, const QPointF& b, const QPointF& c) { return cross(b - a, c - a); }
int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// This is a box test, so it tells whether p is on the segment only once orient has given 0 for the
// same three points. Both ends count.
bool within(const QPointF& a, const QPointF& b, const QPointF& p)
{
  return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= p.y() &&
         p.y() <= std::max(a.y(), b.y());
}

// The segments share a point (touching counts).
bool segmentsMeet(const QPointF& p1, const QPointF& p2, const QPointF& q1, const QPointF& q2)
{
  // Signs are multiplied below, not the areas themselves, since the product of two tiny areas
  // could underflow to 0 and hide a crossing.
  const int d1 = sign(orient(q1, q2, p1)), d2 = sign(orient(q1, q2, p2));
  const int d3 = sign(orient(p1, p2, q1)), d4 = sign(orient(p1, p2, q2));
  if (d1 * d2 < 0 && d3 * d4 < 0)
    return true;
  // A 0 means that an end lies on the other segment's line; within then decides whether it lies on
  // the segment itself. Segments that overlap along one line are caught here too.
  return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2)) || (d3 == 0 && within(p1, p2, q1)) ||
         (d4 == 0 && within(p1, p2, q2));
}

// The segments cross each other at a point inside both.
bool segmentsCross(const QPointF& p1, const QPointF& p2, const QPointF& q1, const QPointF& q2)
{
  // An end lying on the other segment gives a sign of 0, so touching or running along each other
  // is no crossing. shapeInside relies on this to let graphics touch the region's edges.
  return sign(orient(q1, q2, p1)) * sign(orient(q1, q2, p2)) < 0 &&
         sign(orient(p1, p2, q1)) * sign(orient(p1, p2, q2)) < 0;
}

double segmentDistance(const QPointF& a, const QPointF& b, const QPointF& p)
{
  const QPointF d = b - a;
  const double dd = dot(d, d);
  // t is where the foot of the perpendicular falls, 0 at a and 1 at b, and is clamped so that
  // beyond an end the end itself counts. For a (0,0), b (10,0), p (13,4), t is 1.3, clamped to 1,
  // and the distance is 5. A segment of no length keeps t = 0 and measures to a.
  double t = dd > 0 ? dot(p - a, d) / dd : 0;
  t = std::max(0.0, std::min(1.0, t));
  const QPointF q = a + d * t;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Inside the polygon or on its edge (crossing number, the edges first).
bool inPolygon(const std::vector<QPointF>& poly, const QPointF& p)
{
  const size_t n = poly.size();
  if (n < 3)
    return false;
  bool inside = false;
  // j trails i by one and starts at the last vertex, so the closing edge is tested without being
  // stored.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const QPointF& a = poly[i];
    const QPointF& b = poly[j];
    if (orient(a, b, p) == 0 && within(a, b, p))
      return true;
    // With > on both sides, a vertex exactly at p's height belongs to one side only, so a ray
    // through it isn't counted twice. Horizontal edges never get in, which keeps the division
    // below from a zero divisor.
    if ((a.y() > p.y()) != (b.y() > p.y())) {
      // The edge's x at p's height; edges to the right of p flip the state. For a (0,0), b (4,8),
      // p (1,4), x is 0 + 4*4/8 = 2, and 1 < 2 flips it.
      const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      if (p.x() < x)
        inside = !inside;
    }
  }
  return inside;
}

bool inBox(const CJxSpatialIndex::Box& box, const QPointF& p)
{
  return box.minX <= p.x() && p.x() <= box.maxX && box.minY <= p.y() && p.y() <= box.maxY;
}

// The edges of a region, as segments: a rectangle and a polygon closed, a
// fence open.
void edgesOf(const CJxSelectionGeometry::Region& region, std::vector<std::pair<QPointF, QPointF>>& edges)
{
  const std::vector<QPointF>& p = region.points;
  const size_t n = p.size();
  if (region.kind == CJxSelectionGeometry::kFence) {
    for (size_t i = 0; i + 1 < n; ++i)
      edges.emplace_back(p[i], p[i + 1]);
    // A fence of one point becomes a segment of no length; segmentDistance, arcMeetsLine and
    // lineMeetsSegment each have a way to deal with it.
    if (n == 1)
      edges.emplace_back(p[0], p[0]);
    return;
  }
  if (n < 3)
    return;
  for (size_t i = 0; i < n; ++i)
    edges.emplace_back(p[i], p[(i + 1) % n]);
}

bool inArea(const CJxSelectionGeometry::Region& region, const QPointF& p)
{
  if (region.kind == CJxSelectionGeometry::kRectangle)
    return inBox(region.box, p);
  if (region.kind == CJxSelectionGeometry::kPolygon)
    return inBox(region.box, p) && inPolygon(region.points, p);
  // A fence has no interior, so no point is in its area.
  return false;
}

// --- arcs and ellipses: c + a cos t + b sin t over the sweep

struct Arc {
  QPointF c, a, b;
  double lo = 0, span = 0;
  bool full = false;
  QPointF at(double t) const { return c + a * std::cos(t) + b * std::sin(t); }
  // Whether angle t falls in the sweep, whichever turn it is given in. With lo = 3π/2 and span =
  // π, t = 0 gives -3π/2, raised by a full turn to π/2, which is within the span.
  bool covers(double t) const
  {
    if (full)
      return true;
    double r = std::fmod(t - lo, kTwoPi);
    if (r < 0)
      r += kTwoPi;
    // The second test catches an angle a rounding error before lo, which wraps round to almost a
    // full turn.
    return r <= span + 1e-12 || r >= kTwoPi - 1e-12;
  }
  // Seen edge on: the two axes lie along one line.
  bool flat() const
  {
    const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
    // The cross product is la * lb times the sine of the angle between the axes, so the limit
    // applies to that sine whatever the size of the arc. An axis of length 0 counts as flat too.
    return std::fabs(cross(a, b)) <= 1e-12 * la * lb || la == 0 || lb == 0;
  }
};

// Reads three points starting at p.first: the centre, then the two axes as vectors from it. The
// caller must make sure that they exist.
Arc arcOf(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p)
{
  Arc arc;
  arc.c = g.points[p.first];
  arc.a = g.points[p.first + 1];
  arc.b = g.points[p.first + 2];
  // Taking the smaller end as lo drops the direction of the sweep but keeps the same set of
  // points, so span is never negative.
  arc.lo = std::min(p.t0, p.t1);
  arc.span = std::fabs(p.t1 - p.t0);
  arc.full = arc.span >= kTwoPi - 1e-12;
  return arc;
}

// An arc seen edge on lies on a straight line; as a polyline through its
// ends and turning points (where it goes back) it is exact.
std::vector<QPointF> flatArcPoints(const Arc& arc)
{
  const double span = arc.full ? kTwoPi : arc.span;
  std::vector<double> along = {0, span};
  // The longer axis gives the direction of the line; the other may have length 0 and would then
  // give none.
  const QPointF u = std::hypot(arc.a.x(), arc.a.y()) >= std::hypot(arc.b.x(), arc.b.y()) ? arc.a : arc.b;
  // Turning points along u: d/dt ((a cos t + b sin t) . u) = 0.
  const double base = std::atan2(dot(arc.b, u), dot(arc.a, u));
  for (int k = 0; k < 2; ++k) {
    // The two turning points lie half a turn apart and are measured from lo, so that they sort
    // between the ends 0 and span. For a = (2,0), b = (0,0), lo = 0, span = 3π/2, the path goes
    // from x = 2 to -2 at π and back to 0.
    double r = std::fmod(base + k * (kTwoPi / 2) - arc.lo, kTwoPi);
    if (r < 0)
      r += kTwoPi;
    if (r < span)
      along.push_back(r);
  }
  std::sort(along.begin(), along.end());
  std::vector<QPointF> points;
  for (double r : along)
    points.push_back(arc.at(arc.lo + r));
  return points;
}

// The arc meets the segment (or, with ray, the half line from p along
// q - p; with line, the whole line). Transversal: only where it crosses,
// not where it only touches.
enum Extent { kSegment, kHalfLine, kWholeLine };
bool arcMeetsLine(const Arc& arc, const QPointF& p, const QPointF& q, Extent extent, bool transversal)
{
  const QPointF d = q - p;
  const double dd = dot(d, d);
  if (dd == 0) {
    // A point: on the arc when it solves both coordinates.
    if (transversal)
      return false;
    const QPointF w = p - arc.c;
    const double det = cross(arc.a, arc.b);
    if (det == 0)
      return false;
    // Solves w = a * cs + b * sn. The point is on the full ellipse when cs and sn are a cosine and
    // sine of one angle, that is, when their squares add up to 1; covers then checks the sweep.
    const double cs = cross(w, arc.b) / det, sn = cross(arc.a, w) / det;
    const double r = std::hypot(cs, sn);
    if (std::fabs(r - 1) > 1e-9)
      return false;
    return arc.covers(std::atan2(sn, cs));
  }
  const QPointF n(-d.y(), d.x());
  // Putting the arc into the line's equation gives A cos t + B sin t = C, which is R cos(t - phi)
  // = C, with the solutions phi + w and phi - w. For the unit circle and the segment (0.5,-2) to
  // (0.5,2), A = -4, B = 0, C = -2, so phi = π, w = 2π/3, and t = π/3 gives the point (0.5,
  // 0.866).
  const double A = dot(n, arc.a), B = dot(n, arc.b), C = dot(n, p - arc.c);
  const double R = std::hypot(A, B);
  if (R == 0)
    return false;
  const double ratio = C / R;
  if (std::fabs(ratio) > 1 + 1e-12)
    return false;
  // At a ratio of 1 or -1 the two solutions fall together: the line is a tangent.
  if (transversal && std::fabs(ratio) >= 1 - 1e-12)
    return false;
  const double phi = std::atan2(B, A);
  // The ratio may exceed 1 by the tolerance above, and acos would then give NaN without the clamp.
  const double w = std::acos(std::max(-1.0, std::min(1.0, ratio)));
  for (double t : {phi + w, phi - w}) {
    if (!arc.covers(t))
      continue;
    // The place along p to q, 0 at p and 1 at q, which the extent then limits.
    const double s = dot(arc.at(t) - p, d) / dd;
    const double eps = 1e-12;
    if (extent == kWholeLine || (s >= -eps && (extent == kHalfLine || s <= 1 + eps)))
      return true;
  }
  return false;
}

double arcDistance(const Arc& arc, const QPointF& p)
{
  // Coarse samples, then a golden-section search around the nearest.
  const int n = 128;
  const double span = arc.full ? kTwoPi : arc.span;
  auto dist = [&](double t) {
    const QPointF q = arc.at(t);
    return std::hypot(q.x() - p.x(), q.y() - p.y());
  };
  double bestT = arc.lo, best = dist(arc.lo);
  for (int i = 1; i <= n; ++i) {
    const double t = arc.lo + span * i / n;
    const double d = dist(t);
    if (d < best) {
      best = d;
      bestT = t;
    }
  }
  // The nearest point is sought within one sample step on either side of the best sample. An open
  // arc must not be searched past its ends; a full one may be, as its angles just go round.
  double lo = std::max(arc.lo, bestT - span / n), hi = std::min(arc.lo + span, bestT + span / n);
  if (arc.full) {
    lo = bestT - span / n;
    hi = bestT + span / n;
  }
  const double g = 0.6180339887498949;
  // Each round keeps about 0.618 of the interval, so 60 rounds bring it down to some 3e-13 of its
  // first width.
  for (int i = 0; i < 60; ++i) {
    const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    if (dist(m1) < dist(m2))
      hi = m2;
    else
      lo = m1;
  }
  // The best sample stays in the running, so the search can't make the result worse.
  return std::min(best, dist((lo + hi) / 2));
}

// --- the shape of one primitive

struct PrimitiveShape {
  std::vector<QPointF> vertices;                      // every vertex (polyline, outline, text corner, point)
  std::vector<std::pair<QPointF, QPointF>> segments;  // the straight segments
  std::vector<QPointF> area;                          // a filled outline or a text's rectangle
  // Set for an arc that isn't flat; a flat one is held in segments instead.
  bool hasArc = false;
  Arc arc;
  bool line = false;                                  // a ray or an infinite line
  bool bothWays = false;
  QPointF base, direction;
};

void outline(PrimitiveShape& shape, const std::vector<QPointF>& points, bool closed)
{
  shape.vertices.insert(shape.vertices.end(), points.begin(), points.end());
  for (size_t i = 0; i + 1 < points.size(); ++i)
    shape.segments.emplace_back(points[i], points[i + 1]);
  // With two points the closing segment would only repeat the first one backwards.
  if (closed && points.size() > 2)
    shape.segments.emplace_back(points.back(), points.front());
}

// The switch relies on the primitive's indices into g.points being in range; only the text index
// is checked.
PrimitiveShape shapeOf(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p)
{
  PrimitiveShape shape;
  switch (p.kind) {
  case CJxGraphicsPrimitive::kPolyline:
  case CJxGraphicsPrimitive::kPolygon: {
    const std::vector<QPointF> points(g.points.begin() + p.first, g.points.begin() + p.first + p.count);
    outline(shape, points, p.closed || p.kind == CJxGraphicsPrimitive::kPolygon);
    if (p.kind == CJxGraphicsPrimitive::kPolygon)
      shape.area = points;
    break;
  }
  case CJxGraphicsPrimitive::kConic: {
    shape.arc = arcOf(g, p);
    if (shape.arc.flat()) {
      outline(shape, flatArcPoints(shape.arc), false);
    } else {
      shape.hasArc = true;
      // One point of the arc is enough for shapeInside: if it is inside and the arc crosses no
      // edge, the rest is inside too.
      shape.vertices.push_back(shape.arc.at(p.t0));
    }
    break;
  }
  case CJxGraphicsPrimitive::kText: {
    // The shape stays empty: it doesn't stop Inside, meets nothing and adds nothing to Distance.
    if (p.text < 0 || size_t(p.text) >= g.texts.size())
      break;
    const CJxGraphicsText& t = g.texts[size_t(p.text)];
    // The corners are mapped one by one, so a turned or slanted text keeps its true outline and
    // not an upright box.
    const std::vector<QPointF> corners = {t.toDrawing.map(QPointF(0, -t.descent)),
                                          t.toDrawing.map(QPointF(t.advance, -t.descent)),
                                          t.toDrawing.map(QPointF(t.advance, t.ascent)),
                                          t.toDrawing.map(QPointF(0, t.ascent))};
    outline(shape, corners, true);
    shape.area = corners;
    break;
  }
  case CJxGraphicsPrimitive::kPoint:
    shape.vertices.push_back(g.points[p.first]);
    break;
  case CJxGraphicsPrimitive::kRay:
  case CJxGraphicsPrimitive::kXline:
    shape.line = true;
    shape.bothWays = p.kind == CJxGraphicsPrimitive::kXline;
    shape.base = g.points[p.first];
    shape.direction = g.points[p.first + 1];
    break;
  }
  return shape;
}

// A ray or infinite line meets the segment.
bool lineMeetsSegment(const PrimitiveShape& shape, const QPointF& q1, const QPointF& q2)
{
  const QPointF d = shape.direction;
  const QPointF e = q2 - q1;
  const double den = cross(d, e);
  const QPointF w = q1 - shape.base;
  if (den == 0) {
    // Parallel: only when on the line, and for a ray ahead of its start.
    if (cross(d, w) != 0)
      return false;
    if (shape.bothWays)
      return true;
    // One end of the segment ahead of the start is enough, as the ray then runs over at least that
    // end.
    return dot(w, d) >= 0 || dot(q2 - shape.base, d) >= 0;
  }
  // Solves base + d * t = q1 + e * s by crossing both sides with e and with d. For base (0,0), d
  // (1,0) and the segment (3,-1) to (3,1), den is 2, t is 3 and s is 0.5.
  const double t = cross(w, e) / den;   // along the line
  const double s = cross(w, d) / den;   // along the segment
  const double eps = 1e-12;
  return s >= -eps && s <= 1 + eps && (shape.bothWays || t >= -eps);
}

bool shapeInside(const PrimitiveShape& shape, const CJxSelectionGeometry::Region& region,
                 const std::vector<std::pair<QPointF, QPointF>>& edges)
{
  if (shape.line)
    return false;
  for (const QPointF& v : shape.vertices)
    if (!inArea(region, v))
      return false;
  // Vertices inside aren't enough: in a concave polygon a segment can leave and come back between
  // its two ends.
  for (const auto& s : shape.segments)
    for (const auto& e : edges)
      if (segmentsCross(s.first, s.second, e.first, e.second))
        return false;
  if (shape.hasArc)
    for (const auto& e : edges)
      if (arcMeetsLine(shape.arc, e.first, e.second, kSegment, true))
        return false;
  return true;
}

bool shapeMeets(const PrimitiveShape& shape, const CJxSelectionGeometry::Region& region,
               const std::vector<std::pair<QPointF, QPointF>>& edges)
{
  const bool area = region.kind != CJxSelectionGeometry::kFence;
  if (area)
    for (const QPointF& v : shape.vertices)
      if (inArea(region, v))
        return true;
  if (shape.line) {
    if (area && !shape.bothWays && inArea(region, shape.base))
      return true;
    for (const auto& e : edges)
      if (lineMeetsSegment(shape, e.first, e.second))
        return true;
    return false;
  }
  for (const auto& s : shape.segments)
    for (const auto& e : edges)
      if (segmentsMeet(s.first, s.second, e.first, e.second))
        return true;
  if (shape.hasArc)
    for (const auto& e : edges)
      if (arcMeetsLine(shape.arc, e.first, e.second, kSegment, false))
        return true;
  // A region lying wholly within a filled shape meets none of its outline, so the region's own
  // points are tried against the area.
  if (!shape.area.empty())
    for (const QPointF& p : region.points)
      if (inPolygon(shape.area, p))
        return true;
  // A point meets a fence it lies on.
  if (!area && shape.segments.empty() && !shape.hasArc)
    for (const QPointF& v : shape.vertices)
      for (const auto& e : edges)
        if (segmentDistance(e.first, e.second, v) == 0)
          return true;
  return false;
}

} // namespace

// The corners may come in any order. The points go round the rectangle, which edgesOf needs to
// join neighbours into its four sides.
CJxSelectionGeometry::Region CJxSelectionGeometry::Rectangle(const QPointF& c1, const QPointF& c2)
{
  Region r;
  r.kind = kRectangle;
  const double x0 = std::min(c1.x(), c2.x()), x1 = std::max(c1.x(), c2.x());
  const double y0 = std::min(c1.y(), c2.y()), y1 = std::max(c1.y(), c2.y());
  r.points = {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
  r.box.minX = x0;
  r.box.maxX = x1;
  r.box.minY = y0;
  r.box.maxY = y1;
  return r;
}

namespace {
CJxSelectionGeometry::Region pointsRegion(CJxSelectionGeometry::Kind kind, const std::vector<QPointF>& points)
{
  CJxSelectionGeometry::Region r;
  r.kind = kind;
  r.points = points;
  for (const QPointF& p : points)
    r.box.Add(p.x(), p.y());
  return r;
}
}

CJxSelectionGeometry::Region CJxSelectionGeometry::Polygon(const std::vector<QPointF>& points)
{
  std::vector<QPointF> p = points;
  // A last point that repeats the first closes nothing more.
  if (p.size() > 3 && p.front() == p.back())
    p.pop_back();
  return pointsRegion(kPolygon, p);
}

CJxSelectionGeometry::Region CJxSelectionGeometry::Fence(const std::vector<QPointF>& points)
{
  return pointsRegion(kFence, points);
}

bool CJxSelectionGeometry::Inside(const CJxEntityGraphics& g, const Region& region)
{
  // The region's box holds the whole region, so graphics whose box sticks out of it can't be
  // inside.
  if (g.IsEmpty() || g.unbounded || region.kind == kFence || !region.box.IsValid() || !region.box.Contains(g.box))
    return false;
  // The box of the graphics is tight: inside the window is inside its box.
  if (region.kind == kRectangle)
    return true;
  if (region.points.size() < 3)
    return false;
  std::vector<std::pair<QPointF, QPointF>> edges;
  edgesOf(region, edges);
  for (const CJxGraphicsPrimitive& p : g.primitives)
    if (!shapeInside(shapeOf(g, p), region, edges))
      return false;
  return true;
}

bool CJxSelectionGeometry::Meets(const CJxEntityGraphics& g, const Region& region)
{
  if (g.IsEmpty() || !region.box.IsValid())
    return false;
  // Unbounded graphics skip both box tests, since a ray or infinite line reaches past any box.
  if (!g.unbounded && !region.box.Meets(g.box))
    return false;
  if (region.kind == kRectangle && !g.unbounded && region.box.Contains(g.box))
    return true;
  // Without this, a polygon of one or two points within a filled shape would pass the area test in
  // shapeMeets.
  if (region.kind == kPolygon && region.points.size() < 3)
    return false;
  std::vector<std::pair<QPointF, QPointF>> edges;
  edgesOf(region, edges);
  for (const CJxGraphicsPrimitive& p : g.primitives)
    if (shapeMeets(shapeOf(g, p), region, edges))
      return true;
  return false;
}

double CJxSelectionGeometry::Distance(const CJxEntityGraphics& g, const QPointF& point)
{
  // Graphics without primitives leave this at infinity, which is beyond any finite aperture.
  double best = std::numeric_limits<double>::infinity();
  for (const CJxGraphicsPrimitive& p : g.primitives) {
    const PrimitiveShape shape = shapeOf(g, p);
    if (!shape.area.empty() && inPolygon(shape.area, point))
      return 0;
    for (const QPointF& v : shape.vertices)
      best = std::min(best, std::hypot(v.x() - point.x(), v.y() - point.y()));
    for (const auto& s : shape.segments)
      best = std::min(best, segmentDistance(s.first, s.second, point));
    if (shape.hasArc)
      best = std::min(best, arcDistance(shape.arc, point));
    if (shape.line) {
      const QPointF d = shape.direction;
      const double dd = dot(d, d);
      // The foot of the perpendicular along the line; for a ray, a foot behind the start is moved
      // to the start.
      double t = dot(point - shape.base, d) / dd;
      if (!shape.bothWays)
        t = std::max(0.0, t);
      const QPointF q = shape.base + d * t;
      best = std::min(best, std::hypot(q.x() - point.x(), q.y() - point.y()));
    }
  }
  return best;
}
