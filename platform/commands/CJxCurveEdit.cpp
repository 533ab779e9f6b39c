/*
 * Trims, extends, fillets, chamfers, stretches and picks curves in the XY plane. PiecesOf turns a
 * line, arc, circle or polyline into pieces, straight or circular, each with a parameter from 0 to
 * 1, and the geometry helpers work on those. Along a whole entity a position is the piece's index
 * plus the parameter within it. The operations then write the result back into the entity they
 * were given, and new entities are handed over in the outcome's created list without being added
 * to a database. A refused edit returns a message instead of setting done.
 */
#include "CJxCurveEdit.h"
#include <OdDbArc.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdGeMatrix3d.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace JxCurveEdit {

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
// Used for lengths and for piece parameters alike, so changing it shifts both kinds of test.
const double kTol = 1e-9;

Vec2 xy(OdGePoint3d const& p) { return Vec2(p.x, p.y); }
double angleOf(Vec2 const& v) { return std::atan2(v.y, v.x); }
// Brings an angle into one turn from 0 up. The fmod result keeps the sign of its input, hence the
// added turn: -90 degrees becomes 270.
double wrap(double a)
{
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
Vec2 polar(Vec2 const& c, double r, double a) { return Vec2(c.x + r * std::cos(a), c.y + r * std::sin(a)); }
Vec2 unit(Vec2 const& v)
{
  const double l = v.length();
  return l > 0 ? v * (1 / l) : Vec2();
}

// The normal must point along +Z. With a reversed normal, angles and bulges would run the other
// way in the XY plane, so such entities are refused.
bool planar(OdGeVector3d const& n) { return std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0; }

// A polyline segment as a piece.
Piece segment(Vec2 const& p, Vec2 const& q, double bulge)
{
  Piece s;
  // A bulge of nearly zero is a straight segment; the centre formula below would divide by a
  // tangent close to zero.
  if (std::fabs(bulge) < 1e-12) {
    s.a = p;
    s.b = q;
    return s;
  }
  // A bulge is the tangent of a quarter of the swept angle, positive when counterclockwise. The
  // centre lies on the chord's left normal n: from (0,0) to (2,0) with bulge 0.4142 the sweep is
  // 90 degrees, the offset 1, the centre (1,1) and the radius 1.414. The two points must differ,
  // since the chord length is a divisor.
  const double theta = 4 * std::atan(bulge);
  const Vec2 v = q - p;
  const double l = v.length();
  const Vec2 n(-v.y / l, v.x / l);
  s.arc = true;
  s.c = (p + q) * 0.5 + n * ((l / 2) / std::tan(theta / 2));
  s.r = (p - s.c).length();
  s.start = angleOf(p - s.c);
  s.sweep = theta;
  return s;
}

// The inverse of the sweep computed in segment: half a turn gives 1, no sweep gives 0.
double bulgeOf(double sweep) { return std::tan(sweep / 4); }

// Three parallel lists of equal length. Bulge and widths at index i belong to the segment that
// starts at vertex i, so every insertion has to be made in all three.
struct PolyData {
  std::vector<Vec2> points;
  std::vector<double> bulges;
  std::vector<std::pair<double, double>> widths;
};

PolyData readPoly(OdDbPolyline const* pl)
{
  PolyData d;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    OdGePoint3d p;
    pl->getPointAt(i, p);
    d.points.push_back(Vec2(p.x, p.y));
    d.bulges.push_back(pl->getBulgeAt(i));
    double s = 0, e = 0;
    pl->getWidthsAt(i, s, e);
    d.widths.push_back({s, e});
  }
  return d;
}

// Replaces all vertices. The closed flag is not touched, so a caller that opens a polyline has to
// clear it itself.
void writePoly(OdDbPolyline* pl, PolyData const& d)
{
  while (pl->numVerts() > 0)
    pl->removeVertexAt(pl->numVerts() - 1);
  for (size_t i = 0; i < d.points.size(); ++i)
    pl->addVertexAt(unsigned(i), OdGePoint2d(d.points[i].x, d.points[i].y), d.bulges[i], d.widths[i].first,
                    d.widths[i].second);
}

unsigned segmentCount(OdDbPolyline const* pl)
{
  const unsigned n = pl->numVerts();
  if (n < 2)
    return 0;
  // A closed polyline has one more segment, from the last vertex back to the first: four vertices
  // give four segments closed and three open.
  return pl->isClosed() ? n : n - 1;
}

// The entity's parameter range for trimming: a line and an arc run from
// 0 to 1, a circle is periodic over [0, 1), a polyline over its segments.
struct Target {
  // For a polyline, index i here is also segment i and vertex i of its data, because PiecesOf
  // refuses a polyline from which it had to leave out a segment.
  std::vector<Piece> pieces;
  bool periodic = false;
  double span() const { return double(pieces.size()); }
  Vec2 at(double u) const
  {
    size_t i = std::min(size_t(std::max(0.0, std::floor(u))), pieces.size() - 1);
    return pieces[i].at(u - double(i));
  }
  // The parameter nearest the point.
  double paramNear(Vec2 const& p) const
  {
    double best = 0, bestD = std::numeric_limits<double>::max();
    for (size_t i = 0; i < pieces.size(); ++i) {
      // The projection may fall beyond the piece, so it is clamped to it before the distance is
      // measured. Of two pieces equally near, the earlier wins: a point on the vertex between
      // pieces 0 and 1 gives 0 + 1 = 1.
      const double t = std::clamp(pieces[i].paramOf(Project(pieces[i], p)), 0.0, 1.0);
      const double d = (pieces[i].at(t) - p).length();
      if (d < bestD) {
        bestD = d;
        best = double(i) + t;
      }
    }
    return best;
  }
};

// The sub-polyline between parameters u < v of the data (an open one).
PolyData subPolyline(PolyData const& d, bool closed, double u, double v)
{
  // Emits a vertex at u, one at each whole parameter passed, and one at v. From 0.5 to 2.25 that
  // makes vertices at 0.5, 1, 2 and 2.25, the first and last segments being partial.
  PolyData out;
  const size_t n = d.points.size();
  auto pieceAt = [&](size_t i) { return segment(d.points[i], d.points[(i + 1) % n], d.bulges[i]); };
  auto add = [&](Vec2 const& p, double bulge, std::pair<double, double> w) {
    out.points.push_back(p);
    out.bulges.push_back(bulge);
    out.widths.push_back(w);
  };
  const size_t last = closed ? n : n - 1;
  size_t i = size_t(std::floor(u));
  if (i >= last)
    i = last - 1;
  double from = u - double(i);
  while (true) {
    const Piece p = pieceAt(i);
    const double end = std::min(1.0, v - double(i));
    // A part of an arc needs its own bulge, from its share of the sweep: half of a semicircle
    // (bulge 1) gets 0.4142.
    const double sweep = p.arc ? p.sweep * (end - from) : 0;
    add(p.at(from), bulgeOf(sweep), d.widths[i]);
    // When v falls on a vertex the run ends with the current segment, so v = 2 stops at the end of
    // segment 1 and adds no segment of zero length after it.
    if (v - double(i) <= 1.0 + kTol || i + 1 >= last) {
      // The closing vertex starts no segment, hence the bulge 0.
      add(p.at(end), 0, d.widths[(i + 1) % n]);
      break;
    }
    ++i;
    from = 0;
  }
  return out;
}

bool targetOf(OdDbEntity const* e, Target& t)
{
  if (!PiecesOf(e, t.pieces) || t.pieces.empty())
    return false;
  // On a periodic target the end meets the start, so Trim needs two cuts and Extend refuses it.
  t.periodic = OdDbCircle::cast(e).get() != nullptr;
  if (OdDbPolyline const* pl = OdDbPolyline::cast(e).get())
    t.periodic = pl->isClosed();
  return true;
}

// The cut parameters of the target against the edges (the target itself
// left out), sorted.
std::vector<double> cutsOf(OdDbEntity const* target, Target const& t, std::vector<OdDbEntity const*> const& edges)
{
  std::vector<double> cuts;
  for (OdDbEntity const* edge : edges) {
    if (!edge || edge == target)
      continue;
    std::vector<Piece> pieces;
    if (!PiecesOf(edge, pieces))
      continue;
    for (size_t i = 0; i < t.pieces.size(); ++i)
      for (Piece const& q : pieces) {
        std::vector<double> at;
        Intersections(t.pieces[i], q, false, at);
        // Adding the piece's index makes the parameter one of the whole target: 0.5 on piece 2 is
        // 2.5. A hit on a shared vertex can be reported by both neighbours, so the list may hold
        // near duplicates.
        for (double a : at)
          cuts.push_back(double(i) + std::clamp(a, 0.0, 1.0));
      }
  }
  // Trim depends on this ascending order when it looks for the cuts around the pick.
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

} // namespace

double Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Piece::at(double t) const
{
  // The parameter is not limited to 0..1: values outside run on along the same line or round the
  // same circle, which Fillet and Extend use.
  if (!arc)
    return a + (b - a) * t;
  return polar(c, r, start + sweep * t);
}

double Piece::paramOf(Vec2 const& p) const
{
  if (!arc) {
    const Vec2 d = b - a;
    const double l2 = d.dot(d);
    return l2 > 0 ? (p - a).dot(d) / l2 : 0;
  }
  // The turn is measured from the start in the direction of the sweep, so an arc's parameter is
  // not negative. On a quarter arc starting at 0 degrees, a point at 180 degrees gives 2, and one
  // at 350 degrees, just before the start, gives about 3.89. Callers must treat large values as
  // possibly close to the start.
  const double turn = sweep >= 0 ? wrap(angleOf(p - c) - start) : wrap(start - angleOf(p - c));
  return turn / std::fabs(sweep);
}

Vec2 Piece::tangent(double t) const
{
  if (!arc)
    return unit(b - a);
  const double ang = start + sweep * t;
  const Vec2 radial(std::cos(ang), std::sin(ang));
  return sweep >= 0 ? Vec2(-radial.y, radial.x) : Vec2(radial.y, -radial.x);
}

// The gateway from entities to pieces, and the test for what can be edited here. On false the list
// may already hold some pieces, so callers have to check the answer.
bool PiecesOf(OdDbEntity const* entity, std::vector<Piece>& pieces)
{
  pieces.clear();
  if (OdDbLine const* line = OdDbLine::cast(entity).get()) {
    Piece p;
    p.a = xy(line->startPoint());
    p.b = xy(line->endPoint());
    // Length is measured in plan, so a line parallel to Z counts as having none and is refused.
    if ((p.b - p.a).length() < kTol)
      return false;
    pieces.push_back(p);
    return true;
  }
  if (OdDbArc const* arc = OdDbArc::cast(entity).get()) {
    if (!planar(arc->normal()))
      return false;
    Piece p;
    p.arc = true;
    p.c = xy(arc->center());
    p.r = arc->radius();
    p.start = arc->startAngle();
    // The wrap handles arcs across angle 0: from 350 to 10 degrees is a sweep of 20. Equal angles
    // wrap to 0 and are taken as a full turn.
    p.sweep = wrap(arc->endAngle() - arc->startAngle());
    if (p.sweep < kTol)
      p.sweep = kTwoPi;
    pieces.push_back(p);
    return true;
  }
  if (OdDbCircle const* circle = OdDbCircle::cast(entity).get()) {
    if (!planar(circle->normal()))
      return false;
    Piece p;
    p.arc = true;
    p.c = xy(circle->center());
    p.r = circle->radius();
    p.start = 0;
    p.sweep = kTwoPi;
    pieces.push_back(p);
    return true;
  }
  if (OdDbPolyline const* pl = OdDbPolyline::cast(entity).get()) {
    if (!planar(pl->normal()))
      return false;
    const PolyData d = readPoly(pl);
    const unsigned count = segmentCount(pl);
    for (unsigned i = 0; i < count; ++i) {
      const Vec2& p = d.points[i];
      const Vec2& q = d.points[(i + 1) % d.points.size()];
      if ((q - p).length() < kTol)
        continue;
      pieces.push_back(segment(p, q, d.bulges[i]));
    }
    // One skipped segment makes the counts differ and the polyline is refused, since otherwise
    // piece indices would no longer match vertex indices.
    return !pieces.empty() && pieces.size() == count;
  }
  return false;
}

// Gives the parameters on p of the points shared with q. Points must lie within q; with unboundedP
// they may lie anywhere on p's line or circle. The candidates are found on the whole lines or
// circles first and filtered at the end.
void Intersections(Piece const& p, Piece const& q, bool unboundedP, std::vector<double>& params)
{
  params.clear();
  std::vector<Vec2> points;
  if (!p.arc && !q.arc) {
    const Vec2 d1 = p.b - p.a, d2 = q.b - q.a;
    const double den = d1.cross(d2);
    // Parallel lines give no point, even when they overlap.
    if (std::fabs(den) < 1e-14)
      return;
    const double t = (q.a - p.a).cross(d2) / den;
    points.push_back(p.a + d1 * t);
  } else if (p.arc != q.arc) {
    Piece const& line = p.arc ? q : p;
    Piece const& circle = p.arc ? p : q;
    const Vec2 d = line.b - line.a, f = line.a - circle.c;
    // Putting the line's point at t into the circle's equation gives A*t*t + B*t + C = 0; its
    // roots are the crossings.
    const double A = d.dot(d), B = 2 * f.dot(d), C = f.dot(f) - circle.r * circle.r;
    double disc = B * B - 4 * A * C;
    // A slightly negative discriminant is rounding on a tangent line and is raised to 0, which
    // then yields one point instead of two equal ones.
    if (disc < -1e-12 * A * circle.r * circle.r)
      return;
    disc = std::max(0.0, disc);
    for (double s : {-1.0, 1.0}) {
      points.push_back(line.a + d * ((-B + s * std::sqrt(disc)) / (2 * A)));
      if (disc == 0)
        break;
    }
  } else {
    const Vec2 d = q.c - p.c;
    const double dist = d.length();
    // No points when the circles share a centre, lie too far apart, or one lies inside the other.
    if (dist < kTol || dist > p.r + q.r + kTol || dist < std::fabs(p.r - q.r) - kTol)
      return;
    // The distance from p's centre to the common chord, measured along the line of centres; h is
    // half that chord. Radii 5 and 5 with centres 6 apart give a = 3 and h = 4.
    const double a = (p.r * p.r - q.r * q.r + dist * dist) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, p.r * p.r - a * a));
    const Vec2 m = p.c + d * (a / dist);
    const Vec2 n(-d.y / dist, d.x / dist);
    points.push_back(m + n * h);
    if (h > kTol)
      points.push_back(m - n * h);
  }
  for (Vec2 const& x : points) {
    // On an arc, a point a hair before the start comes out near a full turn rather than near 0.
    // The second part of the test turns what is left of the circle into a length and accepts less
    // than 1e-7.
    const double tq = q.paramOf(x);
    const double sweepQ = q.arc ? std::fabs(q.sweep) : 1;
    const bool onQ = q.arc ? (tq <= 1 + kTol || (kTwoPi / sweepQ - tq) * q.r * sweepQ < 1e-7)
                           : (tq >= -kTol && tq <= 1 + kTol);
    if (!onQ)
      continue;
    double tp = p.paramOf(x);
    // The same hair before p's start is set to 0 here, so callers do not see it as a point almost
    // a full turn on.
    if (p.arc && tp > 1 && (kTwoPi / std::fabs(p.sweep) - tp) * p.r * std::fabs(p.sweep) < 1e-7)
      tp = 0;
    if (!unboundedP && (tp < -kTol || tp > 1 + kTol))
      continue;
    params.push_back(tp);
  }
}

// The foot on the whole line or circle, not limited to the piece; callers clamp or test the
// parameter themselves. At an arc's centre all directions are equally near, so the start point
// stands in.
Vec2 Project(Piece const& p, Vec2 const& point)
{
  if (!p.arc) {
    const Vec2 d = p.b - p.a;
    return p.a + d * ((point - p.a).dot(d) / d.dot(d));
  }
  const Vec2 v = point - p.c;
  return v.length() < kTol ? p.at(0) : p.c + unit(v) * p.r;
}

double Distance(OdDbEntity const* entity, OdGePoint3d const& point)
{
  std::vector<Piece> pieces;
  // An entity without pieces is infinitely far as far as picking goes, so PickCurve passes it
  // over.
  if (!PiecesOf(entity, pieces))
    return std::numeric_limits<double>::max();
  double best = std::numeric_limits<double>::max();
  const Vec2 p = xy(point);
  for (Piece const& piece : pieces) {
    double t = piece.paramOf(Project(piece, p));
    if (piece.arc && t > 1) {
      // Past the end of an arc: the nearer of its two ends.
      const double toEnd = (piece.at(1) - p).length(), toStart = (piece.at(0) - p).length();
      best = std::min(best, std::min(toEnd, toStart));
      continue;
    }
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, (piece.at(t) - p).length());
  }
  return best;
}

OdDbObjectId PickCurve(OdDbDatabase* db, OdDbObjectId const& space, OdGePoint3d const& point, double aperture,
                       std::vector<OdDbObjectId> const& skip)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(space.openObject().get());
  if (record.isNull())
    return OdDbObjectId();
  OdDbObjectId best;
  double bestD = aperture;
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
    if (std::find(skip.begin(), skip.end(), it->objectId()) != skip.end())
      continue;
    OdDbEntityPtr e = it->entity();
    if (e.isNull())
      continue;
    const double d = Distance(e.get(), point);
    // Starting at the aperture makes it the limit, itself included. With equal distances the later
    // entity in the block wins, and with none in reach the default id is returned.
    if (d <= bestD) {
      bestD = d;
      best = it->objectId();
    }
  }
  return best;
}

// --- fillet and chamfer

namespace {

// A straight piece taken far beyond both its ends, as its whole line.
Piece widened(Piece p)
{
  if (!p.arc) {
    // Intersections keeps its second piece bounded, so a line that should count as endless there
    // is lengthened by a million times its own length at both ends. Arcs pass unchanged.
    const Vec2 d = p.b - p.a;
    p.a = p.a - d * 1e6;
    p.b = p.b + d * 1e6;
  }
  return p;
}

// A straight entity or segment: the piece of a line.
bool straightOf(OdDbEntity const* e, Piece& piece)
{
  OdDbLine const* line = OdDbLine::cast(e).get();
  if (!line)
    return false;
  std::vector<Piece> pieces;
  if (!PiecesOf(e, pieces))
    return false;
  piece = pieces[0];
  return true;
}

// Moves the line's end on the far side of the corner to the point: the end
// kept is the one farthest along the kept direction. False when the line
// does not reach past the point on that side.
bool cutLineAt(OdDbLine* line, Vec2 const& corner, Vec2 const& keep, Vec2 const& point)
{
  // Positions are signed distances from the corner along keep, which must have length 1. With ends
  // at 2 and 10 and the point at 3, the end at 10 stays and the other moves to 3; a point at 12 is
  // refused.
  const OdGePoint3d s = line->startPoint(), e = line->endPoint();
  const double ds = (xy(s) - corner).dot(keep), de = (xy(e) - corner).dot(keep);
  const double reach = (point - corner).dot(keep);
  // A point on the corner itself is accepted regardless of reach, which is what a radius or
  // distance of 0 asks for.
  if (std::max(ds, de) <= reach + kTol && (point - corner).length() > kTol)
    return false;
  if (ds >= de)
    line->setEndPoint(OdGePoint3d(point.x, point.y, e.z));
  else
    line->setStartPoint(OdGePoint3d(point.x, point.y, s.z));
  return true;
}

// The direction from the corner towards the part of the line that stays:
// the pick's side, or the far end when the pick is the corner.
Vec2 keptSide(Piece const& line, Vec2 const& corner, Vec2 const& pick)
{
  const Vec2 d = unit(line.b - line.a);
  // The pick is first dropped onto the line, so a click slightly beside it still tells the side by
  // its sign.
  const double along = (Project(line, pick) - corner).dot(d);
  if (std::fabs(along) > kTol)
    return along > 0 ? d : d * -1;
  return (line.a - corner).length() > (line.b - corner).length() ? unit(line.a - corner) : unit(line.b - corner);
}

OdDbArcPtr filletArc(OdDbEntity const* like, Vec2 const& c, double r, Vec2 const& t1, Vec2 const& t2, double z)
{
  // Arcs run counterclockwise from start to end. Tangent points at 90 and 0 degrees would give a
  // 270 degree arc, so they are swapped to run from 0 to 90.
  double a1 = angleOf(t1 - c), a2 = angleOf(t2 - c);
  // The short way round from one tangent point to the other.
  if (wrap(a2 - a1) > kPi)
    std::swap(a1, a2);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setPropertiesFrom(like);
  arc->setCenter(OdGePoint3d(c.x, c.y, z));
  arc->setRadius(r);
  arc->setStartAngle(wrap(a1));
  arc->setEndAngle(wrap(a2));
  return arc;
}

// Cuts a line, arc or circle at the tangent point, keeping the pick's
// side; a circle stays whole. False when the entity cannot reach it.
bool cutAt(OdDbEntity* e, Vec2 const& point, Vec2 const& pick)
{
  if (OdDbLine* line = OdDbLine::cast(e).get()) {
    Piece p;
    straightOf(e, p);
    const Vec2 d = unit(p.b - p.a);
    // The tangent point is passed as its own corner, so cutLineAt does not refuse it: the end away
    // from the pick moves there, shortening or lengthening the line.
    Vec2 keep = (Project(p, pick) - point).dot(d) >= 0 ? d : d * -1;
    return cutLineAt(line, point, keep, point);
  }
  if (OdDbArc* arc = OdDbArc::cast(e).get()) {
    std::vector<Piece> pieces;
    PiecesOf(e, pieces);
    Piece const& p = pieces[0];
    const double tp = p.paramOf(Project(p, pick));
    const double tt = p.paramOf(point);
    const double a = angleOf(point - p.c);
    // Which end stays: the one on the pick's side of the tangent point.
    const bool keepEnd = tp > tt || (tt > 1 && tt - 1 > (kTwoPi / p.sweep - tt));
    // A pick further along than the tangent point keeps the end. A tangent point off the arc
    // extends the nearer end: at 10 degrees before a quarter arc's start tt is 3.89, so 2.89 past
    // the end against 0.11 before the start, and the start moves.
    if (keepEnd)
      arc->setStartAngle(wrap(a));
    else
      arc->setEndAngle(wrap(a));
    // False when the cut leaves nothing of the arc; by then it is already changed, so the caller
    // restores it.
    return wrap(arc->endAngle() - arc->startAngle()) > kTol;
  }
  return OdDbCircle::cast(e).get() != nullptr;
}

// The offsets of a piece's path by the radius: its two parallel lines or
// its two concentric circles.
std::vector<Piece> offsets(Piece const& p, double r)
{
  std::vector<Piece> out;
  if (!p.arc) {
    const Vec2 d = unit(p.b - p.a), n(-d.y, d.x);
    for (double s : {-1.0, 1.0}) {
      Piece o = p;
      o.a = p.a + n * (s * r);
      o.b = p.b + n * (s * r);
      out.push_back(o);
    }
    return out;
  }
  // The centre of a fillet lies at the radius outside or inside the circle. An inner circle shrunk
  // to nothing is dropped.
  for (double rr : {p.r + r, std::fabs(p.r - r)}) {
    if (rr < kTol)
      continue;
    Piece o = p;
    o.r = rr;
    // Full circles, so that a centre beyond the arc's own ends is found as well.
    o.start = 0;
    o.sweep = kTwoPi;
    out.push_back(o);
  }
  return out;
}

// The polyline corner between segments k-1 and k (vertex k) cut or rounded
// at distances before and after it; false when a segment is too short or
// not straight.
bool cornerOf(PolyData const& d, bool closed, size_t k, Vec2& in, Vec2& out, Vec2& corner)
{
  const size_t n = d.points.size();
  // The ends of an open polyline are no corners.
  if (!closed && (k == 0 || k + 1 >= n))
    return false;
  const size_t prev = (k + n - 1) % n, next = (k + 1) % n;
  // The bulge at the previous vertex shapes the segment into the corner, the one at k the segment
  // out of it; both have to be straight.
  if (std::fabs(d.bulges[prev]) > 1e-12 || std::fabs(d.bulges[k]) > 1e-12)
    return false;
  corner = d.points[k];
  in = d.points[prev] - corner;
  out = d.points[next] - corner;
  // Both directions point away from the corner. A cross product near zero means the segments run
  // straight on or fold back, and there is nothing to round.
  return in.length() > kTol && out.length() > kTol && std::fabs(unit(in).cross(unit(out))) > 1e-9;
}

// Rounds (radius, no distances) or cuts the polyline's corner k; answers
// whether the corner fitted. The new vertices replace vertex k.
bool editCorner(PolyData& d, bool closed, size_t k, bool round, double radius, double da, double db)
{
  Vec2 in, out, corner;
  if (!cornerOf(d, closed, k, in, out, corner))
    return false;
  const Vec2 u1 = unit(in), u2 = unit(out);
  double d1 = da, d2 = db, bulge = 0;
  if (round) {
    // With theta the angle between the segments, the tangent points lie radius / tan(theta / 2)
    // from the corner and the arc turns by the rest of 180 degrees. A right angle with radius 2
    // gives distance 2, sweep 90 degrees and bulge 0.4142.
    const double theta = std::acos(std::clamp(u1.dot(u2), -1.0, 1.0));
    d1 = d2 = radius / std::tan(theta / 2);
    const double sweep = kPi - theta;
    // As u1 points backwards, a negative cross product is a left turn, which needs a
    // counterclockwise arc and so a positive bulge.
    bulge = bulgeOf(u1.cross(u2) < 0 ? sweep : -sweep);
  }
  // The lengths are those of the current data, so what a neighbouring corner has already taken off
  // is no longer available.
  if (d1 > in.length() + kTol || d2 > out.length() + kTol)
    return false;
  if (d1 < kTol && d2 < kTol)
    return true;
  const Vec2 t1 = corner + u1 * d1, t2 = corner + u2 * d2;
  // Vertex k becomes the first tangent point and carries the arc or cut to the inserted one, whose
  // bulge 0 starts the straight remainder.
  d.points[k] = t1;
  d.bulges[k] = bulge;
  d.points.insert(d.points.begin() + long(k) + 1, t2);
  d.bulges.insert(d.bulges.begin() + long(k) + 1, 0.0);
  d.widths.insert(d.widths.begin() + long(k) + 1, d.widths[k]);
  return true;
}

// Two segments of one polyline picked: the corner where they meet.
Outcome polylineCorner(OdDbPolyline* pl, OdGePoint3d const& p1, OdGePoint3d const& p2, bool round, double r,
                       double da, double db)
{
  Outcome o;
  Target t;
  if (!targetOf(pl, t)) {
    o.message = "The polyline cannot be edited.";
    return o;
  }
  // The far end has a parameter equal to the span, which would name a segment too many: 3 of 3
  // segments becomes index 2.
  const size_t s1 = size_t(std::min(std::floor(t.paramNear(xy(p1))), t.span() - 1));
  const size_t s2 = size_t(std::min(std::floor(t.paramNear(xy(p2))), t.span() - 1));
  const size_t n = pl->numVerts();
  size_t k = 0;
  // Segment s starts at vertex s, so segments 1 and 2 meet at vertex 2. On a closed polyline the
  // last segment and segment 0 meet at vertex 0.
  if ((s1 + 1) % n == s2 && (pl->isClosed() || s2 != 0))
    k = s2;
  else if ((s2 + 1) % n == s1 && (pl->isClosed() || s1 != 0))
    k = s1;
  else {
    o.message = "The segments picked do not meet.";
    return o;
  }
  PolyData d = readPoly(pl);
  // The first distance belongs to the segment picked first. When that is the one leaving the
  // corner, the two are swapped, because editCorner takes the arriving segment's distance first.
  if (!editCorner(d, pl->isClosed(), k, round, r, round ? 0 : (k == s2 ? da : db), round ? 0 : (k == s2 ? db : da))) {
    o.message = round ? "The radius is too large, or a segment is not straight." : "The distances are too large.";
    return o;
  }
  writePoly(pl, d);
  o.done = true;
  return o;
}

} // namespace

Outcome Fillet(OdDbEntity* first, OdGePoint3d const& p1, OdDbEntity* second, OdGePoint3d const& p2, double radius)
{
  Outcome o;
  OdDbPolyline* pl1 = OdDbPolyline::cast(first).get();
  OdDbPolyline* pl2 = OdDbPolyline::cast(second).get();
  if (pl1 || pl2) {
    // A polyline is accepted when both picks are on it; the entity pointers are compared, so the
    // caller must pass the same open object twice.
    if (first != second) {
      o.message = "A polyline is filleted with itself only.";
      return o;
    }
    return polylineCorner(pl1, p1, p2, true, radius, 0, 0);
  }
  if (first == second) {
    o.message = "An object cannot be filleted with itself.";
    return o;
  }
  std::vector<Piece> a, b;
  if (!PiecesOf(first, a) || !PiecesOf(second, b)) {
    o.message = "Only lines, arcs and circles are filleted.";
    return o;
  }
  const Vec2 q1 = xy(p1), q2 = xy(p2);
  double z = 0;
  if (OdDbLine* l = OdDbLine::cast(first).get())
    z = l->startPoint().z;
  if (!a[0].arc && !b[0].arc) {
    // Two lines: the corner where their lines meet.
    std::vector<double> at;
    // The first line unbounded and the second widened find the corner even when the lines
    // themselves stop short of it.
    Intersections(a[0], widened(b[0]), true, at);
    if (at.empty()) {
      o.message = "The lines are parallel.";
      return o;
    }
    const Vec2 corner = a[0].at(at[0]);
    const Vec2 u1 = keptSide(a[0], corner, q1), u2 = keptSide(b[0], corner, q2);
    const double theta = std::acos(std::clamp(u1.dot(u2), -1.0, 1.0));
    if (theta < 1e-9 || theta > kPi - 1e-9) {
      o.message = "The lines are parallel.";
      return o;
    }
    // With radius 0 both tangent points are the corner: the lines are brought to meet there and no
    // arc is made.
    const double d = radius > 0 ? radius / std::tan(theta / 2) : 0;
    const Vec2 t1 = corner + u1 * d, t2 = corner + u2 * d;
    OdDbLine* l1 = OdDbLine::cast(first).get();
    OdDbLine* l2 = OdDbLine::cast(second).get();
    // The first line may already be cut when the second turns out too short, so all four ends are
    // kept for putting back.
    const OdGePoint3d s1 = l1->startPoint(), e1 = l1->endPoint(), s2 = l2->startPoint(), e2 = l2->endPoint();
    if (!cutLineAt(l1, corner, u1, t1) || !cutLineAt(l2, corner, u2, t2)) {
      l1->setStartPoint(s1);
      l1->setEndPoint(e1);
      l2->setStartPoint(s2);
      l2->setEndPoint(e2);
      o.message = "The radius is too large.";
      return o;
    }
    if (radius > 0) {
      // The centre lies on the bisector at radius / sin(theta / 2) from the corner: for a right
      // angle and radius 2, about 2.83.
      const Vec2 c = corner + unit(u1 + u2) * (radius / std::sin(theta / 2));
      o.created.push_back(filletArc(first, c, radius, t1, t2, z));
    }
    o.done = true;
    return o;
  }
  // A line or arc with an arc or circle: the fillet's centre lies on an
  // offset of each, the one whose tangent points lie nearest the picks.
  double bestScore = std::numeric_limits<double>::max();
  Vec2 bestC, bestT1, bestT2;
  bool found = false;
  // Each crossing of an offset of one with an offset of the other is a possible centre, at the
  // radius from both. Projecting it back gives the tangent points, and the smallest sum of their
  // distances to the picks wins.
  for (Piece const& oa : offsets(a[0], radius))
    for (Piece const& ob : offsets(b[0], radius)) {
      std::vector<double> at;
      Intersections(oa, widened(ob), true, at);
      for (double t : at) {
        const Vec2 c = oa.at(t);
        const Vec2 t1 = Project(a[0], c), t2 = Project(b[0], c);
        const double score = (t1 - q1).length() + (t2 - q2).length();
        if (score < bestScore) {
          bestScore = score;
          bestC = c;
          bestT1 = t1;
          bestT2 = t2;
          found = true;
        }
      }
    }
  if (!found) {
    o.message = "No fillet of that radius fits.";
    return o;
  }
  // cutAt may change the first entity before the second fails, so copies are taken to restore
  // both.
  OdDbEntityPtr keepA = OdDbEntity::cast(first->clone()), keepB = OdDbEntity::cast(second->clone());
  if (!cutAt(first, bestT1, q1) || !cutAt(second, bestT2, q2)) {
    first->copyFrom(keepA.get());
    second->copyFrom(keepB.get());
    o.message = "The radius is too large.";
    return o;
  }
  if (radius > 0)
    o.created.push_back(filletArc(first, bestC, radius, bestT1, bestT2, z));
  o.done = true;
  return o;
}

Outcome Chamfer(OdDbEntity* first, OdGePoint3d const& p1, OdDbEntity* second, OdGePoint3d const& p2,
                double distanceA, double distanceB)
{
  Outcome o;
  OdDbPolyline* pl1 = OdDbPolyline::cast(first).get();
  if (pl1 || OdDbPolyline::cast(second).get()) {
    if (first != second) {
      o.message = "A polyline is chamfered with itself only.";
      return o;
    }
    return polylineCorner(pl1, p1, p2, false, 0, distanceA, distanceB);
  }
  Piece a, b;
  if (first == second || !straightOf(first, a) || !straightOf(second, b)) {
    o.message = "Only two lines are chamfered.";
    return o;
  }
  std::vector<double> at;
  Intersections(a, widened(b), true, at);
  if (at.empty()) {
    o.message = "The lines are parallel.";
    return o;
  }
  const Vec2 corner = a.at(at[0]);
  const Vec2 u1 = keptSide(a, corner, xy(p1)), u2 = keptSide(b, corner, xy(p2));
  // Distances are measured from the corner, not from the lines' ends. At a right angle, 3 and 4
  // give a cutting line of length 5.
  const Vec2 t1 = corner + u1 * distanceA, t2 = corner + u2 * distanceB;
  OdDbLine* l1 = OdDbLine::cast(first).get();
  OdDbLine* l2 = OdDbLine::cast(second).get();
  const OdGePoint3d s1 = l1->startPoint(), e1 = l1->endPoint(), s2 = l2->startPoint(), e2 = l2->endPoint();
  if (!cutLineAt(l1, corner, u1, t1) || !cutLineAt(l2, corner, u2, t2)) {
    l1->setStartPoint(s1);
    l1->setEndPoint(e1);
    l2->setStartPoint(s2);
    l2->setEndPoint(e2);
    o.message = "The distances are too large.";
    return o;
  }
  // With both distances 0 the lines just meet in the corner and no line is made between them.
  if ((t1 - t2).length() > kTol) {
    OdDbLinePtr cut = OdDbLine::createObject();
    cut->setPropertiesFrom(first);
    cut->setStartPoint(OdGePoint3d(t1.x, t1.y, s1.z));
    cut->setEndPoint(OdGePoint3d(t2.x, t2.y, s1.z));
    o.created.push_back(cut);
  }
  o.done = true;
  return o;
}

namespace {

Outcome editPolyline(OdDbEntity* entity, bool round, double radius, double da, double db, int& count)
{
  Outcome o;
  count = 0;
  OdDbPolyline* pl = OdDbPolyline::cast(entity).get();
  if (!pl || pl->numVerts() < 3) {
    o.message = "The object is no polyline of two segments or more.";
    return o;
  }
  PolyData d = readPoly(pl);
  const bool closed = pl->isClosed();
  // From the last corner back, so that the corners still to come keep
  // their indices.
  for (size_t k = d.points.size(); k-- > 0;)
    if (editCorner(d, closed, k, round, radius, da, db))
      ++count;
  // Corners that did not fit are left as they were. The outcome is done even with a count of 0, so
  // the caller has to look at the count.
  writePoly(pl, d);
  o.done = true;
  return o;
}

} // namespace

Outcome FilletPolyline(OdDbEntity* polyline, double radius, int& count)
{
  return editPolyline(polyline, true, radius, 0, 0, count);
}

Outcome ChamferPolyline(OdDbEntity* polyline, double distanceA, double distanceB, int& count)
{
  // The distances follow the polyline's direction: A is taken on the segment arriving at each
  // corner, B on the one leaving it.
  return editPolyline(polyline, false, 0, distanceA, distanceB, count);
}

// --- trim and extend

namespace {

void setArc(OdDbArc* arc, Piece const& p, double from, double to)
{
  // Wrapping both angles lets a range run across the arc's start: from 0.7 to 0.2 of a circle goes
  // through 0.
  arc->setStartAngle(wrap(p.start + p.sweep * from));
  arc->setEndAngle(wrap(p.start + p.sweep * to));
}

} // namespace

Outcome Trim(OdDbEntity* target, OdGePoint3d const& pick, std::vector<OdDbEntity const*> const& edges)
{
  Outcome o;
  Target t;
  if (!targetOf(target, t)) {
    o.message = "The object cannot be trimmed.";
    return o;
  }
  const std::vector<double> cuts = cutsOf(target, t, edges);
  const double u = t.paramNear(xy(pick));
  const double span = t.span();
  // The cuts around the pick, inside the entity (its own ends do not cut).
  double lo = -1, hi = -1;
  // With cuts at 0.2, 0.5 and 0.8 and a pick at 0.6, lo ends at 0.5 and hi at 0.8. A value of -1
  // means there is no cut on that side.
  for (double c : cuts) {
    if (c > kTol && c < span - kTol) {
      if (c <= u)
        lo = c;
      else if (hi < 0)
        hi = c;
    }
  }
  if (t.periodic) {
    // Near duplicates are merged and a cut at the span is dropped, being the same point as one at
    // 0; otherwise one place could pass for two cuts.
    std::vector<double> inner;
    for (double c : cuts)
      if (c >= 0 && c < span - kTol && (inner.empty() || c - inner.back() > kTol))
        inner.push_back(c);
    if (inner.size() < 2) {
      o.message = "The object needs two cuts to be trimmed.";
      return o;
    }
    // Starts from the stretch that crosses parameter 0. With cuts 0.2 and 0.7 and a pick at 0.9 it
    // stands: 0.7 round to 0.2 goes and 0.2 to 0.7 stays. The loop replaces it when the pick lies
    // between two neighbouring cuts.
    lo = inner.back();
    hi = inner.front();
    for (size_t i = 0; i + 1 < inner.size(); ++i)
      if (inner[i] <= u && u < inner[i + 1]) {
        lo = inner[i];
        hi = inner[i + 1];
      }
    // What stays runs from hi round to lo.
    if (OdDbCircle* circle = OdDbCircle::cast(target).get()) {
      Piece const& p = t.pieces[0];
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setPropertiesFrom(circle);
      arc->setCenter(circle->center());
      arc->setRadius(circle->radius());
      arc->setNormal(circle->normal());
      setArc(arc.get(), p, hi, lo);
      o.created.push_back(arc);
      o.done = true; // the caller erases the circle
      return o;
    }
    OdDbPolyline* pl = OdDbPolyline::cast(target).get();
    PolyData d = readPoly(pl);
    // When the part that stays crosses the first vertex, its end is moved on by one round: of 4
    // segments with lo 1 and hi 3, the run is 3 to 5 over the doubled vertices.
    const double to = lo < hi ? lo + span : lo;
    PolyData twice = d;
    // A run past the closing vertex: the vertices twice over, open.
    twice.points.insert(twice.points.end(), d.points.begin(), d.points.end());
    twice.bulges.insert(twice.bulges.end(), d.bulges.begin(), d.bulges.end());
    twice.widths.insert(twice.widths.end(), d.widths.begin(), d.widths.end());
    PolyData kept = subPolyline(twice, false, hi, to);
    // The kept run is open; with the flag left set, a segment would close the gap just cut.
    pl->setClosed(false);
    writePoly(pl, kept);
    o.done = true;
    return o;
  }
  if (lo < 0 && hi < 0) {
    o.message = "The object does not cross a cutting edge.";
    return o;
  }
  if (OdDbLine* line = OdDbLine::cast(target).get()) {
    Piece const& p = t.pieces[0];
    const OdGePoint3d s = line->startPoint(), e = line->endPoint();
    // The height is taken at the same fraction between the original ends, so a sloping line keeps
    // its slope.
    auto at = [&](double f, double z) {
      const Vec2 v = p.at(f);
      return OdGePoint3d(v.x, v.y, s.z + (e.z - s.z) * f + 0 * z);
    };
    // A cut on one side of the pick removes that end; cuts on both sides remove the middle and
    // leave two lines.
    if (lo < 0)
      line->setStartPoint(at(hi, 0));
    else if (hi < 0)
      line->setEndPoint(at(lo, 0));
    else {
      // The copy is made before the line is shortened, so it still has the original far end.
      OdDbLinePtr rest = OdDbLine::cast(line->clone());
      line->setEndPoint(at(lo, 0));
      rest->setStartPoint(at(hi, 0));
      o.created.push_back(rest);
    }
    o.done = true;
    return o;
  }
  if (OdDbArc* arc = OdDbArc::cast(target).get()) {
    Piece const p = t.pieces[0];
    if (lo < 0)
      setArc(arc, p, hi, 1);
    else if (hi < 0)
      setArc(arc, p, 0, lo);
    else {
      OdDbArcPtr rest = OdDbArc::cast(arc->clone());
      setArc(arc, p, 0, lo);
      setArc(rest.get(), p, hi, 1);
      o.created.push_back(rest);
    }
    o.done = true;
    return o;
  }
  OdDbPolyline* pl = OdDbPolyline::cast(target).get();
  const PolyData d = readPoly(pl);
  if (lo < 0)
    writePoly(pl, subPolyline(d, false, hi, span));
  else if (hi < 0)
    writePoly(pl, subPolyline(d, false, 0, lo));
  else {
    // The copy brings the properties; its vertices come from d, read before the original was
    // rewritten.
    OdDbPolylinePtr rest = OdDbPolyline::cast(pl->clone());
    writePoly(pl, subPolyline(d, false, 0, lo));
    writePoly(rest.get(), subPolyline(d, false, hi, span));
    o.created.push_back(rest);
  }
  o.done = true;
  return o;
}

Outcome Extend(OdDbEntity* target, OdGePoint3d const& pick, std::vector<OdDbEntity const*> const& boundaries)
{
  Outcome o;
  Target t;
  if (!targetOf(target, t) || t.periodic) {
    o.message = "The object cannot be extended.";
    return o;
  }
  const double u = t.paramNear(xy(pick));
  // The end is chosen by parameter, not by length: on a polyline of three segments a pick from 1.5
  // on extends the last one.
  const bool atEnd = u >= t.span() / 2;
  Piece end = atEnd ? t.pieces.back() : t.pieces.front();
  // The end piece reaching on: a line far beyond its end, an arc round its
  // whole circle.
  Piece reach = end;
  if (!reach.arc) {
    const Vec2 d = reach.b - reach.a;
    if (atEnd)
      reach.b = reach.a + d * 1e6;
    else
      reach.a = reach.b - d * 1e6;
  }
  double best = std::numeric_limits<double>::max();
  Vec2 bestPoint;
  bool found = false;
  for (OdDbEntity const* boundary : boundaries) {
    std::vector<Piece> pieces;
    if (!boundary || boundary == target || !PiecesOf(boundary, pieces))
      continue;
    for (Piece const& q : pieces) {
      std::vector<double> at;
      // Unbounded on the end piece, so crossings past its ends are reported; the boundary itself
      // is not lengthened.
      Intersections(end, q, true, at);
      for (double f : at) {
        const Vec2 x = end.at(f);
        double beyond;
        if (!end.arc) {
          beyond = atEnd ? f - 1 : -f;
        } else {
          // An arc's parameter counts forward from the start, so the way back from the start is
          // the full turn less f. On a quarter arc a hit at 3.5 lies 2.5 past the end or 0.5
          // before the start.
          const double full = kTwoPi / std::fabs(end.sweep);
          beyond = atEnd ? f - 1 : full - f;
          // A crossing on the arc itself is no extension and is ruled out by a negative value.
          if (f <= 1 + kTol && f >= -kTol)
            beyond = -1;
        }
        // The nearest crossing past the chosen end wins, measured in lengths of the end piece.
        if (beyond > kTol && beyond < best) {
          best = beyond;
          bestPoint = x;
          found = true;
        }
      }
    }
  }
  if (!found) {
    o.message = "The object does not reach a boundary.";
    return o;
  }
  if (OdDbLine* line = OdDbLine::cast(target).get()) {
    if (atEnd)
      line->setEndPoint(OdGePoint3d(bestPoint.x, bestPoint.y, line->endPoint().z));
    else
      line->setStartPoint(OdGePoint3d(bestPoint.x, bestPoint.y, line->startPoint().z));
  } else if (OdDbArc* arc = OdDbArc::cast(target).get()) {
    if (atEnd)
      arc->setEndAngle(wrap(angleOf(bestPoint - end.c)));
    else
      arc->setStartAngle(wrap(angleOf(bestPoint - end.c)));
  } else if (OdDbPolyline* pl = OdDbPolyline::cast(target).get()) {
    PolyData d = readPoly(pl);
    const size_t last = d.points.size() - 1;
    if (atEnd) {
      // The end point moves along the same circle, so the sweep grows by the share gone beyond: a
      // quarter arc with best 0.5 becomes 135 degrees, bulge 0.668. The last segment's bulge sits
      // at the vertex before the last.
      if (end.arc)
        d.bulges[last - 1] = bulgeOf(end.sweep * (1 + best));
      d.points[last] = bestPoint;
    } else {
      if (end.arc)
        d.bulges[0] = bulgeOf(end.sweep * (1 + best));
      d.points[0] = bestPoint;
    }
    writePoly(pl, d);
  }
  o.done = true;
  return o;
}

// --- stretch

bool InsidePolygon(std::vector<Vec2> const& polygon, Vec2 const& point)
{
  // Counts the edges crossed by a ray towards +x; an odd count is inside. The edge from the last
  // vertex to the first is included, so the polygon need not repeat its first point. An empty
  // polygon contains nothing.
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    Vec2 const& a = polygon[i];
    Vec2 const& b = polygon[j];
    // Having one end above and the other not skips level edges, which keeps the division from
    // dividing by zero, and counts a vertex shared by two edges once when the outline passes
    // through it.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool Stretch(OdDbEntity* entity, std::vector<Vec2> const& polygon, OdGeVector3d const& displacement)
{
  const Vec2 shift(displacement.x, displacement.y);
  auto in = [&](OdGePoint3d const& p) { return InsidePolygon(polygon, xy(p)); };
  if (OdDbLine* line = OdDbLine::cast(entity).get()) {
    // Both ends are tested before either is moved, as the tests read the line's current points.
    const bool s = in(line->startPoint()), e = in(line->endPoint());
    if (s)
      line->setStartPoint(line->startPoint() + displacement);
    if (e)
      line->setEndPoint(line->endPoint() + displacement);
    return s || e;
  }
  if (OdDbPolyline* pl = OdDbPolyline::cast(entity).get()) {
    PolyData d = readPoly(pl);
    bool any = false, all = true;
    for (Vec2& p : d.points) {
      if (InsidePolygon(polygon, p)) {
        p = p + shift;
        any = true;
      } else {
        all = false;
      }
    }
    // A polyline wholly inside is moved as one, height included; a partial stretch shifts vertices
    // in x and y and leaves the bulges, so its arcs scale with their chords.
    if (all) {
      pl->transformBy(OdGeMatrix3d::translation(displacement));
      return true;
    }
    if (any)
      writePoly(pl, d);
    return any;
  }
  if (OdDbArc* arc = OdDbArc::cast(entity).get()) {
    std::vector<Piece> pieces;
    if (!PiecesOf(entity, pieces))
      return false;
    Piece const& p = pieces[0];
    const Vec2 a = p.at(0), b = p.at(1), m = p.at(0.5);
    const bool sa = InsidePolygon(polygon, a), sb = InsidePolygon(polygon, b);
    if (!sa && !sb)
      return false;
    if (sa && sb) {
      arc->transformBy(OdGeMatrix3d::translation(displacement));
      return true;
    }
    // One end moves; the arc keeps the height of its bulge over the chord.
    const Vec2 na = sa ? a + shift : a, nb = sb ? b + shift : b;
    const double chord = (b - a).length();
    // The distance of the arc's midpoint from its chord.
    const double height = std::fabs((m - a).cross(unit(b - a)));
    const double newChord = (nb - na).length();
    if (newChord < kTol || chord < kTol)
      return false;
    // A bulge equals twice the height over the chord. A semicircle with chord 2 and height 1
    // stretched to chord 4 gets bulge 0.5, a sweep of about 106 degrees and a radius of 2.5.
    const double sweep = 4 * std::atan(2 * height / newChord);
    const Piece s = segment(na, nb, bulgeOf(sweep));
    arc->setCenter(OdGePoint3d(s.c.x, s.c.y, arc->center().z));
    arc->setRadius(s.r);
    arc->setStartAngle(wrap(s.start));
    arc->setEndAngle(wrap(s.start + s.sweep));
    return true;
  }
  // Other entities move when their point of placement lies inside.
  OdGePoint3d base;
  if (OdDbCircle* circle = OdDbCircle::cast(entity).get())
    base = circle->center();
  else if (OdDbPoint* point = OdDbPoint::cast(entity).get())
    base = point->position();
  else {
    // Anything else moves when all four corners of its extents in plan lie inside; without extents
    // it stays.
    OdGeExtents3d ext;
    if (entity->getGeomExtents(ext) != eOk)
      return false;
    if (!(in(ext.minPoint()) && in(ext.maxPoint()) && in(OdGePoint3d(ext.minPoint().x, ext.maxPoint().y, 0)) &&
          in(OdGePoint3d(ext.maxPoint().x, ext.minPoint().y, 0))))
      return false;
    entity->transformBy(OdGeMatrix3d::translation(displacement));
    return true;
  }
  // A circle is judged by its centre alone and moves whole, even when part of it lies outside the
  // polygon.
  if (!in(base))
    return false;
  entity->transformBy(OdGeMatrix3d::translation(displacement));
  return true;
}

} // namespace JxCurveEdit
