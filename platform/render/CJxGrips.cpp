/*
 * Lists the points by which an entity can be dragged, and changes the entity when one of them is.
 * JxGripPointsOf fixes the order of the points for each class and JxMoveGrip reads its index in
 * that same order, so the two must change together. JxGripsOf gathers the points of several
 * objects along with those indices. An entity of a class without a branch has no grips, and moving
 * one fails.
 */
#include "CJxGrips.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbEntity.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;

OdGePoint3d onCircle(const OdGePoint3d& c, double r, double angle)
{
  return OdGePoint3d(c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z);
}

double normalized(double a)
{
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// The centre of the circle through three points of the XY plane; false
// for points on one line.
bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& centre)
{
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double size = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)});
  // d is four times the signed area of the triangle, so it is measured against the square of the
  // points' extent and the test holds at any scale. Coinciding points fail it too, as 0 is not
  // greater than 0.
  if (!(std::fabs(d) > 1e-12 * size * size))
    return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre = OdGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
  return std::isfinite(centre.x) && std::isfinite(centre.y);
}

bool isFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
} // namespace

std::vector<OdGePoint3d> JxGripPointsOf(const OdDbEntity& entity)
{
  std::vector<OdGePoint3d> points;
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(&entity)) {
    const OdGePoint3d s = line->startPoint(), e = line->endPoint();
    points = {s, OdGePoint3d((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2), e};
  } else if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(&entity)) {
    const double s = arc->startAngle();
    double e = arc->endAngle();
    // An arc from 3π/2 to π/2 crosses zero: with its end at 5π/2 the middle is 2π, on the arc,
    // where the plain mean π would lie opposite.
    if (e < s)
      e += 2 * kPi;
    const OdGePoint3d c = arc->center();
    points = {c, onCircle(c, arc->radius(), s), onCircle(c, arc->radius(), (s + e) / 2), onCircle(c, arc->radius(), e)};
  } else if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(&entity)) {
    const OdGePoint3d c = circle->center();
    points = {c};
    for (int q = 0; q < 4; ++q)
      points.push_back(onCircle(c, circle->radius(), q * kPi / 2));
  } else if (const OdDbPolyline* pline = dynamic_cast<const OdDbPolyline*>(&entity)) {
    // One grip for each vertex, so the grip's index is the vertex number that JxMoveGrip hands to
    // setPointAt.
    for (unsigned i = 0; i < pline->numVerts(); ++i) {
      OdGePoint3d p;
      pline->getPointAt(i, p);
      points.push_back(p);
    }
  } else if (const OdDbPoint* point = dynamic_cast<const OdDbPoint*>(&entity)) {
    points = {point->position()};
  }
  return points;
}

bool JxMoveGrip(OdDbEntity& entity, int index, const OdGePoint3d& to)
{
  const std::vector<OdGePoint3d> grips = JxGripPointsOf(entity);
  // Checked against the grips as they are now, which also keeps a polyline's index within its
  // vertices.
  if (index < 0 || index >= int(grips.size()) || !isFinite(to))
    return false;
  const OdGeVector3d offset = to - grips[index];
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(&entity)) {
    // The ends move alone; the middle grip carries the whole line along, keeping its length and
    // direction.
    if (index == 0)
      line->setStartPoint(to);
    else if (index == 2)
      line->setEndPoint(to);
    else
      entity.transformBy(OdGeMatrix3d::translation(offset));
    return true;
  }
  if (OdDbArc* arc = dynamic_cast<OdDbArc*>(&entity)) {
    if (index == 0) {
      arc->setCenter(to);
      return true;
    }
    // Grip 0 is the centre, hence index - 1. The two grips not dragged stay put and a new circle
    // is laid through all three; if they fall on one line the arc is left unchanged.
    OdGePoint3d p[3] = {grips[1], grips[2], grips[3]};
    p[index - 1] = to;
    OdGePoint3d centre;
    if (!circleThrough(p[0], p[1], p[2], centre))
      return false;
    const double r = centre.distanceTo(p[0]);
    const double a0 = normalized(std::atan2(p[0].y - centre.y, p[0].x - centre.x));
    const double am = normalized(std::atan2(p[1].y - centre.y, p[1].x - centre.x));
    const double a1 = normalized(std::atan2(p[2].y - centre.y, p[2].x - centre.x));
    // The arc runs counter-clockwise; its middle grip says which way round.
    const bool forward = normalized(am - a0) < normalized(a1 - a0);
    arc->setCenter(centre);
    arc->setRadius(r);
    arc->setStartAngle(forward ? a0 : a1);
    arc->setEndAngle(forward ? a1 : a0);
    return true;
  }
  if (OdDbCircle* circle = dynamic_cast<OdDbCircle*>(&entity)) {
    if (index == 0) {
      circle->setCenter(to);
      return true;
    }
    // Whichever quarter grip is dragged, only its distance from the centre counts. A radius of
    // zero is refused.
    const double r = circle->center().distanceTo(to);
    if (!(r > 0))
      return false;
    circle->setRadius(r);
    return true;
  }
  if (OdDbPolyline* pline = dynamic_cast<OdDbPolyline*>(&entity)) {
    // Vertices are set in two dimensions, so the z of the target is dropped.
    pline->setPointAt(unsigned(index), OdGePoint2d(to.x, to.y));
    return true;
  }
  if (OdDbPoint* point = dynamic_cast<OdDbPoint*>(&entity)) {
    point->setPosition(to);
    return true;
  }
  return false;
}

std::vector<CJxGrip> JxGripsOf(const OdArray<OdDbObjectId>& ids)
{
  std::vector<CJxGrip> grips;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity;
    try {
      entity = OdDbEntity::cast(id.openObject().get());
    } catch (const OdError&) {
      // An object that cannot be opened is passed over, and the others still get their grips.
      continue;
    }
    if (entity.isNull())
      continue;
    const std::vector<OdGePoint3d> points = JxGripPointsOf(*entity);
    for (size_t i = 0; i < points.size(); ++i)
      grips.push_back(CJxGrip{id, int(i), points[i]});
  }
  return grips;
}
