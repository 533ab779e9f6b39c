// The current coordinate system aligned to an entity picked at a point:
// the origin and axes come from the entity's geometry, the point choosing
// the end or segment where there are several. The point must pick the
// entity itself; axes that come out zero or parallel are refused.
#include "vqCustomCoordinateSystemManager_o.h"
#include "vqCurrentCoordinateSystem.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbDimension.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLeader.h>
#include <OdDbLine.h>
#include <OdDbMline.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <cmath>
#include <limits>
#include <memory>

namespace ucs = vqCurrentCoordinateSystem;

namespace {

const double kPi = 3.14159265358979323846;

// The raw result of a rule below. The axes may have any length, and may even be zero, since SetUCS
// has the last word on them.
struct Frame {
  OdGePoint3d origin;
  OdGeVector3d x, y;
};

// Always turns about the world's Z axis, whatever the normal of the entity. The vector is taken by
// value, so the in-place transform leaves the caller's alone. A quarter turn takes (1,0,0) to
// (0,1,0).
OdGeVector3d turned(OdGeVector3d v, double angle)
{
  return v.transformBy(OdGeMatrix3d::rotation(angle, OdGeVector3d(0, 0, 1), OdGePoint3d()));
}

// The closest point of the curve to p and its parameter.
bool closest(OdDbCurve* curve, OdGePoint3d const& p, OdGePoint3d& q, double& t)
{
  // The false keeps q on the curve itself and not on its extension. The parameter is asked for at
  // q, because p may lie off the curve.
  return curve->getClosestPointTo(p, q, false) == eOk && curve->getParamAtPoint(q, t) == eOk;
}

bool params(OdDbCurve* curve, double& s, double& e)
{
  return curve->getStartParam(s) == eOk && curve->getEndParam(e) == eOk;
}

// The segment of a light-weight polyline from vertex i, in world
// coordinates: a line (a, b) or an arc (centre, radius, the point in its
// middle), and the distance of p to it; false for a segment of neither kind.
struct Segment {
  bool arc = false;
  // Only an arc fills in centre and middle; for a line they keep their default values.
  OdGePoint3d a, b, centre, middle;
  // Held as a square, and measured in the polyline's plane without regard to elevation. It serves
  // to compare segments and is not a length.
  double distance = 0;
  // The chord for a line, the radius times the swept angle for an arc.
  double length = 0;
};

// Brings an angle into the range from 0 up to, but not including, a full turn: -pi/2 becomes
// 3pi/2.
double angleIn(double a)
{
  while (a < 0)
    a += 2 * kPi;
  while (a >= 2 * kPi)
    a -= 2 * kPi;
  return a;
}

// Works in the polyline's own plane, where vertices are 2D, and converts only the resulting points
// to world coordinates. The caller must pass a vertex index below the vertex count.
bool segmentOf(OdDbPolyline* pline, unsigned i, OdGePoint3d const& p, Segment& segment)
{
  const unsigned n = pline->numVerts();
  const OdDbPolyline::SegType kind = pline->segType(i);
  if (kind != OdDbPolyline::kLine && kind != OdDbPolyline::kArc)
    return false;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(pline->normal());
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(pline->normal());
  OdGePoint2d a2, b2;
  pline->getPointAt(i, a2);
  // The remainder wraps the closing segment round to the start: with 4 vertices, segment 3 runs
  // from vertex 3 to vertex 0.
  pline->getPointAt((i + 1) % n, b2);
  const double elevation = pline->elevation();
  auto world = [&](double x, double y) { return OdGePoint3d(x, y, elevation).transformBy(toWorld); };
  // transformBy changes the point in place, so a copy is moved and p stays in world coordinates.
  OdGePoint3d local = p;
  local.transformBy(toPlane);
  segment.a = world(a2.x, a2.y);
  segment.b = world(b2.x, b2.y);
  const double dx = b2.x - a2.x, dy = b2.y - a2.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  const double bulge = pline->getBulgeAt(i);
  // A zero bulge must take this branch even for a segment reported as an arc, because the arc
  // formulas divide by the bulge.
  if (kind == OdDbPolyline::kLine || bulge == 0) {
    segment.length = chord;
    const double len2 = dx * dx + dy * dy;
    // The position of p's foot along the chord, held between 0 and 1 so that it stays on the
    // segment. From (0,0) to (4,0) with p at (6,3), f is 24/16 = 1.5, cut to 1, and the squared
    // distance is 4 + 9 = 13. A segment of no length uses its first vertex.
    double f = len2 > 0 ? ((local.x - a2.x) * dx + (local.y - a2.y) * dy) / len2 : 0;
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    const double qx = a2.x + f * dx - local.x, qy = a2.y + f * dy - local.y;
    segment.distance = qx * qx + qy * qy;
    return true;
  }
  segment.arc = true;
  // A bulge is the tangent of a quarter of the swept angle, positive when the arc runs
  // counter-clockwise, so theta carries the direction in its sign.
  const double theta = 4 * std::atan(bulge);
  // The signed offset of the centre from the chord's middle, along the chord's left-hand normal.
  // From (0,0) to (2,0), a bulge of 0.5 gives h = 0.75, centre (1, 0.75) and radius 1.25; a bulge
  // of 1 is a half circle with h = 0. Above 1 the centre crosses to the other side.
  const double h = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
  const double cx = (a2.x + b2.x) / 2 - dy / chord * h, cy = (a2.y + b2.y) / 2 + dx / chord * h;
  const double r = std::hypot(a2.x - cx, a2.y - cy);
  segment.length = r * std::fabs(theta);
  const double start = std::atan2(a2.y - cy, a2.x - cx);
  const double mid = start + theta / 2;
  segment.centre = world(cx, cy);
  segment.middle = world(cx + r * std::cos(mid), cy + r * std::sin(mid));
  const double at = std::atan2(local.y - cy, local.x - cx);
  // How far p lies from the arc's start, measured in the arc's own direction. Up to |theta|, the
  // arc passes p's bearing and the radial gap counts; beyond that the nearer end does. Both are
  // squared to compare with the straight segments.
  const double delta = theta > 0 ? angleIn(at - start) : angleIn(start - at);
  double d;
  if (delta <= std::fabs(theta)) {
    d = std::fabs(std::hypot(local.x - cx, local.y - cy) - r);
    d *= d;
  } else {
    const double da = std::hypot(local.x - a2.x, local.y - a2.y), db = std::hypot(local.x - b2.x, local.y - b2.y);
    d = std::min(da, db);
    d *= d;
  }
  segment.distance = d;
  return true;
}

// Finds the segment nearest to the pick and builds the frame from that segment alone. Multilines
// come through here too.
bool polylineFrame(OdDbPolyline* pline, OdGePoint3d const& p, Frame& f)
{
  const unsigned n = pline->numVerts();
  if (n < 2)
    return false;
  // The last segment index: a closed polyline has one more segment, back to the start. With 4
  // vertices it is 3 when closed and 2 when open.
  const unsigned last = pline->isClosed() ? n - 1 : n - 2;
  double total = 0;
  bool found = false;
  double best = std::numeric_limits<double>::max();
  Segment winner;
  for (unsigned i = 0; i <= last; ++i) {
    Segment s;
    if (!segmentOf(pline, i, p, s))
      continue;
    total += s.length;
    // The strict comparison keeps the earlier segment on a tie, as for a pick exactly on a shared
    // vertex.
    if (s.distance < best) {
      best = s.distance;
      winner = s;
      found = true;
    }
  }
  // Refuses a polyline whose vertices all coincide, or one with neither a line nor an arc segment.
  if (total == 0 || !found)
    return false;
  if (winner.arc) {
    f.origin = winner.centre;
    f.x = winner.middle - winner.centre;
  } else {
    // The end nearer to the pick is the origin.
    const bool atStart = p.distanceTo(winner.a) < p.distanceTo(winner.b);
    // A pick exactly halfway is not nearer to the start, so the second end becomes the origin.
    f.origin = atStart ? winner.a : winner.b;
    f.x = (atStart ? winner.b : winner.a) - f.origin;
  }
  // X cross the reversed normal equals the normal cross X, so Z follows the normal: X (1,0,0) and
  // normal (0,0,1) give Y (0,1,0). The other rules that use a normal do the same.
  f.y = f.x.crossProduct(-pline->normal());
  return true;
}

// A leader's path runs from parameter 0 at its first vertex to n - 1 at
// its last. The segment holding the parameter of the path's point closest
// to p decides: its vertex nearer that point is the origin, X runs to the
// other. A point at or past the last vertex lies on no segment: refused.
bool leaderFrame(OdDbLeader* leader, OdGePoint3d const& p, Frame& f)
{
  const int n = leader->numVertices();
  if (n < 2)
    return false;
  double best = std::numeric_limits<double>::max(), t = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const OdGePoint3d a = leader->vertexAt(i), b = leader->vertexAt(i + 1);
    const OdGeVector3d d = b - a;
    const double len2 = d.dotProduct(d);
    double u = len2 > 0 ? (p - a).dotProduct(d) / len2 : 0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    const double distance = (a + d * u - p).lengthSqrd();
    if (distance < best) {
      best = distance;
      // The whole part is the segment and the fraction the position along it: 1.25 is a quarter of
      // the way from vertex 1 to vertex 2.
      t = i + u;
    }
  }
  for (int i = 1; i < n; ++i) {
    const double a = i - 1, b = i;
    // Half open, so a parameter on an inner vertex belongs to the segment that starts there. With
    // three vertices, t = 1 selects the second segment, with vertex 1 as its origin.
    if (a <= t && t < b) {
      // The exact middle counts as the far end: t = 0.5 takes vertex 1 as the origin and runs X
      // back to vertex 0.
      const bool fromEnd = (a + b) * 0.5 <= t;
      f.origin = leader->vertexAt(fromEnd ? i : i - 1);
      f.x = leader->vertexAt(fromEnd ? i - 1 : i) - f.origin;
      f.y = f.x.crossProduct(-leader->normal());
      return true;
    }
  }
  return false;
}

// A multiline follows the rule of the light-weight polyline through its
// vertices (open, whatever the multiline) in the plane of its normal.
bool mlineFrame(OdDbMline* mline, OdGePoint3d const& p, Frame& f)
{
  const int n = mline->numVertices();
  if (n < 2)
    return false;
  const OdGeVector3d normal = mline->normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  // A scratch polyline that is not added to the database and goes away with its smart pointer.
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->setNormal(normal);
  for (int i = 0; i < n; ++i) {
    OdGePoint3d v = mline->vertexAt(i);
    v.transformBy(toPlane);
    // A light-weight polyline has a single elevation, so the first vertex sets it and the height
    // of the later ones is dropped.
    if (i == 0)
      pline->setElevation(v.z);
    // The zero bulge makes each segment straight, so the arc branch of polylineFrame is not
    // reached from here.
    pline->addVertexAt(unsigned(i), OdGePoint2d(v.x, v.y), 0, -1, -1);
  }
  return polylineFrame(pline.get(), p, f);
}

// The frame of the entity picked at p; false for a kind without a rule or
// geometry that gives none.
bool frameOf(OdDbEntity* entity, OdGePoint3d const& p, CJxDatabase* db, Frame& f)
{
  // The smart pointer from each cast is gone after its condition; the raw pointer stays valid
  // because the caller keeps the entity open throughout.
  if (OdDbArc* arc = OdDbArc::cast(entity).get()) {
    double s, e, t;
    OdGePoint3d q, sp, ep;
    if (!params(arc, s, e) || !closest(arc, p, q, t) || arc->getStartPoint(sp) != eOk || arc->getEndPoint(ep) != eOk)
      return false;
    f.origin = arc->center();
    // The half of the arc that holds the pick, judged by parameter, chooses the end X points to;
    // the exact middle goes to the end point.
    f.x = (t < s + (e - s) * 0.5 ? sp : ep) - f.origin;
    f.y = f.x.crossProduct(-arc->normal());
    return true;
  }
  if (OdDbCircle* circle = OdDbCircle::cast(entity).get()) {
    f.origin = circle->center();
    // X points at the pick itself, so the same circle gives a different turn for each point. A
    // pick at the centre gives a zero X, which SetUCS refuses.
    f.x = p - f.origin;
    f.y = f.x.crossProduct(-circle->normal());
    return true;
  }
  if (OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get()) {
    f.origin = ellipse->center();
    f.x = p - f.origin;
    f.y = f.x.crossProduct(-ellipse->normal());
    return true;
  }
  if (OdDbDimension* dimension = OdDbDimension::cast(entity).get()) {
    // The text's frame: the world's turned by the horizontal rotation.
    const double r = dimension->horizontalRotation();
    f.origin = dimension->textPosition();
    // A rotation of pi/2 gives X (0,1,0) and Y (-1,0,0).
    f.x = OdGeVector3d(std::cos(r), std::sin(r), 0);
    f.y = OdGeVector3d(-std::sin(r), std::cos(r), 0);
    return true;
  }
  if (OdDbLine* line = OdDbLine::cast(entity).get()) {
    const OdGePoint3d sp = line->startPoint(), ep = line->endPoint();
    if ((ep - sp).length() == 0)
      return false;
    double s, e, t;
    OdGePoint3d q;
    // The zero test protects the division that follows.
    if (!params(line, s, e) || !closest(line, p, q, t) || e == 0)
      return false;
    const bool fromEnd = t / e >= 0.5;
    f.origin = fromEnd ? ep : sp;
    const OdGePoint3d other = fromEnd ? sp : ep;
    const OdGeVector3d z(0, 0, 1);
    // The two products flatten the line's direction onto the world's XY plane: (3,0,4) gives Y
    // (0,3,0) and X (3,0,0). A vertical line leaves both zero and is refused later.
    f.y = z.crossProduct(other - f.origin);
    f.x = f.y.crossProduct(z);
    return true;
  }
  if (OdDbPoint* point = OdDbPoint::cast(entity).get()) {
    // A point has no direction, so the current axes are kept and only the origin moves.
    const ucs::Axes current = ucs::Current(db);
    f.origin = point->position();
    f.x = current.x;
    f.y = current.y;
    return true;
  }
  if (OdDb2dPolyline* pline = OdDb2dPolyline::cast(entity).get()) {
    // The first two vertices alone set the frame; the pick has no influence here.
    OdGePoint3d v[2];
    int count = 0;
    for (OdDbObjectIteratorPtr it = pline->vertexIterator(); !it->done() && count < 2; it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity().get());
      if (!vertex.isNull())
        v[count++] = vertex->position();
    }
    if (count < 2)
      return false;
    f.origin = v[0];
    f.x = v[1] - v[0];
    f.y = f.x.crossProduct(-pline->normal());
    return true;
  }
  if (OdDbSolid* solid = OdDbSolid::cast(entity).get()) {
    OdGePoint3d p0, p1;
    if (solid->getPointAt(0, p0) != eOk || solid->getPointAt(1, p1) != eOk)
      return false;
    f.origin = p0;
    f.x = p1 - p0;
    f.y = f.x.crossProduct(-solid->normal());
    return true;
  }
  if (OdDbFace* face = OdDbFace::cast(entity).get()) {
    OdGePoint3d v0, v1, v3;
    if (face->getVertexAt(0, v0) != eOk || face->getVertexAt(1, v1) != eOk || face->getVertexAt(3, v3) != eOk)
      return false;
    f.origin = v0;
    f.x = v1 - v0;
    // Takes from the edge to vertex 3 the part at right angles to X, so Y stays in the plane of
    // vertices 0, 1 and 3 even when the corner is not square.
    f.y = f.x.crossProduct(v3 - v0).crossProduct(f.x);
    return true;
  }
  if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
    f.origin = reference->position();
    f.x = turned(OdGeVector3d(1, 0, 0), reference->rotation());
    f.y = turned(OdGeVector3d(0, 1, 0), reference->rotation());
    return true;
  }
  if (OdDbText* text = OdDbText::cast(entity).get()) {
    f.origin = text->position();
    f.x = turned(OdGeVector3d(1, 0, 0), text->rotation());
    f.y = turned(OdGeVector3d(0, 1, 0), text->rotation());
    return true;
  }
  if (OdDbLeader* leader = OdDbLeader::cast(entity).get())
    return leaderFrame(leader, p, f);
  if (OdDbRay* ray = OdDbRay::cast(entity).get()) {
    f.origin = ray->basePoint();
    f.x = ray->unitDir();
    // The first product is horizontal and at right angles to the ray; the second turns it into the
    // vertical plane through the ray. A ray along the world's Z gives zero, which is refused
    // later.
    f.y = OdGeVector3d(0, 0, 1).crossProduct(f.x).crossProduct(f.x);
    return true;
  }
  if (OdDbSpline* spline = OdDbSpline::cast(entity).get()) {
    // The rule needs two distinct ends for its X axis, and a closed spline has none.
    if (spline->isClosed())
      return false;
    double s, e, t;
    OdGePoint3d q, sp, ep;
    if (!params(spline, s, e) || !closest(spline, p, q, t) || spline->getStartPoint(sp) != eOk ||
        spline->getEndPoint(ep) != eOk)
      return false;
    const bool fromEnd = s + (e - s) * 0.5 <= t;
    f.origin = fromEnd ? ep : sp;
    f.x = (fromEnd ? sp : ep) - f.origin;
    // No normal is read from the spline, so any perpendicular to X is taken as Y.
    f.y = f.x.perpVector();
    return true;
  }
  if (OdDbPolyline* pline = OdDbPolyline::cast(entity).get())
    return polylineFrame(pline, p, f);
  if (OdDbMline* mline = OdDbMline::cast(entity).get())
    return mlineFrame(mline, p, f);
  if (OdDbMText* text = OdDbMText::cast(entity).get()) {
    f.origin = text->location();
    f.x = text->direction();
    f.y = f.x.crossProduct(-text->normal());
    return true;
  }
  return false;
}

// Whether a pick at p finds the entity first.
bool picks(vqDocument_o* doc, OdDbObjectId const& id, OdGePoint3d const& p)
{
  CJxDocument* host = doc->GetJXDocument();
  CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
  // The selection set is created from the document's command context side, so a host that does not
  // offer it cannot pick.
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(host);
  if (!io || !context)
    return false;
  std::unique_ptr<CJxSelectionSet> set(CreateSelectionSet(context));
  if (!set)
    return false;
  OdArray<OdGePoint3d> points;
  points.append(p);
  io->DoSSGet(CJxUserIO::eSelectPoint, set.get(), 0x7F1FF, CJxString(), CJxString(), nullptr, &points, false, 121,
              nullptr);
  // Only the first hit counts: if another entity is found ahead of this one at p, the alignment is
  // refused.
  return set->GetLength() > 0 && set->GetId(0) == id;
}

} // namespace

// Checks that the object is an entity and that the point picks it, derives the frame, then leaves
// validation and the actual move to SetUCS. The point must hold exactly three coordinates.
int vqCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemByEntity(vqObject* entity,
                                                                                  QList<double> const& point)
{
  if (!entity || point.size() != 3)
    return 0;
  vqDbObject* object = dynamic_cast<vqDbObject*>(entity);
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!object || !db)
    return 0;
  const OdGePoint3d p(point[0], point[1], point[2]);
  try {
    const OdDbObjectId id = object->GetObjectId();
    if (OdDbEntity::cast(id.openObject().get()).isNull() || !picks(doc, id, p))
      return 0;
    OdDbEntityPtr opened = OdDbEntity::cast(id.openObject().get());
    Frame f;
    if (opened.isNull() || !frameOf(opened.get(), p, db, f))
      return 0;
    // The frame holds its own copies by now, so the entity can be closed before the current system
    // changes.
    opened.release();
    // Zero or parallel axes make no system: refused before anything is
    // saved.
    return SetUCS(f.origin, f.x, f.y);
  } catch (const OdError&) {
    return 0;
  }
}
