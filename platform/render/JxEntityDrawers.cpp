/*
 * Turns basic entities, from lines and polylines to texts, solids and block references, into calls
 * on a graphics builder. Each drawing function casts the entity to the class it is registered for,
 * works out world geometry and hands over polylines, polygons, conics, points, rays or texts.
 * Polylines with bulges or widths go through drawPath, splines through sampleNurbs or interpolate,
 * single-line texts and attributes through drawTextOf. A block reference gives its block's
 * entities back to the builder, each with a placing matrix, between EnterBlock and LeaveBlock.
 * Nothing is kept here between calls: fonts, fill mode, nesting and remaining room are asked of
 * the builder.
 */
#include "JxEntityDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include "CJxTextFonts.h"
#include "CJxTextLayout.h"
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbXline.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// How far a flattened spline may lie from the curve, in drawing units.
const double kSplineTolerance = 0.001;
const double kTwoPi = 2 * kPi;

// --- small geometry

OdGeMatrix3d translation(const OdGeVector3d& v)
{
  // Relies on a new matrix being the identity, as the other small matrix helpers do. Points are
  // columns, so the move sits in the fourth column.
  OdGeMatrix3d m;
  m.entry[0][3] = v.x;
  m.entry[1][3] = v.y;
  m.entry[2][3] = v.z;
  return m;
}

// Counter-clockwise for a positive angle: a quarter turn takes (1, 0) to (0, 1).
OdGeMatrix3d rotationZ(double angle)
{
  OdGeMatrix3d m;
  const double c = std::cos(angle), s = std::sin(angle);
  m.entry[0][0] = c;
  m.entry[0][1] = -s;
  m.entry[1][0] = s;
  m.entry[1][1] = c;
  return m;
}

// A negative factor mirrors along its axis; mirrored texts depend on this.
OdGeMatrix3d scaling(double sx, double sy, double sz = 1)
{
  OdGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

// x' = x + y tan(angle): the slant of obliqued text.
OdGeMatrix3d slant(double angle)
{
  // At 45 degrees the tangent is 1, so a point 2 above the baseline moves 2 to the right while the
  // baseline itself stays.
  OdGeMatrix3d m;
  m.entry[0][1] = std::tan(angle);
  return m;
}

OdGeVector3d asVector(const OdGePoint3d& p) { return OdGeVector3d(p.x, p.y, p.z); }

// The plane of a normal: its axes in world coordinates.
void planeAxes(const OdGeVector3d& normal, OdGeVector3d& x, OdGeVector3d& y)
{
  // The axes are the columns of the matrix, so each is read down the rows.
  const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(normal);
  x = OdGeVector3d(m.entry[0][0], m.entry[1][0], m.entry[2][0]);
  y = OdGeVector3d(m.entry[0][1], m.entry[1][1], m.entry[2][1]);
}

OdGePoint3d planeToWorld(const OdGePoint3d& p, const OdGeVector3d& normal)
{
  // A normal straight up, of whatever length, needs no change of axes, so the point goes back as
  // it came.
  if (normal.x == 0 && normal.y == 0 && normal.z > 0)
    return p;
  return OdGeMatrix3d::planeToWorld(normal) * p;
}

// The end of an arc's sweep after its start, counter-clockwise.
double endAfter(double start, double end)
{
  // Runs on equality too, so equal angles give a whole turn. From 6.0 to 0.5 the end becomes about
  // 6.78.
  while (end <= start)
    end += kTwoPi;
  // An end several turns ahead comes back, which leaves the result above the start by one turn at
  // most.
  while (end - start > kTwoPi)
    end -= kTwoPi;
  return end;
}

// --- paths of straight and bulged segments with widths

struct PathVertex {
  OdGePoint3d point;   // in the plane of the path's normal, z the elevation
  // The bulge and the widths belong to the segment that leaves this vertex; on the last vertex of
  // an open path they have no effect.
  double bulge = 0;
  // Full widths, halved in wideSegment. A segment with neither above zero is drawn thin.
  double startWidth = 0, endWidth = 0;
};

// The circle behind a bulged segment, angles in radians. The sweep is signed: positive runs
// counter-clockwise from t0, negative clockwise.
struct ArcOfBulge {
  OdGePoint3d center;
  double radius = 0, t0 = 0, sweep = 0;
};

// Returns false, with arc untouched, for a zero-length or practically straight segment; the
// callers then treat it as straight.
bool arcOfBulge(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, ArcOfBulge& arc)
{
  const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  if (chord <= 0 || std::fabs(bulge) < 1e-12)
    return false;
  // The bulge is the tangent of a quarter of the sweep. The distance d is signed, left of the
  // chord when positive, so clockwise arcs and arcs over half a turn need no cases of their own.
  // From (0, 0) to (2, 0) with bulge 0.4142 the sweep is a quarter turn, d is 1, the centre (1, 1)
  // and the radius 1.414.
  const double theta = 4 * std::atan(bulge);
  const double d = chord / (2 * std::tan(theta / 2));
  arc.center = OdGePoint3d((a.x + b.x) / 2 - dy / chord * d, (a.y + b.y) / 2 + dx / chord * d, a.z);
  arc.radius = std::fabs(chord / (2 * std::sin(theta / 2)));
  arc.t0 = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
  arc.sweep = theta;
  return true;
}

// One segment of a wide path as a polygon in the path's plane, and the
// left and right corners at its two ends.
struct WideSegment {
  std::vector<OdGePoint3d> outline;
  OdGePoint3d startLeft, startRight, endLeft, endRight;
};

WideSegment wideSegment(const PathVertex& v, const OdGePoint3d& next)
{
  WideSegment s;
  const double w0 = v.startWidth / 2, w1 = v.endWidth / 2;
  ArcOfBulge arc;
  if (arcOfBulge(v.point, next, v.bulge, arc)) {
    // A step spans 5 degrees at most and there are at least 4: an arc of 92 degrees takes 19.
    const int steps = std::max(4, int(std::ceil(std::fabs(arc.sweep) / (kPi / 36))));
    std::vector<OdGePoint3d> outer, inner;
    // Left of the direction of travel is outside for a clockwise arc.
    const double side = arc.sweep > 0 ? -1 : 1;
    // Whichever way the arc turns, outer collects the left edge and inner the right one. A
    // counter-clockwise arc of radius 10 and width 2 has its left edge at 9 and its right edge at
    // 11. The half width runs evenly from w0 to w1 along the sweep.
    for (int i = 0; i <= steps; ++i) {
      const double f = double(i) / steps;
      const double t = arc.t0 + arc.sweep * f;
      const double w = w0 + (w1 - w0) * f;
      const double ro = arc.radius + side * w, ri = std::max(0.0, arc.radius - side * w);
      outer.emplace_back(arc.center.x + ro * std::cos(t), arc.center.y + ro * std::sin(t), arc.center.z);
      inner.emplace_back(arc.center.x + ri * std::cos(t), arc.center.y + ri * std::sin(t), arc.center.z);
    }
    s.startLeft = outer.front();
    s.endLeft = outer.back();
    s.startRight = inner.front();
    s.endRight = inner.back();
    s.outline = outer;
    // The right edge is added backwards, so the outline goes round once instead of crossing over
    // between the ends.
    s.outline.insert(s.outline.end(), inner.rbegin(), inner.rend());
    return s;
  }
  const double dx = next.x - v.point.x, dy = next.y - v.point.y, len = std::hypot(dx, dy);
  // The unit normal to the left of travel. A zero-length segment gets a zero normal, which avoids
  // the division and leaves an outline without area.
  const double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
  s.startLeft = OdGePoint3d(v.point.x + nx * w0, v.point.y + ny * w0, v.point.z);
  s.startRight = OdGePoint3d(v.point.x - nx * w0, v.point.y - ny * w0, v.point.z);
  s.endLeft = OdGePoint3d(next.x + nx * w1, next.y + ny * w1, next.z);
  s.endRight = OdGePoint3d(next.x - nx * w1, next.y - ny * w1, next.z);
  s.outline = {s.startLeft, s.endLeft, s.endRight, s.startRight};
  return s;
}

void drawPath(CJxGraphicsBuilder& b, const std::vector<PathVertex>& vertices, bool closed, const OdGeVector3d& normal)
{
  const size_t n = vertices.size();
  if (n == 0)
    return;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  OdGeVector3d ax, ay;
  planeAxes(normal, ax, ay);
  auto world = [&](const OdGePoint3d& p) { return toWorld * p; };
  // A closed path has one segment more, from the last vertex back to the first.
  const size_t segments = closed ? n : n - 1;
  bool wide = false;
  for (size_t i = 0; i < segments; ++i)
    if (vertices[i].startWidth > 0 || vertices[i].endWidth > 0)
      wide = true;
  // One vertex has no segment worth drawing, closed or not, so it goes out as a polyline of one
  // point.
  if (n == 1) {
    b.Polyline({world(vertices[0].point)}, false);
    return;
  }

  // Thin segments: runs of straight ones as one polyline, arcs whole.
  std::vector<OdGePoint3d> run;
  // Holds until a wide segment or an arc is met, and decides whether a closed path can go out as
  // one closed polyline.
  bool allStraight = true;
  // Sends the straight run gathered so far. It is called before each wide segment and arc, so that
  // the pieces leave in path order and no run bridges over them.
  auto flush = [&]() {
    if (run.size() >= 2)
      b.Polyline(run, false);
    run.clear();
  };
  // One slot for each segment. Thin segments keep an empty outline, by which the bevels further
  // down pass them over.
  std::vector<WideSegment> wideSegments(segments);
  for (size_t i = 0; i < segments; ++i) {
    const PathVertex& v = vertices[i];
    const OdGePoint3d& next = vertices[(i + 1) % n].point;
    if (wide && (v.startWidth > 0 || v.endWidth > 0)) {
      flush();
      wideSegments[i] = wideSegment(v, next);
      std::vector<OdGePoint3d> outline;
      for (const OdGePoint3d& p : wideSegments[i].outline)
        outline.push_back(world(p));
      if (b.FillMode())
        b.Polygon(outline);
      else
        b.Polyline(outline, true);
      allStraight = false;
      continue;
    }
    ArcOfBulge arc;
    if (arcOfBulge(v.point, next, v.bulge, arc)) {
      flush();
      // For a clockwise arc the end angle lies below the start angle, since the signed sweep is
      // added as it is.
      b.Conic(world(arc.center), ax * arc.radius, ay * arc.radius, arc.t0, arc.t0 + arc.sweep);
      allStraight = false;
      continue;
    }
    // Only a new run needs its start point; a later segment begins where the last one ended.
    if (run.empty())
      run.push_back(world(v.point));
    run.push_back(world(next));
  }
  // A closed square gathers 5 points from its 4 segments, the fifth being the first again. That
  // one is dropped because the closed polyline supplies the last side itself.
  if (allStraight && closed && run.size() == n + 1) {
    run.pop_back();
    b.Polyline(run, true);
    run.clear();
  }
  flush();

  // Bevels where two wide segments meet, so that corners are closed.
  if (!wide)
    return;
  // A closed path has a corner for every segment, the last one wrapping round to vertex 0; an open
  // path of 3 segments has corners only at vertices 1 and 2.
  for (size_t i = 0; i + 1 < segments + (closed ? 1 : 0); ++i) {
    const size_t j = (i + 1) % segments;
    if (wideSegments[i].outline.empty() || wideSegments[j].outline.empty())
      continue;
    const OdGePoint3d& corner = vertices[j].point;
    // A triangle on both sides of the corner: the gap opens on the outside of the turn, and
    // filling both saves finding out which side that is.
    const std::vector<OdGePoint3d> left = {world(corner), world(wideSegments[i].endLeft), world(wideSegments[j].startLeft)};
    const std::vector<OdGePoint3d> right = {world(corner), world(wideSegments[i].endRight), world(wideSegments[j].startRight)};
    if (b.FillMode()) {
      b.Polygon(left);
      b.Polygon(right);
    }
  }
}

// --- spline curves

// A point of a (rational) B-spline at the parameter, by de Boor's scheme.
OdGePoint3d deBoor(int degree, const std::vector<double>& knots, const std::vector<OdGePoint3d>& points,
                   const std::vector<double>& weights, double u)
{
  const int n = int(points.size());
  // Finds the knot span holding u, from knots[k] up to but not including knots[k + 1]. The search
  // stops at n - 1, so the very end of the curve is evaluated in the last span instead of running
  // past the points.
  int k = degree;
  while (k < n - 1 && u >= knots[size_t(k + 1)])
    ++k;
  // A point multiplied by its weight, with the weight beside it. Blending these and dividing once
  // at the end gives the rational curve; without weights every w is 1.
  struct H { double x, y, z, w; };
  std::vector<H> d(size_t(degree + 1));
  for (int j = 0; j <= degree; ++j) {
    const int i = k - degree + j;
    const double w = weights.empty() ? 1.0 : weights[size_t(i)];
    const OdGePoint3d& p = points[size_t(i)];
    d[size_t(j)] = H{p.x * w, p.y * w, p.z * w, w};
  }
  // Works in place, so j must run downwards: d[j - 1] still has to hold the value of the round
  // before. With degree 1, knots 0 0 1 1 and u = 0.25 the single round gives 0.75 of the first
  // point and 0.25 of the second.
  for (int r = 1; r <= degree; ++r)
    for (int j = degree; j >= r; --j) {
      const int i = k - degree + j;
      const double lo = knots[size_t(i)], hi = knots[size_t(i + degree - r + 1)];
      // Repeated knots make an interval of no length; taking 0 there avoids dividing by zero.
      const double a = hi > lo ? (u - lo) / (hi - lo) : 0;
      H& dj = d[size_t(j)];
      const H& dp = d[size_t(j - 1)];
      dj = H{(1 - a) * dp.x + a * dj.x, (1 - a) * dp.y + a * dj.y, (1 - a) * dp.z + a * dj.z, (1 - a) * dp.w + a * dj.w};
    }
  const H& r = d[size_t(degree)];
  const double w = r.w != 0 ? r.w : 1;
  return OdGePoint3d(r.x / w, r.y / w, r.z / w);
}

std::vector<OdGePoint3d> sampleNurbs(int degree, const std::vector<double>& knots, const std::vector<OdGePoint3d>& points,
                                     const std::vector<double>& weights)
{
  std::vector<OdGePoint3d> out;
  const int n = int(points.size());
  // These sizes are what deBoor indexes by without checking. Data that does not fit gives an empty
  // result, which drawSpline takes as the sign to try the fit points.
  if (degree < 1 || n <= degree || knots.size() != size_t(n + degree + 1) ||
      (!weights.empty() && weights.size() != size_t(n)))
    return out;
  // Fewer samples for each span as the points grow in number: 4 points give 64, 100 give 20 and
  // 1000 give 8.
  const int perSpan = std::max(8, std::min(64, 2000 / std::max(1, n)));
  // Each sample interval is halved while the curve at its middle lies
  // farther than the tolerance from the chord (a few levels at most).
  const double tolerance = kSplineTolerance;
  std::function<void(double, const OdGePoint3d&, double, const OdGePoint3d&, int)> refine =
      [&](double t0, const OdGePoint3d& p0, double t1, const OdGePoint3d& p1, int depth) {
        const double tm = (t0 + t1) / 2;
        const OdGePoint3d pm = deBoor(degree, knots, points, weights, tm);
        const OdGePoint3d chord((p0.x + p1.x) / 2, (p0.y + p1.y) / 2, (p0.z + p1.z) / 2);
        // The depth limit bounds the work at a cusp or for huge coordinates: one sample interval
        // ends as 256 pieces at most.
        if (depth < 8 && pm.distanceTo(chord) > tolerance) {
          refine(t0, p0, tm, pm, depth + 1);
          refine(tm, pm, t1, p1, depth + 1);
          return;
        }
        // Only the start of a piece is added, because its end is the start of the next; otherwise
        // each join would appear twice.
        out.push_back(p0);
      };
  // The curve is defined from knots[degree] to knots[n], so the outer knots are no spans of their
  // own. Spans of no length, from repeated knots, are skipped.
  for (int k = degree; k < n; ++k) {
    const double lo = knots[size_t(k)], hi = knots[size_t(k + 1)];
    if (!(hi > lo))
      continue;
    OdGePoint3d previous = deBoor(degree, knots, points, weights, lo);
    for (int s = 0; s < perSpan; ++s) {
      const double t1 = lo + (hi - lo) * (s + 1) / perSpan;
      const OdGePoint3d next = deBoor(degree, knots, points, weights, t1);
      refine(lo + (hi - lo) * s / perSpan, previous, t1, next, 0);
      previous = next;
    }
  }
  // The end point, which no piece has added.
  out.push_back(deBoor(degree, knots, points, weights, knots[size_t(n)]));
  return out;
}

// The clamped knots of a B-spline with uniform inner knots.
std::vector<double> clampedKnots(int n, int degree)
{
  std::vector<double> knots;
  // For 5 points of degree 3 the knots are 0 0 0 0 1 2 2 2 2, nine in all, the count sampleNurbs
  // asks for. The degree + 1 equal knots at both ends make the curve start and end on the outer
  // points. The caller must pass n greater than degree.
  for (int i = 0; i <= degree; ++i)
    knots.push_back(0);
  for (int i = 1; i < n - degree; ++i)
    knots.push_back(i);
  for (int i = 0; i <= degree; ++i)
    knots.push_back(std::max(1, n - degree));
  return knots;
}

// The cubic spline through the points, parametrised by chord length, with
// the end tangents when they are given (natural ends otherwise).
std::vector<OdGePoint3d> interpolate(const std::vector<OdGePoint3d>& fit, const OdGeVector3d* startTangent,
                                     const OdGeVector3d* endTangent)
{
  const size_t n = fit.size();
  // Two points or fewer are joined straight, and the tangents are then not looked at.
  if (n < 3)
    return fit;
  // The parameter of each point is the length of the chords before it: (0, 0), (3, 4) and (3, 10)
  // get 0, 5 and 11.
  std::vector<double> u(n, 0);
  for (size_t i = 1; i < n; ++i)
    u[i] = u[i - 1] + std::max(1e-12, fit[i].distanceTo(fit[i - 1]));
  // Second derivatives per coordinate (tridiagonal system).
  auto solve = [&](int axis) {
    auto c = [&](size_t i) { return axis == 0 ? fit[i].x : axis == 1 ? fit[i].y : fit[i].z; };
    std::vector<double> a(n), bdiag(n), cc(n), r(n), m(n);
    // Each inner row makes the slope continuous where two spans meet. In row i, a, bdiag and cc
    // multiply the second derivatives at the points i - 1, i and i + 1.
    for (size_t i = 1; i + 1 < n; ++i) {
      const double h0 = u[i] - u[i - 1], h1 = u[i + 1] - u[i];
      a[i] = h0;
      bdiag[i] = 2 * (h0 + h1);
      cc[i] = h1;
      r[i] = 6 * ((c(i + 1) - c(i)) / h1 - (c(i) - c(i - 1)) / h0);
    }
    const double h0 = u[1] - u[0], hn = u[n - 1] - u[n - 2];
    // A given tangent fixes the slope of the first span at its start. The parameter is a length,
    // so the tangent has to be of length 1, as drawSpline passes it.
    if (startTangent) {
      const double t = axis == 0 ? startTangent->x : axis == 1 ? startTangent->y : startTangent->z;
      bdiag[0] = 2 * h0;
      cc[0] = h0;
      r[0] = 6 * ((c(1) - c(0)) / h0 - t);
    } else {
      // A row that says the second derivative is zero, so the curve leaves this end without
      // bending.
      bdiag[0] = 1;
      cc[0] = 0;
      r[0] = 0;
    }
    if (endTangent) {
      const double t = axis == 0 ? endTangent->x : axis == 1 ? endTangent->y : endTangent->z;
      a[n - 1] = hn;
      bdiag[n - 1] = 2 * hn;
      r[n - 1] = 6 * (t - (c(n - 1) - c(n - 2)) / hn);
    } else {
      a[n - 1] = 0;
      bdiag[n - 1] = 1;
      r[n - 1] = 0;
    }
    // Elimination downwards, then substitution upwards from the last row. No rows need swapping,
    // since each diagonal entry outweighs its neighbours.
    for (size_t i = 1; i < n; ++i) {
      const double f = a[i] / bdiag[i - 1];
      bdiag[i] -= f * cc[i - 1];
      r[i] -= f * r[i - 1];
    }
    m[n - 1] = r[n - 1] / bdiag[n - 1];
    // The index is unsigned, so the test comes before the decrement: the body runs from n - 2 down
    // to 0 and then stops.
    for (size_t i = n - 1; i-- > 0;)
      m[i] = (r[i] - cc[i] * m[i + 1]) / bdiag[i];
    return m;
  };
  const std::vector<double> mx = solve(0), my = solve(1), mz = solve(2);
  std::vector<OdGePoint3d> out;
  const int steps = 16;
  // Every span gives its start and 15 points inside it, and the last fit point is added after the
  // loop: 4 fit points make 49.
  for (size_t i = 0; i + 1 < n; ++i) {
    const double h = u[i + 1] - u[i];
    for (int s = 0; s < steps; ++s) {
      const double t = h * s / steps;
      auto value = [&](double p0, double p1, double m0, double m1) {
        // The coefficients of the span's cubic in t, from its end values and second derivatives.
        // At t = 0 it gives p0 and at t = h it gives p1, so the curve passes through the fit
        // points.
        const double A = (m1 - m0) / (6 * h), B = m0 / 2, C = (p1 - p0) / h - h * (2 * m0 + m1) / 6;
        return p0 + t * (C + t * (B + t * A));
      };
      out.emplace_back(value(fit[i].x, fit[i + 1].x, mx[i], mx[i + 1]), value(fit[i].y, fit[i + 1].y, my[i], my[i + 1]),
                       value(fit[i].z, fit[i + 1].z, mz[i], mz[i + 1]));
    }
  }
  out.push_back(fit.back());
  return out;
}

OdGeVector3d unit(const OdGeVector3d& v)
{
  // A zero vector comes back unchanged, so callers can still test its length.
  const double l = v.length();
  return l > 0 ? v * (1 / l) : v;
}

// --- the drawing functions

void drawLine(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbLine& l = static_cast<const OdDbLine&>(e);
  b.Polyline({l.startPoint(), l.endPoint()}, false);
}

void drawCircle(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbCircle& c = static_cast<const OdDbCircle&>(e);
  OdGeVector3d x, y;
  // The two axes, scaled by the radius, are the conic's half axes. The centre goes through
  // planeToWorld as well, unlike an ellipse's, which is used as it stands.
  planeAxes(c.normal(), x, y);
  b.Conic(planeToWorld(c.center(), c.normal()), x * c.radius(), y * c.radius(), 0, kTwoPi);
}

void drawArc(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbArc& a = static_cast<const OdDbArc&>(e);
  OdGeVector3d x, y;
  planeAxes(a.normal(), x, y);
  // An arc from 350 to 10 degrees has to end at 370, or it would run back the long way.
  b.Conic(planeToWorld(a.center(), a.normal()), x * a.radius(), y * a.radius(), a.startAngle(),
          endAfter(a.startAngle(), a.endAngle()));
}

void drawEllipse(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbEllipse& el = static_cast<const OdDbEllipse&>(e);
  const double start = el.startParam();
  double end = el.endParam();
  // Parameters that are equal or a whole turn apart, within rounding, mean the full ellipse. Left
  // to endAfter, an end a hair past a whole turn would lose that turn and leave only a sliver.
  if (std::fabs(end - start) < 1e-12 || std::fabs(std::fabs(end - start) - kTwoPi) < 1e-12)
    end = start + kTwoPi;
  else
    end = endAfter(start, end);
  b.Conic(el.center(), el.majorAxis(), el.minorAxis(), start, end);
}

void drawLightPolyline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbPolyline& p = static_cast<const OdDbPolyline&>(e);
  std::vector<PathVertex> vertices(p.numVerts());
  const double constant = p.getConstantWidth();
  for (unsigned i = 0; i < p.numVerts(); ++i) {
    OdGePoint2d q;
    p.getPointAt(i, q);
    PathVertex& v = vertices[i];
    v.point = OdGePoint3d(q.x, q.y, p.elevation());
    v.bulge = p.getBulgeAt(i);
    p.getWidthsAt(i, v.startWidth, v.endWidth);
    // A negative width stands for none of its own and takes the constant width; zero is a real
    // width and stays.
    if (v.startWidth < 0)
      v.startWidth = constant;
    if (v.endWidth < 0)
      v.endWidth = constant;
  }
  drawPath(b, vertices, p.isClosed(), p.normal());
}

// The vertices a spline-fit polyline is drawn through: its fit vertices
// (flag 8) when it has them, else a B-spline of its frame.
template <class Vertex>
bool splineFrame(const std::vector<OdSmartPtr<Vertex>>& all, int degree, std::vector<OdGePoint3d>& curve,
                 const std::function<OdGePoint3d(const Vertex&)>& position)
{
  // Flag 8 marks fit vertices and 16 frame vertices; a vertex with neither takes no part in the
  // curve.
  std::vector<OdGePoint3d> fit, frame;
  for (const auto& v : all) {
    if (v->vertexFlags() & 8)
      fit.push_back(position(*v));
    else if (v->vertexFlags() & 16)
      frame.push_back(position(*v));
  }
  if (!fit.empty()) {
    curve = fit;
    return true;
  }
  // A curve needs degree + 1 frame points, 3 for the quadratic and 4 for the cubic. With fewer,
  // curve is left untouched and the caller draws the plain vertices.
  if (int(frame.size()) > degree) {
    curve = sampleNurbs(degree, clampedKnots(int(frame.size()), degree), frame, {});
    return true;
  }
  return false;
}

void draw2dPolyline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDb2dPolyline& p = static_cast<const OdDb2dPolyline&>(e);
  std::vector<OdDb2dVertexPtr> all;
  for (OdDbObjectIteratorPtr it = p.vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity().get());
    if (!v.isNull())
      all.push_back(v);
  }
  const OdDb::Poly2dType type = p.polyType();
  if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
    std::vector<OdGePoint3d> curve;
    const std::function<OdGePoint3d(const OdDb2dVertex&)> at = [&](const OdDb2dVertex& v) {
      return OdGePoint3d(v.position().x, v.position().y, p.elevation());
    };
    // The curve is computed in the polyline's plane and then moved to the world point by point.
    // Bulges and widths play no part in it.
    if (splineFrame<OdDb2dVertex>(all, type == OdDb::k2dQuadSplinePoly ? 2 : 3, curve, at)) {
      for (OdGePoint3d& q : curve)
        q = planeToWorld(q, p.normal());
      b.Polyline(curve, p.isClosed());
      return;
    }
  }
  std::vector<PathVertex> vertices;
  // Widths are taken from the vertices for the whole polyline as soon as one of them has any. With
  // a default of 2 and a single vertex of width 1, the vertices of width 0 stay thin and do not
  // fall back to 2.
  bool ownWidths = false;
  for (const auto& v : all)
    if (!(v->vertexFlags() & 16) && (v->startWidth() > 0 || v->endWidth() > 0))
      ownWidths = true;
  for (const auto& v : all) {
    // Frame vertices only steer a curve and are not on the path.
    if (v->vertexFlags() & 16)
      continue;
    PathVertex pv;
    pv.point = OdGePoint3d(v->position().x, v->position().y, p.elevation());
    pv.bulge = v->bulge();
    pv.startWidth = ownWidths ? v->startWidth() : p.defaultStartWidth();
    pv.endWidth = ownWidths ? v->endWidth() : p.defaultEndWidth();
    vertices.push_back(pv);
  }
  drawPath(b, vertices, p.isClosed(), p.normal());
}

void draw3dPolyline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDb3dPolyline& p = static_cast<const OdDb3dPolyline&>(e);
  std::vector<OdDb3dPolylineVertexPtr> all;
  for (OdDbObjectIteratorPtr it = p.vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(it->entity().get());
    if (!v.isNull())
      all.push_back(v);
  }
  const OdDb::Poly3dType type = p.polyType();
  std::vector<OdGePoint3d> curve;
  if (type == OdDb::k3dQuadSplinePoly || type == OdDb::k3dCubicSplinePoly) {
    const std::function<OdGePoint3d(const OdDb3dPolylineVertex&)> at = [](const OdDb3dPolylineVertex& v) {
      return v.position();
    };
    if (splineFrame<OdDb3dPolylineVertex>(all, type == OdDb::k3dQuadSplinePoly ? 2 : 3, curve, at)) {
      b.Polyline(curve, p.isClosed());
      return;
    }
  }
  // curve is still empty here, because splineFrame writes to it only when it returns true. The
  // positions are used as world points, with no plane applied.
  for (const auto& v : all)
    if (!(v->vertexFlags() & 16))
      curve.push_back(v->position());
  b.Polyline(curve, p.isClosed());
}

void drawSpline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbSpline& s = static_cast<const OdDbSpline&>(e);
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  std::vector<OdGePoint3d> points;
  std::vector<double> knots, weights;
  double pointTol = 0, knotTol = 0;
  s.getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
  // Emptied weights make deBoor use 1 throughout, and they also pass the size check in
  // sampleNurbs.
  if (!rational)
    weights.clear();
  std::vector<OdGePoint3d> curve = sampleNurbs(degree, knots, points, weights);
  // Without usable control points and knots the curve is rebuilt through the fit points.
  if (curve.empty() && s.numFitPoints() >= 2) {
    std::vector<OdGePoint3d> fit;
    int fitDegree = 3;
    double fitTol = 0;
    bool tangents = false;
    OdGeVector3d t0, t1;
    s.getFitData(fit, fitDegree, fitTol, tangents, t0, t1);
    // A tangent of no length counts as not given, and that end becomes natural. The unit vectors
    // are named variables because interpolate takes their addresses.
    const bool hasStart = t0.length() > 0, hasEnd = t1.length() > 0;
    const OdGeVector3d u0 = unit(t0), u1 = unit(t1);
    curve = interpolate(fit, hasStart ? &u0 : nullptr, hasEnd ? &u1 : nullptr);
  }
  if (curve.size() >= 2)
    b.Polyline(curve, false);
}

void drawPoint(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  b.Point(static_cast<const OdDbPoint&>(e).position());
}

// A single-line text: its characters, font, height, width factor, slant,
// rotation, justification, mirroring and plane.
void drawTextOf(const OdDbText& t, const QString& shown, CJxGraphicsBuilder& b)
{
  // Decoded before it is measured, so that the advance is that of the characters drawn.
  const QString text = CJxTextLayout::DecodeText(shown);
  double height = t.height();
  if (text.isEmpty() || !(height > 0))
    return;
  const int font = b.FontOfStyle(t.textStyle());
  double widthFactor = t.widthFactor() > 0 ? t.widthFactor() : 1.0;
  double rotation = t.rotation();
  // The advance leaves out the width factor, which enters later through the scaling matrix.
  const double advance = b.Fonts().Advance(font, text, height);
  const OdGePoint3d position = t.position(), alignment = t.alignmentPoint();
  // Justified text hangs from its alignment point; only the default alignment starts at the
  // position.
  OdGePoint3d reference = t.isDefaultAlignment() ? position : alignment;
  double dx = 0, dy = 0;
  const OdDb::TextHorzMode horizontal = t.horizontalMode();
  const CJxTextFonts::Font& f = b.Fonts().GetFont(font);
  if (horizontal == OdDb::kTextAlign || horizontal == OdDb::kTextFit) {
    const double along = std::hypot(alignment.x - position.x, alignment.y - position.y);
    reference = position;
    // The text runs from the position towards the alignment point. If the two coincide there is no
    // direction, and the text keeps its own rotation and size.
    if (along > 0 && advance > 0) {
      rotation = std::atan2(alignment.y - position.y, alignment.x - position.x);
      if (horizontal == OdDb::kTextAlign) {
        // Aligned text fills the distance by its height: an advance of 8 at height 2, stretched
        // over 12 with width factor 1, gives height 3.
        height *= along / (advance * widthFactor);
      } else {
        // Fitted text keeps its height and changes its width instead: the same 8 over 12 gives a
        // factor of 1.5.
        widthFactor = along / advance;
      }
    }
  } else if (horizontal == OdDb::kTextMid) {
    // Centred both ways on the alignment point, whatever the vertical mode says.
    dx = -advance / 2;
    dy = -height / 2;
  } else {
    if (horizontal == OdDb::kTextCenter)
      dx = -advance / 2;
    else if (horizontal == OdDb::kTextRight)
      dx = -advance;
    // The text's origin is on its baseline, so the default case needs no shift.
    switch (t.verticalMode()) {
    case OdDb::kTextBottom: dy = f.descentRatio * height; break;
    case OdDb::kTextVertMid: dy = -height / 2; break;
    case OdDb::kTextTop: dy = -height; break;
    default: break;
    }
  }
  if (horizontal == OdDb::kTextAlign)
    dx = 0;
  const double mirrorX = t.isMirroredInX() ? -1 : 1, mirrorY = t.isMirroredInY() ? -1 : 1;
  // Read from the right: the justifying shift comes first, then width and mirroring, slant,
  // rotation, the move to the reference point and the plane. Since the shift is made before the
  // scaling, it is stretched with the text, so centred text stays centred at every width factor
  // and mirroring turns about the reference point.
  const OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(t.normal()) * translation(asVector(reference)) *
                             rotationZ(rotation) * slant(t.oblique()) * scaling(widthFactor * mirrorX, mirrorY) *
                             translation(OdGeVector3d(dx, dy, 0));
  b.Text(text, font, height, place);
}

void drawText(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbText& t = static_cast<const OdDbText&>(e);
  drawTextOf(t, QString::fromStdWString(t.textString().c_str()), b);
}

void drawAttribute(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbAttribute& a = static_cast<const OdDbAttribute&>(e);
  if (!a.isInvisible())
    drawTextOf(a, QString::fromStdWString(a.textString().c_str()), b);
}

// In a block only a constant definition shows (its text); on its own a
// definition shows its tag.
void drawAttributeDefinition(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbAttributeDefinition& d = static_cast<const OdDbAttributeDefinition&>(e);
  // Inside a block the other definitions give way to the attributes of each reference, which
  // drawBlockReference draws.
  if (!b.IsNested())
    drawTextOf(d, QString::fromStdWString(d.tag().c_str()), b);
  else if (d.isConstant() && !d.isInvisible())
    drawTextOf(d, QString::fromStdWString(d.textString().c_str()), b);
}

void drawNote(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbMText& m = static_cast<const OdDbMText&>(e);
  const double height = m.textHeight();
  if (!(height > 0))
    return;
  const int font = b.FontOfStyle(m.textStyle());
  CJxTextFonts& fonts = b.Fonts();
  auto measure = [&](const QString& s) { return fonts.Advance(font, s, height); };
  QStringList lines;
  for (const QString& paragraph : CJxTextLayout::NoteParagraphs(QString::fromStdWString(m.contents().c_str())))
    lines += CJxTextLayout::BreakLines(paragraph, m.width(), measure);
  // Blank lines at the end would count in the block's height and push middle and bottom attached
  // notes upwards.
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
    lines.removeLast();
  if (lines.isEmpty())
    return;
  const OdGeVector3d normal = unit(m.normal().length() > 0 ? m.normal() : OdGeVector3d(0, 0, 1));
  OdGeVector3d x = m.direction();
  // The direction within the plane of the note.
  x = x - normal * (x.x * normal.x + x.y * normal.y + x.z * normal.z);
  // A direction along the normal leaves nothing in the plane, so the plane's own x axis is used.
  if (x.length() < 1e-12) {
    OdGeVector3d ay;
    planeAxes(normal, x, ay);
  }
  x = unit(x);
  const OdGeVector3d y = OdGeMatrix3d::cross(normal, x);
  OdGeMatrix3d frame;
  frame.setCoordSystem(m.location(), x, y, normal);

  const int attachment = int(m.attachment());
  // Attachments 1 to 9 go left to right, then down: 5 gives column 1 and row 1, the middle of the
  // note.
  const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  const double pitch = height * 5.0 / 3.0 * (m.lineSpacingFactor() > 0 ? m.lineSpacingFactor() : 1.0);
  // From the top of the first line to the last baseline. Three lines of height 3 have a pitch of 5
  // and a block of 13, so the first baseline is at -3 for top, 3.5 for middle and 10 for bottom
  // attachment, the last putting the third baseline at 0.
  const double block = height + pitch * (lines.size() - 1);
  double firstBase = -height;
  if (row == 1)
    firstBase = block / 2 - height;
  else if (row == 2)
    firstBase = block - height;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    // An empty line draws nothing but still takes up its pitch, since the baseline follows from i.
    if (line.isEmpty())
      continue;
    const double width = measure(line);
    // Each line is justified by its own width, not by that of the widest one.
    const double dx = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
    b.Text(line, font, height, frame * translation(OdGeVector3d(dx, firstBase - i * pitch, 0)));
  }
}

void drawSolid(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbSolid& s = static_cast<const OdDbSolid&>(e);
  OdGePoint3d p[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    s.getPointAt(i, p[i]);
  // A solid's points run in a zigzag, so the last two change places: (0, 0), (1, 0), (0, 1), (1,
  // 1) becomes a square and not a bow tie.
  std::vector<OdGePoint3d> outline = {p[0], p[1], p[3], p[2]};
  // Equal third and fourth points mean a triangle, and the repeated corner is dropped.
  if (p[2] == p[3])
    outline.pop_back();
  for (OdGePoint3d& q : outline)
    q = planeToWorld(q, s.normal());
  if (b.FillMode())
    b.Polygon(outline);
  else
    b.Polyline(outline, true);
}

void drawFace(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbFace& f = static_cast<const OdDbFace&>(e);
  OdGePoint3d p[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    f.getVertexAt(i, p[i]);
  // Unlike a solid's, these corners already go round in order and are drawn without a change of
  // plane.
  const int corners = p[2] == p[3] ? 3 : 4;
  bool allVisible = true;
  for (int i = 0; i < corners; ++i)
    allVisible = allVisible && f.isEdgeVisibleAt(OdUInt16(i));
  if (allVisible) {
    b.Polyline(std::vector<OdGePoint3d>(p, p + corners), true);
    return;
  }
  for (int i = 0; i < corners; ++i)
    if (f.isEdgeVisibleAt(OdUInt16(i)))
      b.Polyline({p[i], p[(i + 1) % corners]}, false);
}

// A placing the picture has no room for: the outline of its box.
void drawPlacedBox(const OdDbBlockReference& r, CJxGraphicsBuilder& b)
{
  OdGeExtents3d box;
  if (r.getGeomExtents(box) != eOk || !box.isValidExtents())
    return;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  // The box's rectangle at its lowest z, along the world axes.
  b.Polyline({lo, OdGePoint3d(hi.x, lo.y, lo.z), OdGePoint3d(hi.x, hi.y, lo.z), OdGePoint3d(lo.x, hi.y, lo.z)}, true);
}

void drawBlockReference(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbBlockReference& r = static_cast<const OdDbBlockReference&>(e);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(r.blockTableRecord().openObject().get());
  // Room is asked for before the block is entered, so this branch has no LeaveBlock to make.
  if (!block.isNull() && !b.HasRoomForNested()) {
    drawPlacedBox(r, b);
  } else if (!block.isNull() && b.EnterBlock(r.blockTableRecord())) {
    // Listed once, because every column and row draws the same entities again.
    std::vector<OdDbEntityPtr> entities;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (!entity.isNull())
        entities.push_back(entity);
    }
    const OdGeScale3d scale = r.scaleFactors();
    const OdGeMatrix3d placing = translation(asVector(planeToWorld(r.position(), r.normal()))) *
                                 OdGeMatrix3d::planeToWorld(r.normal()) * rotationZ(r.rotation());
    // Read from the right: the block's origin goes to zero first and only then is the scale
    // applied, so scaling turns about the origin.
    const OdGeMatrix3d local = scaling(scale.sx, scale.sy, scale.sz) * translation(OdGeVector3d() - asVector(block->origin()));
    // Counts of zero become 1, so a plain reference is drawn once.
    const int columns = std::max<int>(1, r.columnCount()), rows = std::max<int>(1, r.rowCount());
    // Drawn until the picture has no more room: the rest of the placing is
    // then marked by its box.
    bool cut = false;
    for (int c = 0; c < columns && !cut; ++c)
      for (int w = 0; w < rows && !cut; ++w) {
        // The grid step lies between the two matrices: it turns with the reference but is not
        // scaled. With origin 1, scale 2 and column spacing 10, a point at x = 3 lands at 14 in
        // the second column, before rotation and position.
        const OdGeMatrix3d m = placing * translation(OdGeVector3d(c * r.columnSpacing(), w * r.rowSpacing(), 0)) * local;
        for (const OdDbEntityPtr& entity : entities) {
          if (!b.HasRoomForNested()) {
            cut = true;
            break;
          }
          b.DrawNested(*entity, m);
        }
      }
    // Matches the EnterBlock that returned true. The loops end by a flag and not by a return, so
    // that this line is reached.
    b.LeaveBlock();
    if (cut)
      drawPlacedBox(r, b);
  }
  // Attributes are drawn even if the block could not be opened or entered, and with the identity,
  // not the block's placing.
  for (OdDbObjectIteratorPtr it = r.attributeIterator(); !it->done(); it->step()) {
    OdDbEntityPtr attribute = it->entity();
    if (!attribute.isNull())
      b.DrawNested(*attribute, OdGeMatrix3d());
  }
}

void drawRay(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbRay& r = static_cast<const OdDbRay&>(e);
  b.Ray(r.basePoint(), r.unitDir(), false);
}

void drawXline(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbXline& x = static_cast<const OdDbXline&>(e);
  // The flag sets a construction line, endless both ways, apart from a ray.
  b.Ray(x.basePoint(), x.unitDir(), true);
}

} // namespace

void JxRegisterStandardDrawers(CJxEntityDrawTable& table)
{
  // Each function casts without a check, so it must be paired here with the class it casts to.
  table.Register(OdDbLine::desc(), drawLine);
  table.Register(OdDbCircle::desc(), drawCircle);
  table.Register(OdDbArc::desc(), drawArc);
  table.Register(OdDbEllipse::desc(), drawEllipse);
  table.Register(OdDbPolyline::desc(), drawLightPolyline);
  table.Register(OdDb2dPolyline::desc(), draw2dPolyline);
  table.Register(OdDb3dPolyline::desc(), draw3dPolyline);
  table.Register(OdDbSpline::desc(), drawSpline);
  table.Register(OdDbPoint::desc(), drawPoint);
  table.Register(OdDbText::desc(), drawText);
  table.Register(OdDbAttribute::desc(), drawAttribute);
  table.Register(OdDbAttributeDefinition::desc(), drawAttributeDefinition);
  table.Register(OdDbMText::desc(), drawNote);
  table.Register(OdDbSolid::desc(), drawSolid);
  table.Register(OdDbFace::desc(), drawFace);
  table.Register(OdDbBlockReference::desc(), drawBlockReference);
  table.Register(OdDbRay::desc(), drawRay);
  table.Register(OdDbXline::desc(), drawXline);
  // Hatches and regions come along with this call; the annotation and dimension drawers have
  // registering functions of their own, which are not called here.
  JxRegisterAreaDrawers(table);
}
