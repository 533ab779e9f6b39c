/*
 * Finds the point an object snap gives near a pick. Find gets the entities around the pick from
 * EntitiesAt, where collect turns each one, block contents included, into lines, arcs and runs of
 * short segments plus lists of ends, middles, centers and the like. It offers those points, and
 * others worked out from the pick, the base point or a second entity, to one chooser that keeps
 * the nearest on the screen. Crossings and nearest points are solved in eye coordinates, x and y
 * being the screen and z the depth, then carried back into space; this needs a parallel view
 * without scaling.
 */
#include "CJxObjectSnap.h"
#include "CJxScene.h"
#include "CJxSelectionSetImpl.h"
#include <JxCurvesHelper.h>
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbCurve.h>
#include <OdDbDatabase.h>
#include <OdDbEllipse.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbXline.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kTwoPi = 6.283185307179586;
// Pieces of a run for an ellipse or a spline.
const int kRunPieces = 256;
// Block instances inside block instances, as deep as the snaps look.
const int kMaxNesting = 16;
// The most entities one placing gives to snap to: a block placing blocks
// in a fan many levels deep would give millions (and one that places
// itself, through others or not, more with each level).
const size_t kMostCollected = 65536;

// Rounding slack that grows with the coordinates: 1e-9 near the origin but 1e-3 at x = 1000000,
// where 1e-9 would be less than ten times the spacing of doubles.
double tolOf(const OdGePoint3d& p)
{
  return 1e-9 * std::max({1.0, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

struct P2 {
  double x, y;
};
P2 flat(const OdGeMatrix3d& e, const OdGePoint3d& p)
{
  const OdGePoint3d q = e * p;
  return {q.x, q.y};
}
double cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// A piece as the view shows it: a segment (p to q, each end open or not)
// or a circle, each with the way back to the piece in space.
struct Flat {
  bool circle = false;
  P2 p{0, 0}, q{0, 0};
  // An open end lets a crossing lie beyond it, as on a ray or an extended line.
  bool openP = false, openQ = false;
  OdGePoint3d a, b;   // the segment's ends in space
  P2 c{0, 0};
  double r = 0;
  // Set for circles only; it points into the Curve given to flatten, so a Flat must not outlive
  // that curve.
  const CJxObjectSnap::Curve* arc = nullptr;
  bool wholeCircle = false;
};

// fmod keeps the sign of its input, so -pi/2 stays negative and has to be raised to 3 pi/2.
double normAngle(double a)
{
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Only the direction from the center counts, so the point may lie off the circle or off its plane.
// At the center itself atan2(0, 0) gives angle 0.
double angleOn(const CJxObjectSnap::Curve& arc, const OdGePoint3d& p)
{
  const OdGeVector3d d = p - arc.center;
  return normAngle(std::atan2(d.dotProduct(arc.y), d.dotProduct(arc.x)));
}

// A line or a face-on arc gives one Flat, anything else one per segment. extend opens both ends of
// a line and completes an arc, but leaves a run as it is.
void flatten(const CJxObjectSnap::Curve& c, bool extend, const OdGeMatrix3d& e, std::vector<Flat>& out)
{
  using Curve = CJxObjectSnap::Curve;
  if (c.kind == Curve::kLine) {
    Flat f;
    f.a = c.a;
    f.b = c.b;
    f.p = flat(e, c.a);
    f.q = flat(e, c.b);
    f.openP = extend || c.openStart;
    f.openQ = extend || c.openEnd;
    out.push_back(f);
    return;
  }
  if (c.kind == Curve::kArc) {
    const OdGeVector3d n = e * c.normal;
    // n.z is the cosine between the arc's normal and the view direction. At 1 or -1 the circle
    // shows undistorted, from the front or from behind, and its radius holds in eye x and y.
    if (std::fabs(std::fabs(n.z) - 1) < 1e-9) {
      Flat f;
      f.circle = true;
      f.c = flat(e, c.center);
      f.r = c.radius;
      f.arc = &c;
      f.wholeCircle = extend || c.IsFull();
      out.push_back(f);
      return;
    }
    // Seen at a slant: its run.
    Curve run;
    run.kind = Curve::kRun;
    const int n2 = kRunPieces;
    const double sweep = extend ? kTwoPi : c.sweep;
    for (int i = 0; i <= n2; ++i)
      run.run.push_back(c.PointAtAngle(c.start + sweep * i / n2));
    // The run already covers the full turn where extend asks for it. Its Flats copy their end
    // points, so nothing refers to this local run afterwards.
    flatten(run, false, e, out);
    return;
  }
  // Written as i + 1 < size because size() - 1 would wrap round for an empty run.
  for (size_t i = 0; i + 1 < c.run.size(); ++i) {
    Flat f;
    f.a = c.run[i];
    f.b = c.run[i + 1];
    f.p = flat(e, f.a);
    f.q = flat(e, f.b);
    out.push_back(f);
  }
}

// t is 0 at p and 1 at q. The slack is a share of the segment's length and keeps a crossing right
// on an end from being lost to rounding.
bool inSegment(double t, bool openLow, bool openHigh)
{
  const double slack = 1e-9;
  return (openLow || t >= -slack) && (openHigh || t <= 1 + slack);
}

// The points (in space, on each piece) where the two flat pieces cross.
void crossings(const Flat& f1, const Flat& f2, std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& out,
               const OdGeMatrix3d& eyeToWorld, double zOf1, double zOf2)
{
  // Applying the screen parameter to the ends in space restores the depth that the flat view
  // dropped.
  auto onSegment = [](const Flat& f, double t) { return f.a + (f.b - f.a) * t; };
  auto onCircle = [&](const Flat& f, double x, double y, double z, OdGePoint3d& p) {
    // Back into space on the arc's plane, then onto the arc.
    const OdGePoint3d w = eyeToWorld * OdGePoint3d(x, y, z);
    const double angle = angleOn(*f.arc, w);
    if (!f.wholeCircle && !f.arc->OnArc(angle))
      return false;
    p = f.arc->PointAtAngle(angle);
    return true;
  };
  if (!f1.circle && !f2.circle) {
    const double d1x = f1.q.x - f1.p.x, d1y = f1.q.y - f1.p.y;
    const double d2x = f2.q.x - f2.p.x, d2y = f2.q.y - f2.p.y;
    const double den = cross2(d1x, d1y, d2x, d2y);
    const double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    // den over scale is the sine of the angle between the segments, so long and short ones are
    // judged alike. The negated test also turns away zero lengths and NaN before the divisions.
    if (!(std::fabs(den) > 1e-12 * scale))
      return;
    const double ex = f2.p.x - f1.p.x, ey = f2.p.y - f1.p.y;
    // Solves p1 + t d1 = p2 + u d2. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8, t is 2/8 = 0.25
    // and u is 4/8 = 0.5, which is the point (1,0) on both.
    const double t = cross2(ex, ey, d2x, d2y) / den;
    const double u = cross2(ex, ey, d1x, d1y) / den;
    if (inSegment(t, f1.openP, f1.openQ) && inSegment(u, f2.openP, f2.openQ))
      out.emplace_back(onSegment(f1, t), onSegment(f2, u));
    return;
  }
  if (f1.circle != f2.circle) {
    // The roles of line and circle are sorted out here, but each pair is still stored in f1, f2
    // order.
    const Flat& s = f1.circle ? f2 : f1;
    const Flat& c = f1.circle ? f1 : f2;
    const double zc = f1.circle ? zOf1 : zOf2;
    const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y;
    const double fx = s.p.x - c.c.x, fy = s.p.y - c.c.y;
    // Puts the line into the circle's equation, A t^2 + B t + C = 0. Radius 5 at the origin and
    // the segment (-10,3) to (10,3) give A = 400, B = -400, C = 84, so t is 0.3 or 0.7 and x is -4
    // or 4.
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - c.r * c.r;
    // A line seen end on has no length on the screen and gives no crossing.
    if (!(A > 0))
      return;
    double disc = B * B - 4 * A * C;
    if (disc < 0) {
      // A tangent within rounding.
      if (disc > -1e-12 * B * B)
        disc = 0;
      else
        return;
    }
    const double root = std::sqrt(disc);
    const double ts[2] = {(-B - root) / (2 * A), (-B + root) / (2 * A)};
    // A zero root is a single touching point, which would otherwise be given twice.
    for (int i = 0; i < (root > 0 ? 2 : 1); ++i) {
      const double t = ts[i];
      if (!inSegment(t, s.openP, s.openQ))
        continue;
      OdGePoint3d onArc;
      if (!onCircle(c, s.p.x + dx * t, s.p.y + dy * t, zc, onArc))
        continue;
      const OdGePoint3d onLine = onSegment(s, t);
      if (f1.circle)
        out.emplace_back(onArc, onLine);
      else
        out.emplace_back(onLine, onArc);
    }
    return;
  }
  const double dx = f2.c.x - f1.c.x, dy = f2.c.y - f1.c.y;
  const double d = std::hypot(dx, dy);
  // Concentric circles, circles too far apart and one inside the other do not cross; the slack
  // still lets touching ones through.
  if (!(d > 0) || d > f1.r + f2.r + 1e-12 * d || d < std::fabs(f1.r - f2.r) - 1e-12 * d)
    return;
  // a runs from the first center to the chord through both crossings, and h is half that chord:
  // radii 5 and 5 with centers 8 apart give a = 4 and h = 3. The max guards the root when rounding
  // at a touch makes the difference negative.
  const double a = (f1.r * f1.r - f2.r * f2.r + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, f1.r * f1.r - a * a));
  const double mx = f1.c.x + a * dx / d, my = f1.c.y + a * dy / d;
  const double xs[2] = {mx + h * dy / d, mx - h * dy / d};
  const double ys[2] = {my - h * dx / d, my + h * dx / d};
  for (int i = 0; i < (h > 0 ? 2 : 1); ++i) {
    OdGePoint3d p1, p2;
    // One screen point goes back at each circle's own depth, so p1 and p2 can differ in space;
    // Intersect decides whether that matters.
    if (onCircle(f1, xs[i], ys[i], zOf1, p1) && onCircle(f2, xs[i], ys[i], zOf2, p2))
      out.emplace_back(p1, p2);
  }
}

// Expects a unit n. Close to the z axis the cross product with z would nearly vanish, so the y
// axis is used there instead.
OdGeVector3d perpendicularTo(const OdGeVector3d& n)
{
  // The arbitrary axis rule's x axis of the plane.
  OdGeVector3d ax = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64) ? OdGeVector3d(0, 1, 0).crossProduct(n)
                                                                              : OdGeVector3d(0, 0, 1).crossProduct(n);
  return OdGeMatrix3d::unit(ax);
}

CJxObjectSnap::Curve lineCurve(const OdGePoint3d& a, const OdGePoint3d& b)
{
  CJxObjectSnap::Curve c;
  c.kind = CJxObjectSnap::Curve::kLine;
  c.a = a;
  c.b = b;
  return c;
}

// An arc through the transform; false when the transform does not keep
// it circular (it then goes as a run).
bool arcCurve(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& ref, double radius,
              double start, double sweep, const OdGeMatrix3d& t, CJxObjectSnap::Curve& out)
{
  OdGeVector3d n = OdGeMatrix3d::unit(normal);
  // Takes out the part of ref along the normal; when nothing is left, an axis derived from the
  // normal serves.
  OdGeVector3d x = ref - n * ref.dotProduct(n);
  if (!(x.length() > 0))
    x = perpendicularTo(n);
  x = OdGeMatrix3d::unit(x);
  OdGeVector3d y = n.crossProduct(x);
  // The images of two perpendicular radii show whether the circle survives: they must stay equally
  // long and square. Scaling radius 3 by 2 both ways gives 6 and 6, an arc; scaling by 2 and 1
  // gives 6 and 3, a run.
  const OdGeVector3d tx = t * (x * radius), ty = t * (y * radius);
  const double rx = tx.length(), ry = ty.length();
  const bool circular = rx > 0 && std::fabs(rx - ry) <= 1e-9 * rx && std::fabs(tx.dotProduct(ty)) <= 1e-9 * rx * ry;
  out = CJxObjectSnap::Curve();
  if (circular) {
    out.kind = CJxObjectSnap::Curve::kArc;
    out.center = t * center;
    out.radius = rx;
    out.x = tx / rx;
    out.y = ty / ry;
    // Built from the transformed axes rather than by transforming the normal, so even under a
    // mirror the angles run from x to y, and start and sweep hold unchanged.
    out.normal = out.x.crossProduct(out.y);
    out.start = start;
    out.sweep = sweep;
    return true;
  }
  out.kind = CJxObjectSnap::Curve::kRun;
  const int n2 = kRunPieces;
  for (int i = 0; i <= n2; ++i) {
    const double a = start + sweep * i / n2;
    out.run.push_back(t * (center + x * (radius * std::cos(a)) + y * (radius * std::sin(a))));
  }
  out.closed = sweep >= kTwoPi - 1e-12;
  return false;
}

// Needs a curve that arcCurve kept circular. A full circle gives its center and four quadrants,
// but no ends or middle.
void addArcPoints(const CJxObjectSnap::Curve& c, CJxObjectSnap::Entity& e)
{
  e.centers.push_back(c.center);
  // Quarter turns are counted from c.x and kept only on the drawn sweep: an arc starting at 45
  // degrees with a sweep of 90 gives just the one at 90.
  for (int q = 0; q < 4; ++q) {
    const double a = q * kTwoPi / 4;
    if (c.IsFull() || c.OnArc(a))
      e.quadrants.push_back(c.PointAtAngle(a));
  }
  if (!c.IsFull()) {
    e.ends.push_back(c.StartPoint());
    e.ends.push_back(c.EndPoint());
    e.mids.push_back(c.PointAtAngle(c.start + c.sweep / 2));
  }
}

// An open end merely fixes the direction, so it is no end to snap to, and a line with one has no
// middle.
void addLinePoints(const CJxObjectSnap::Curve& c, CJxObjectSnap::Entity& e)
{
  if (!c.openStart)
    e.ends.push_back(c.a);
  if (!c.openEnd)
    e.ends.push_back(c.b);
  if (!c.openStart && !c.openEnd)
    e.mids.push_back(c.a + (c.b - c.a) * 0.5);
}

// A curve of the kit by its own queries: a run along it, its ends and the
// middle of its length.
void addCurveRun(const OdDbCurve* curve, const OdGeMatrix3d& t, CJxObjectSnap::Entity& e)
{
  double t0 = 0, t1 = 0;
  if (curve->getStartParam(t0) != eOk || curve->getEndParam(t1) != eOk || !(t1 > t0))
    return;
  CJxObjectSnap::Curve c;
  c.kind = CJxObjectSnap::Curve::kRun;
  // The steps are even in the parameter, not in length. A point that cannot be read is left out,
  // and its neighbours are joined directly.
  for (int i = 0; i <= kRunPieces; ++i) {
    OdGePoint3d p;
    if (curve->getPointAtParam(t0 + (t1 - t0) * i / kRunPieces, p) == eOk)
      c.run.push_back(t * p);
  }
  if (c.run.size() < 2)
    return;
  c.closed = curve->isClosed();
  if (!c.closed) {
    e.ends.push_back(c.run.front());
    e.ends.push_back(c.run.back());
    // Half the parameter range need not be half the way along, so the middle is looked up by
    // distance; if a query fails, the curve goes without one.
    double length = 0;
    if (curve->getDistAtParam(t1, length) == eOk) {
      double tm = 0;
      OdGePoint3d m;
      if (curve->getParamAtDist(length / 2, tm) == eOk && curve->getPointAtParam(tm, m) == eOk)
        e.mids.push_back(t * m);
    }
  }
  e.curves.push_back(c);
  e.isCurve = true;
}

// Adds one Entity for any non-null entity, even a kind with nothing to snap to. For a block
// reference the contents are added first, each with its own id appended to path. t places the
// entity, and depth counts the block levels above it.
void collect(const OdDbEntity* entity, const OdGeMatrix3d& t, const OdDbFullSubentPath& path,
             std::vector<CJxObjectSnap::Entity>& out, int depth)
{
  using Entity = CJxObjectSnap::Entity;
  using Curve = CJxObjectSnap::Curve;
  if (!entity)
    return;
  Entity e;
  e.path = path;
  // The order of the tests matters: OdDbCurve is the base class of the lines, arcs, polylines and
  // other curves here, so testing it earlier would take them from their own branches.
  if (const OdDbLinePtr line = OdDbLine::cast(entity)) {
    const Curve c = lineCurve(t * line->startPoint(), t * line->endPoint());
    addLinePoints(c, e);
    e.curves.push_back(c);
    e.isCurve = true;
  } else if (const OdDbRayPtr ray = OdDbRay::cast(entity)) {
    // The second point is one unit along the ray and only gives its direction; openEnd lets the
    // line run on past it.
    Curve c = lineCurve(t * ray->basePoint(), t * (ray->basePoint() + ray->unitDir()));
    c.openEnd = true;
    e.ends.push_back(c.a);
    e.curves.push_back(c);
    e.isCurve = true;
  } else if (const OdDbXlinePtr xline = OdDbXline::cast(entity)) {
    Curve c = lineCurve(t * xline->basePoint(), t * (xline->basePoint() + xline->unitDir()));
    c.openStart = c.openEnd = true;
    e.curves.push_back(c);
    e.isCurve = true;
  } else if (const OdDbArcPtr arc = OdDbArc::cast(entity)) {
    OdGeCircArc3d g;
    if (geConvertToGeObject(arc.get(), g, false)) {
      double sweep = g.endAng() - g.startAng();
      // An arc across zero has an end angle below its start: 270 to 90 degrees gives -180, raised
      // to 180. Equal angles become a full turn.
      while (sweep <= 0)
        sweep += kTwoPi;
      Curve c;
      if (arcCurve(g.center(), g.normal(), g.refVec(), g.radius(), g.startAng(), sweep, t, c)) {
        addArcPoints(c, e);
      } else {
        // The arc has become a run, so PointAtAngle no longer applies; the center is transformed
        // directly and the ends are read off the run.
        e.centers.push_back(t * g.center());
        e.ends.push_back(c.run.front());
        e.ends.push_back(c.run.back());
      }
      e.curves.push_back(c);
      e.isCurve = true;
    }
  } else if (const OdDbCirclePtr circle = OdDbCircle::cast(entity)) {
    Curve c;
    const OdGeVector3d n = circle->normal();
    if (arcCurve(circle->center(), n, perpendicularTo(OdGeMatrix3d::unit(n)), circle->radius(), 0, kTwoPi, t, c))
      addArcPoints(c, e);
    else
      e.centers.push_back(t * circle->center());
    e.curves.push_back(c);
    e.isCurve = true;
  } else if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity)) {
    addCurveRun(ellipse.get(), t, e);
    const OdGePoint3d c = ellipse->center();
    e.centers.push_back(t * c);
    const OdGeVector3d axes[4] = {ellipse->majorAxis(), ellipse->minorAxis(), -ellipse->majorAxis(),
                                  -ellipse->minorAxis()};
    // On a partial ellipse an axis tip may not be drawn. The closest point then lies elsewhere and
    // the distance test drops that tip.
    for (const OdGeVector3d& a : axes) {
      OdGePoint3d on;
      if (ellipse->getClosestPointTo(c + a, on) == eOk && on.distanceTo(c + a) <= tolOf(c + a) * 1e3)
        e.quadrants.push_back(t * (c + a));
    }
  } else if (OdDbPolyline::cast(entity) || OdDb2dPolyline::cast(entity) || OdDb3dPolyline::cast(entity)) {
    CJxGeCurveSegments segments;
    if (JxCurvesHelper::ExplodePolylineToGeCurves(entity, segments, OdGeTol(0, 0), nullptr, 55, nullptr, nullptr)) {
      int index = 0;
      // All segments go into one Entity. A corner between two lines is listed twice, which changes
      // nothing in Find, as an equal distance does not replace the first.
      for (const CJxGeCurveSegment& s : segments) {
        ++index;
        Curve c;
        if (s.kind == CJxGeCurveSegment::kLine) {
          c = lineCurve(t * s.line.startPoint(), t * s.line.endPoint());
          addLinePoints(c, e);
        } else {
          double sweep = s.arc.endAng() - s.arc.startAng();
          while (sweep <= 0)
            sweep += kTwoPi;
          if (arcCurve(s.arc.center(), s.arc.normal(), s.arc.refVec(), s.arc.radius(), s.arc.startAng(), sweep, t, c))
            addArcPoints(c, e);
        }
        e.curves.push_back(c);
      }
      e.isCurve = !e.curves.empty();
    }
  } else if (const OdDbPointPtr point = OdDbPoint::cast(entity)) {
    e.nodes.push_back(t * point->position());
  } else if (const OdDbBlockReferencePtr ref = OdDbBlockReference::cast(entity)) {
    e.inserts.push_back(t * ref->position());
    // At either limit the contents are passed over, but the reference's own insertion point is
    // still given.
    if (depth < kMaxNesting && out.size() < kMostCollected) {
      // Inner points pass through this reference's transform first and then through t, so outer
      // placements stand on the left.
      const OdGeMatrix3d inner = t * ref->blockTransform();
      OdDbObjectPtr object = ref->blockTableRecord().openObject();
      if (const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get())) {
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done() && out.size() < kMostCollected; it->step()) {
          // Each child needs its own copy; appending to a shared path would leave the ids of
          // earlier siblings in it.
          OdDbFullSubentPath sub = path;
          sub.objectIds().append(it->objectId());
          collect(it->entity().get(), inner, sub, out, depth + 1);
        }
      }
    }
  } else if (const OdDbTextPtr text = OdDbText::cast(entity)) {
    e.inserts.push_back(t * text->position());
  } else if (const OdDbMTextPtr note = OdDbMText::cast(entity)) {
    e.inserts.push_back(t * note->location());
  } else if (const OdDbCurvePtr curve = OdDbCurve::cast(entity)) {
    addCurveRun(curve.get(), t, e);
  }
  out.push_back(std::move(e));
}

// Projects p onto the line and clamps t at each end that is not open. For a = (0,0,0), b =
// (10,0,0), p = (12,5,0), t is 1.2: closed this gives (10,0,0), open at b (12,0,0). Without length
// the answer is a.
OdGePoint3d closestOnSegment(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& p, bool openA, bool openB)
{
  const OdGeVector3d d = b - a;
  const double len2 = d.lengthSqrd();
  if (!(len2 > 0))
    return a;
  double t = (p - a).dotProduct(d) / len2;
  if (!openA)
    t = std::max(t, 0.0);
  if (!openB)
    t = std::min(t, 1.0);
  return a + d * t;
}

} // namespace

bool CJxObjectSnap::Curve::IsFull() const { return kind == kArc && sweep >= kTwoPi - 1e-12; }

// The angle runs in radians from x towards y and is not held to the drawn sweep; x and y must be
// perpendicular unit vectors.
OdGePoint3d CJxObjectSnap::Curve::PointAtAngle(double angle) const
{
  return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}

bool CJxObjectSnap::Curve::OnArc(double angle) const
{
  if (IsFull())
    return true;
  const double slack = 1e-9;
  // Measured from the start, an arc across zero needs no special case: start 350, sweep 20 and
  // angle 5 degrees give 15, which is inside. An angle a hair before the start wraps to nearly a
  // full turn, hence the second test.
  const double from = normAngle(angle - start);
  return from <= sweep + slack || from >= kTwoPi - slack;
}

// A line gives its stored point even where that end is open, and an empty run gives a default
// point, so ask HasEnds first.
OdGePoint3d CJxObjectSnap::Curve::StartPoint() const
{
  return kind == kLine ? a : kind == kArc ? PointAtAngle(start) : run.empty() ? OdGePoint3d() : run.front();
}

OdGePoint3d CJxObjectSnap::Curve::EndPoint() const
{
  return kind == kLine ? b : kind == kArc ? PointAtAngle(start + sweep) : run.empty() ? OdGePoint3d() : run.back();
}

// Both ends must be real: a ray answers false although its base point is one.
bool CJxObjectSnap::Curve::HasEnds() const
{
  return kind == kLine ? !openStart && !openEnd : kind == kArc ? !IsFull() : !closed && !run.empty();
}

void CJxObjectSnap::Collect(const OdDbEntity* entity, const OdGeMatrix3d& transform, const OdDbFullSubentPath& path,
                            std::vector<Entity>& out)
{
  collect(entity, transform, path, out, 0);
}

// Reads the path from the outermost block reference down to the entity. Any id before the last
// that is not a block reference makes it fail, and out is written only on success.
bool CJxObjectSnap::CollectPath(const OdDbFullSubentPath& path, Entity& out)
{
  const OdArray<OdDbObjectId>& ids = path.objectIds();
  if (ids.isEmpty())
    return false;
  // The instances before the entity place it.
  OdGeMatrix3d t;
  for (unsigned i = 0; i + 1 < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject();
    const OdDbBlockReferencePtr ref = OdDbBlockReference::cast(object.get());
    if (!ref)
      return false;
    t = t * ref->blockTransform();
  }
  OdDbObjectPtr object = ids.back().openObject();
  const OdDbEntityPtr entity = OdDbEntity::cast(object.get());
  if (!entity)
    return false;
  std::vector<Entity> found;
  // A block instance at the end is taken as itself, not as its contents.
  if (OdDbBlockReference::cast(entity.get())) {
    Entity e;
    e.path = path;
    // Only the instances above it place the reference's position; its own transform applies to its
    // contents.
    e.inserts.push_back(t * OdDbBlockReference::cast(entity.get())->position());
    out = e;
    return true;
  }
  collect(entity.get(), t, path, found, kMaxNesting);
  if (found.empty())
    return false;
  // A non-null entity that is no block reference makes collect add exactly one Entity, so the
  // first is the one asked for.
  out = found.front();
  return true;
}

// Adds the crossings seen in the view to out. Without apparent, both curves must also meet in
// space, and the point halfway between them is given; with it, depth is ignored and the point
// takes the depth of the world origin.
void CJxObjectSnap::Intersect(const Curve& c1, const Curve& c2, bool extend, bool apparent,
                              const OdGeMatrix3d& worldToEye, std::vector<OdGePoint3d>& out)
{
  std::vector<Flat> f1, f2;
  flatten(c1, extend, worldToEye, f1);
  flatten(c2, extend, worldToEye, f2);
  const OdGeMatrix3d eyeToWorld = worldToEye.inverse();
  // A face-on circle has the same depth all round, that of its center. The 0 for lines and runs is
  // never used.
  const double z1 = c1.kind == Curve::kArc ? (worldToEye * c1.center).z : 0;
  const double z2 = c2.kind == Curve::kArc ? (worldToEye * c2.center).z : 0;
  const double zOrigin = (worldToEye * OdGePoint3d(0, 0, 0)).z;
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> found;
  for (const Flat& a : f1)
    for (const Flat& b : f2)
      crossings(a, b, found, eyeToWorld, z1, z2);
  for (const auto& pair : found) {
    OdGePoint3d p;
    if (apparent) {
      const OdGePoint3d e = worldToEye * pair.first;
      p = eyeToWorld * OdGePoint3d(e.x, e.y, zOrigin);
    } else {
      // This is 1e-6 for coordinates up to 1 and grows with them, to 1e-3 at x = 1000. Seen from
      // above, (0,0,0)-(4,0,0) and (1,-1,2)-(1,1,2) cross on the screen but lie 2 apart, so they
      // are passed over here.
      const double tol = 1e-6 * std::max(1.0, std::max(tolOf(pair.first), tolOf(pair.second)) * 1e9);
      if (pair.first.distanceTo(pair.second) > tol)
        continue;
      p = pair.first + (pair.second - pair.first) * 0.5;
    }
    // A crossing at a joint of a run is found on both neighbouring segments but added once.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const OdGePoint3d& q) { return q.distanceTo(p) <= tolOf(p) * 1e3; });
    if (!seen)
      out.push_back(p);
  }
}

// Measures in space, depth included. Off the drawn sweep an arc gives its nearer end, the start on
// a tie; extend has no effect on a run, and an empty run gives the point itself.
OdGePoint3d CJxObjectSnap::Closest(const Curve& curve, const OdGePoint3d& point, bool extend)
{
  if (curve.kind == Curve::kLine)
    return closestOnSegment(curve.a, curve.b, point, extend || curve.openStart, extend || curve.openEnd);
  if (curve.kind == Curve::kArc) {
    const double angle = angleOn(curve, point);
    if (extend || curve.OnArc(angle))
      return curve.PointAtAngle(angle);
    const OdGePoint3d s = curve.StartPoint(), e = curve.EndPoint();
    return s.distanceTo(point) <= e.distanceTo(point) ? s : e;
  }
  OdGePoint3d best = curve.run.empty() ? point : curve.run.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < curve.run.size(); ++i) {
    const OdGePoint3d q = closestOnSegment(curve.run[i], curve.run[i + 1], point, false, false);
    const double d = q.distanceTo(point);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

// The answer points into entity.curves, so it lasts only as long as that list is unchanged; null
// when the list is empty.
const CJxObjectSnap::Curve* CJxObjectSnap::PieceAt(const Entity& entity, const OdGePoint3d& point)
{
  const Curve* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Curve& c : entity.curves) {
    const double d = Closest(c, point).distanceTo(point);
    if (d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  return best;
}

// Measures on the screen but answers with a point on the curve in space. On a sloping line this
// can differ from the spatial overload, which also counts depth.
OdGePoint3d CJxObjectSnap::Closest(const Curve& curve, const OdGePoint3d& point, const OdGeMatrix3d& worldToEye,
                                   bool extend)
{
  const P2 at = flat(worldToEye, point);
  // The nearest point of a flat segment, taken back to the segment in
  // space (a parallel projection keeps the proportions along it).
  auto onSegment = [&](const Flat& f, double& distance) {
    const double dx = f.q.x - f.p.x, dy = f.q.y - f.p.y;
    const double len2 = dx * dx + dy * dy;
    // A segment seen end on has len2 = 0; t then stays 0 and its first end is taken.
    double t = len2 > 0 ? ((at.x - f.p.x) * dx + (at.y - f.p.y) * dy) / len2 : 0;
    if (!f.openP)
      t = std::max(t, 0.0);
    if (!f.openQ)
      t = std::min(t, 1.0);
    distance = std::hypot(f.p.x + dx * t - at.x, f.p.y + dy * t - at.y);
    return f.a + (f.b - f.a) * t;
  };
  if (curve.kind == Curve::kArc) {
    const OdGeVector3d n = worldToEye * curve.normal;
    if (std::fabs(std::fabs(n.z) - 1) < 1e-9) {
      // Seen face on: the point moved along the view's direction into the
      // arc's plane is the one the arc is nearest on the screen.
      const OdGePoint3d e = worldToEye * point;
      const OdGePoint3d inPlane = worldToEye.inverse() * OdGePoint3d(e.x, e.y, (worldToEye * curve.center).z);
      return Closest(curve, inPlane, extend);
    }
  }
  std::vector<Flat> flats;
  flatten(curve, extend, worldToEye, flats);
  // This stays the answer only when there are no segments to compare, as for a run of fewer than
  // two points.
  OdGePoint3d best = Closest(curve, point, extend);
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Flat& f : flats) {
    double d = 0;
    const OdGePoint3d q = onSegment(f, d);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

// Chooses by screen distance, so a piece far from the point in depth can still be the one under
// it.
const CJxObjectSnap::Curve* CJxObjectSnap::PieceAt(const Entity& entity, const OdGePoint3d& point,
                                                   const OdGeMatrix3d& worldToEye)
{
  const Curve* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Curve& c : entity.curves) {
    const double d = ViewDistance(worldToEye, Closest(c, point, worldToEye), point);
    if (d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  return best;
}

// Depth does not count: seen from above, (0,0,0) and (3,4,50) are 5 apart.
double CJxObjectSnap::ViewDistance(const OdGeMatrix3d& worldToEye, const OdGePoint3d& a, const OdGePoint3d& b)
{
  const P2 p = flat(worldToEye, a), q = flat(worldToEye, b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

std::vector<OdDbObjectId> CJxObjectSnap::Candidates(OdDbDatabase* database, const OdGePoint3d& pick, double aperture,
                                                    CJxScene* scene)
{
  std::vector<OdDbObjectId> ids;
  if (!database)
    return ids;
  // A scene of another block than the space worked in (the model, or the
  // sheet's own block on its paper) is not the one to look in.
  if (scene && (scene->Database() != database || scene->Block() != database->currentSpaceId() || !scene->IsBuilt()))
    scene = nullptr;
  CJxSelectionSetImpl set(database, scene);
  set.SelectByPoint(pick, aperture, false);
  for (const OdDbObjectId& id : set.GetIdArray())
    ids.push_back(id);
  return ids;
}

std::vector<CJxObjectSnap::Entity> CJxObjectSnap::EntitiesAt(OdDbDatabase* database, const OdGePoint3d& pick,
                                                             double aperture, CJxScene* scene)
{
  std::vector<Entity> entities;
  for (const OdDbObjectId& id : Candidates(database, pick, aperture, scene)) {
    OdDbObjectPtr object = id.openObject();
    OdArray<OdDbObjectId> ids;
    // The path starts with the top entity's id and collect appends the ids below it, the order in
    // which CollectPath reads them back.
    ids.append(id);
    collect(OdDbEntity::cast(object.get()).get(), OdGeMatrix3d(), OdDbFullSubentPath(ids), entities, 0);
  }
  return entities;
}

// When it answers false, result is left as it was.
bool CJxObjectSnap::Find(const Query& q, OdInt16 osmode, CJxOsnapPointImpl& result)
{
  if (!q.database || osmode == 0 || (osmode & 0x4000))
    return false;
  const std::vector<Entity> entities = EntitiesAt(q.database, q.pick, q.aperture, q.scene);
  bool found = false;
  double best = std::numeric_limits<double>::infinity();
  // A nearest point lies under the pick on every curve: another mode's
  // point inside the target box goes before it.
  bool nearestFound = false;
  double nearestBest = std::numeric_limits<double>::infinity();
  CJxOsnapPointImpl nearest;
  // The distance from the middle of a square target to its corner: an aperture of 10 gives about
  // 14.14.
  const double box = q.aperture * std::sqrt(2.0);
  auto offer = [&](CJxOsnapPoint::OsnapMode mode, const OdGePoint3d& p, const OdDbFullSubentPath& first,
                   const OdDbFullSubentPath& second, bool withinAperture) {
    if (!(CJxOsnapPoint::ToOSMODE(mode) & osmode))
      return;
    const double d = ViewDistance(q.worldToEye, p, q.pick);
    if (withinAperture && d > box)
      return;
    if (mode == CJxOsnapPoint::kNearest) {
      if (d < nearestBest) {
        nearestBest = d;
        nearest = CJxOsnapPointImpl(mode, p, first, second);
        nearestFound = true;
      }
    } else if (d < best) {
      best = d;
      result = CJxOsnapPointImpl(mode, p, first, second);
      found = true;
    }
  };
  for (size_t i = 0; i < entities.size(); ++i) {
    const Entity& e = entities[i];
    const OdDbFullSubentPath none;
    // These points may lie outside the target box. Only the entity has to be near the pick, so
    // picking a long line anywhere can give its end.
    for (const OdGePoint3d& p : e.ends)
      offer(CJxOsnapPoint::kEnd, p, e.path, none, false);
    for (const OdGePoint3d& p : e.mids)
      offer(CJxOsnapPoint::kMid, p, e.path, none, false);
    for (const OdGePoint3d& p : e.centers)
      offer(CJxOsnapPoint::kCenter, p, e.path, none, false);
    for (const OdGePoint3d& p : e.nodes)
      offer(CJxOsnapPoint::kNode, p, e.path, none, false);
    for (const OdGePoint3d& p : e.quadrants)
      offer(CJxOsnapPoint::kQuadrant, p, e.path, none, false);
    for (const OdGePoint3d& p : e.inserts)
      offer(CJxOsnapPoint::kInsert, p, e.path, none, false);
    for (const Curve& c : e.curves) {
      offer(CJxOsnapPoint::kNearest, Closest(c, q.pick, q.worldToEye), e.path, none, false);
      if (!q.base)
        continue;
      const OdGePoint3d& base = *q.base;
      if (c.kind == Curve::kLine) {
        // extend lets the foot lie beyond the ends: from base (12,5), the line (0,0)-(10,0) gives
        // (12,0).
        offer(CJxOsnapPoint::kPerpendicular, Closest(c, base, true), e.path, none, false);
      } else if (c.kind == Curve::kArc) {
        // The base point in the arc's plane.
        const OdGeVector3d v = base - c.center;
        const OdGeVector3d inPlane = v - c.normal * v.dotProduct(c.normal);
        const double d = inPlane.length();
        // From the center every radius is perpendicular, so no point can be singled out.
        if (d > 0) {
          const double angle = normAngle(std::atan2(inPlane.dotProduct(c.y), inPlane.dotProduct(c.x)));
          // The line from the base through the center meets the circle at a near and a far point,
          // both square to it.
          for (double a : {angle, angle + kTwoPi / 2})
            if (c.OnArc(normAngle(a)))
              offer(CJxOsnapPoint::kPerpendicular, c.PointAtAngle(a), e.path, none, false);
          // Tangents exist only from outside. The radius to the touching point is square to the
          // tangent, so cos(spread) = radius / d: radius 5 at distance 10 gives 60 degrees to
          // either side.
          if (d > c.radius) {
            const double spread = std::acos(c.radius / d);
            for (double a : {angle + spread, angle - spread})
              if (c.OnArc(normAngle(a)))
                offer(CJxOsnapPoint::kTangent, c.PointAtAngle(a), e.path, none, false);
          }
        }
      }
    }
    if (!(osmode & (CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kIntersection) |
                    CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kApparentIntersection))))
      continue;
    // Starting after i takes each pair once. Pieces of one entity are not crossed with each other.
    for (size_t j = i + 1; j < entities.size(); ++j) {
      const Entity& other = entities[j];
      for (const Curve& a : e.curves)
        for (const Curve& b : other.curves) {
          std::vector<OdGePoint3d> points;
          Intersect(a, b, false, false, q.worldToEye, points);
          // Unlike an entity's own points, a crossing must lie within the box, since two curves
          // near the pick may cross far away.
          for (const OdGePoint3d& p : points)
            offer(CJxOsnapPoint::kIntersection, p, e.path, other.path, true);
          // Intersect skips points close to ones already in the list, so true crossings left in it
          // would hide apparent ones.
          points.clear();
          Intersect(a, b, false, true, q.worldToEye, points);
          for (const OdGePoint3d& p : points)
            offer(CJxOsnapPoint::kApparentIntersection, p, e.path, other.path, true);
        }
    }
  }
  // With an aperture of 10, an end 12 away goes before the nearest point, but one 20 away gives
  // way to it.
  if (nearestFound && (!found || best > box)) {
    result = nearest;
    found = true;
  }
  return found;
}
