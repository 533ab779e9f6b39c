/*
 * Creates the math objects and transforms and measures distances between pairs of them. Creators
 * cast their arguments through small helpers, refuse null or foreign objects by returning 0, and
 * pass results out with the parent that vqMathResultParent picks. Transform creators fill a kit
 * matrix and end in give, while the arc creators for circles first try the input on a scratch kit
 * arc. Distance sorts its two objects by kind and hands each pairing to the class that can solve
 * it.
 */
#include "vqMathUtility_o.h"
#include "vqMathCircArc_o.h"
#include "vqMathEllipArc_o.h"
#include "vqMathLine_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGeLine3d.h>

namespace {

// Callers check result beforehand, since it is written here without a test.
int give(vqMathUtility_o* maker, const OdGeMatrix3d& matrix, vqMathTransform** result)
{
  vqMathTransform_o* t = vqMathResult(new vqMathTransform_o(vqMathResultParent(maker)));
  t->m_matrix = matrix;
  *result = t;
  return 1;
}

// These casts accept null and yield null, so one test in the caller covers both a missing argument
// and one of the wrong class.
vqMathPoint_o* point(vqObject* o) { return dynamic_cast<vqMathPoint_o*>(o); }
vqMathVector_o* vector(vqObject* o) { return dynamic_cast<vqMathVector_o*>(o); }
vqMathPlane_o* plane(vqObject* o) { return dynamic_cast<vqMathPlane_o*>(o); }
vqMathLine_o* line(vqObject* o) { return dynamic_cast<vqMathLine_o*>(o); }

// The kit curve of a circular or elliptical math arc; null for any other
// object.
const OdGeCurve3d* arcCurve(vqObject* o)
{
  // Distance relies on these two classes being the only arcs: whatever is not circular is cast
  // statically to the elliptical one. A further kind added here needs its own branch there.
  if (auto* c = dynamic_cast<vqMathCircArc_o*>(o))
    return &c->m_arc;
  if (auto* e = dynamic_cast<vqMathEllipArc_o*>(o))
    return &e->m_arc;
  return nullptr;
}

} // namespace

vqMathUtility_o::vqMathUtility_o(vqObject* parent)
{
  setVqType(vqMathUtilityType);
  if (parent)
    setVqParent(parent);
}

vqMathUtility_o::~vqMathUtility_o() = default;

// There is no state to compare, so sameness means being the same object.
int vqMathUtility_o::IsSame(vqMathUtility* other) { return other == this; }

int vqMathUtility_o::CreateTransform(QList<double> const& numbers, vqMathTransform** result)
{
  // Fewer than 16 numbers are refused; further ones are ignored.
  if (!result || numbers.size() < 16)
    return 0;
  OdGeMatrix3d m;
  // The numbers run row by row: number 7, counted from 0, lands in row 1, column 3, the Y part of
  // the translation.
  for (int k = 0; k < 16; ++k)
    m.entry[k / 4][k % 4] = numbers[k];
  return give(this, m, result);
}

int vqMathUtility_o::CreateTransformRotation(vqMathPoint* center, vqMathVector* axis, double angle,
                                             vqMathTransform** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* a = vector(axis);
  // An axis without length within the kit's tolerance gives no direction to turn about.
  if (!c || !a || !result || a->m_vector.isZeroLength(OdGeContext::gTol))
    return 0;
  return give(this, OdGeMatrix3d().setToRotation(angle, a->m_vector, c->m_point), result);
}

int vqMathUtility_o::CreateTransformMirroringAboutPoint(vqMathPoint* mirror, vqMathTransform** result)
{
  vqMathPoint_o* p = point(mirror);
  if (!p || !result)
    return 0;
  return give(this, OdGeMatrix3d().setToMirroring(p->m_point), result);
}

int vqMathUtility_o::CreateTransformMirroringAboutLine(vqMathLine* mirror, vqMathTransform** result)
{
  vqMathLine_o* l = line(mirror);
  if (!l || !result)
    return 0;
  OdGeLine3d whole;
  // Takes the unbounded line under a ray or segment, so mirroring does not depend on where the
  // line starts or stops.
  l->m_line->getLine(whole);
  return give(this, OdGeMatrix3d().setToMirroring(whole), result);
}

int vqMathUtility_o::CreateTransformMirroringAboutPlane(vqMathPlane* mirror, vqMathTransform** result)
{
  vqMathPlane_o* p = plane(mirror);
  if (!p || !result)
    return 0;
  return give(this, OdGeMatrix3d().setToMirroring(p->m_plane), result);
}

int vqMathUtility_o::CreateTransformProjection(vqMathPlane* onto, vqMathVector* direction, vqMathTransform** result)
{
  vqMathPlane_o* p = plane(onto);
  vqMathVector_o* d = vector(direction);
  if (!p || !d || !result || d->m_vector.isZeroLength(OdGeContext::gTol))
    return 0;
  // The projection may be rejected by the kit with an exception; nothing has been written to
  // result by then.
  try {
    return give(this, OdGeMatrix3d().setToProjection(p->m_plane, d->m_vector), result);
  } catch (const OdError&) {
    return 0;
  }
}

int vqMathUtility_o::CreateTransformScaling(vqMathPoint* center, double scale, vqMathTransform** result)
{
  vqMathPoint_o* c = point(center);
  // Negating the comparison refuses zero, negative and NaN factors in one test.
  if (!c || !result || !(scale > 0))
    return 0;
  return give(this, OdGeMatrix3d().setToScaling(scale, c->m_point), result);
}

int vqMathUtility_o::CreateTransformTranslation(vqMathVector* by, vqMathTransform** result)
{
  vqMathVector_o* v = vector(by);
  // A zero translation is refused as well, so this call cannot be used to obtain an identity
  // transform.
  if (!v || !result || v->m_vector.isZeroLength(OdGeContext::gTol))
    return 0;
  return give(this, OdGeMatrix3d().setToTranslation(v->m_vector), result);
}

int vqMathUtility_o::CreatePoint(double x, double y, double z, vqMathPoint** result)
{
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), x, y, z));
  return 1;
}

int vqMathUtility_o::CreateVector(double x, double y, double z, vqMathVector** result)
{
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathVector_o(vqMathResultParent(this), x, y, z));
  return 1;
}

int vqMathUtility_o::CreateLine(double x1, double y1, double z1, double x2, double y2, double z2,
                                vqMathLineType_e type, vqMathLine** result)
{
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathLine_o(vqMathResultParent(this), x1, y1, z1, x2, y2, z2, type));
  return 1;
}

// The direction is not normalized on this path. For a bounded line its length becomes the line's
// length; for the other types it sets where the second defining point lies.
int vqMathUtility_o::CreateLineByPointAndDirection(double x, double y, double z, vqMathVector* direction,
                                                   vqMathLineType_e type, vqMathLine** result)
{
  vqMathVector_o* d = vector(direction);
  if (!d || !result)
    return 0;
  *result = vqMathResult(new vqMathLine_o(vqMathResultParent(this), x, y, z, d->m_vector, type));
  return 1;
}

// Projects the point onto the line and then clamps the foot to the part of the line that exists.
// Returns null when either argument is null or foreign.
vqMathPoint* vqMathUtility_o::ClosestPointTo(vqMathLine* of, vqMathPoint* to)
{
  vqMathLine_o* l = line(of);
  vqMathPoint_o* p = point(to);
  if (!l || !p)
    return nullptr;
  const OdGePoint3d a = l->StartPoint();
  OdGeVector3d u = l->EndPoint() - a;
  u.normalize(OdGeContext::gTol);
  // With u of unit length, t is the signed distance from the start. For the segment (0,0,0) to
  // (4,0,0), the point (1,3,0) gives t = 1 and the foot (1,0,0).
  const double t = (p->m_point - a).dotProduct(u);
  OdGePoint3d at = a + u * t;
  // A foot before the start is pulled back to it; an unbounded line skips both clamps.
  if ((l->m_type == vqMathLineType_Ray || l->m_type == vqMathLineType_Bounded) && t < 0)
    at = a;
  else if (l->m_type == vqMathLineType_Bounded) {
    double length = 0;
    l->GetLength(&length);
    // On the same segment the point (6,3,0) gives t = 6 > 4, so the answer is the end (4,0,0).
    if (t > length)
      at = l->EndPoint();
  }
  return vqMathResult(new vqMathPoint_o(vqMathResultParent(this), at.x, at.y, at.z));
}

int vqMathUtility_o::CreateXYPlane(vqMathPlane** result)
{
  // The kit's constant is copied into the new object, so changing the returned plane leaves the
  // constant alone. The YZ and ZX versions work alike.
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kXYPlane));
  return 1;
}

int vqMathUtility_o::CreateYZPlane(vqMathPlane** result)
{
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kYZPlane));
  return 1;
}

int vqMathUtility_o::CreateZXPlane(vqMathPlane** result)
{
  if (!result)
    return 0;
  *result = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kZXPlane));
  return 1;
}

int vqMathUtility_o::CreatePlaneByNormal(vqMathPoint* origin, vqMathVector* normal, vqMathPlane** result)
{
  vqMathPoint_o* o = point(origin);
  vqMathVector_o* n = vector(normal);
  if (!o || !n || !result)
    return 0;
  // The kit may throw for a normal it cannot use, which is reported as 0.
  try {
    *result = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), OdGePlane(o->m_point, n->m_vector)));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathUtility_o::CreatePlaneByUV(vqMathPoint* origin, vqMathVector* u, vqMathVector* v, vqMathPlane** result)
{
  vqMathPoint_o* o = point(origin);
  vqMathVector_o* a = vector(u);
  vqMathVector_o* b = vector(v);
  if (!o || !a || !b || !result)
    return 0;
  // Two axes along one line, or one without length, span no plane.
  if (a->m_vector.crossProduct(b->m_vector).isZeroLength())
    return 0;
  *result = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), OdGePlane(o->m_point, a->m_vector, b->m_vector)));
  return 1;
}

// Handles point, line and arc in any pairing, and a plane together with a point; other pairings
// return 0. point1 lies on the first object and point2 on the second, whichever order the kinds
// come in. On failure after the argument checks the distance is 0 and the two points are not
// written.
int vqMathUtility_o::Distance(vqObject* first, vqObject* second, vqMathPoint** point1, vqMathPoint** point2,
                              double* result)
{
  if (!first || !second || !point1 || !point2 || !result)
    return 0;
  *result = 0;
  vqMathPoint_o* p1 = point(first);
  vqMathPoint_o* p2 = point(second);
  const OdGeCurve3d* arc1 = arcCurve(first);
  const OdGeCurve3d* arc2 = arcCurve(second);
  vqMathLine_o* l1 = line(first);
  vqMathLine_o* l2 = line(second);
  // The static cast holds because the points passed to it were made by the classes here as
  // vqMathPoint_o.
  auto pointOf = [](vqMathPoint* p) { return static_cast<vqMathPoint_o*>(p)->m_point; };
  try {
    // A point given as input is returned as the very same object, not a copy, so changing the
    // output changes the input. The other branches with a point do likewise.
    if (p1 && p2) {
      *result = p1->m_point.distanceTo(p2->m_point);
      *point1 = p1;
      *point2 = p2;
      return 1;
    }
    if ((p1 && l2) || (l1 && p2)) {
      // The line argument comes first whatever the order of the inputs; the assignments below
      // restore that order.
      vqMathPoint* foot = ClosestPointTo(p1 ? l2 : l1, p1 ? p1 : p2);
      *result = pointOf(foot).distanceTo((p1 ? p1 : p2)->m_point);
      *point1 = p1 ? static_cast<vqMathPoint*>(p1) : foot;
      *point2 = p1 ? foot : static_cast<vqMathPoint*>(p2);
      return 1;
    }
    if ((p1 && arc2) || (arc1 && p2)) {
      const OdGeCurve3d* arc = p1 ? arc2 : arc1;
      vqMathPoint_o* p = p1 ? p1 : p2;
      // The kit's curve interface serves circular and elliptical arcs alike, so no split by class
      // is needed here.
      const OdGePoint3d q = arc->closestPointTo(p->m_point, OdGeContext::gTol);
      vqMathPoint* onArc = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), q.x, q.y, q.z));
      *result = q.distanceTo(p->m_point);
      *point1 = p1 ? static_cast<vqMathPoint*>(p1) : onArc;
      *point2 = p1 ? onArc : static_cast<vqMathPoint*>(p2);
      return 1;
    }
    if ((l1 || arc1) && (l2 || arc2)) {
      // The first object's closest-point operation against the second: the
      // point on the second comes first, the one on the first after it.
      vqMathPoint* onSecond = nullptr;
      // Local pointers keep the caller's outputs untouched until the search has succeeded.
      vqMathPoint* onFirst = nullptr;
      int ok = 0;
      // In each branch the method belongs to the first object, except for two arcs, which go to a
      // shared function. Keep the order of the two outputs when adding a branch, or the points
      // swap sides.
      if (l1 && l2)
        ok = l1->GetClosestPointToLinearObject(l2, &onSecond, &onFirst);
      else if (l1)
        ok = dynamic_cast<vqMathCircArc_o*>(second)
               ? l1->GetClosestPointToCircArc(static_cast<vqMathCircArc_o*>(second), &onSecond, &onFirst)
               : l1->GetClosestPointToEllipArc(static_cast<vqMathEllipArc_o*>(second), &onSecond, &onFirst);
      else if (l2)
        ok = dynamic_cast<vqMathCircArc_o*>(first)
               ? static_cast<vqMathCircArc_o*>(first)->GetClosestPointToLinearObject(l2, &onSecond, &onFirst)
               : static_cast<vqMathEllipArc_o*>(first)->GetClosestPointToLinearObject(l2, &onSecond, &onFirst);
      else
        ok = vqMathArcsClosestPoints(this, first, second, &onSecond, &onFirst);
      // The pointers are tested as well as the status, because the distance below reads through
      // both.
      if (!ok || !onSecond || !onFirst)
        return 0;
      *result = pointOf(onFirst).distanceTo(pointOf(onSecond));
      *point1 = onFirst;
      *point2 = onSecond;
      return 1;
    }
  } catch (const OdError&) {
    *result = 0;
    return 0;
  }
  // Reached when the pairing contains no match above. If the first object is the point, the second
  // must be the plane, and the other way round; two planes, or a plane with a line or arc, end in
  // 0.
  vqMathPlane_o* onPlane = plane(p1 ? second : first);
  vqMathPoint_o* p = p1 ? p1 : p2;
  if (!onPlane || !p)
    return 0;
  vqMathPoint* foot = nullptr;
  // The plane can report success and still give no foot when its axes are parallel, hence the
  // second test.
  if (!onPlane->GetClosestPointTo(p, &foot) || !foot)
    return 0;
  *result = p->m_point.distanceTo(pointOf(foot));
  *point1 = p1 ? static_cast<vqMathPoint*>(p1) : foot;
  *point2 = p1 ? foot : static_cast<vqMathPoint*>(p2);
  return 1;
}

int vqMathUtility_o::CreateCircle(vqMathPoint* center, vqMathVector* normal, double radius, vqMathCircArc** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* n = vector(normal);
  if (!c || !n || !result)
    return 0;
  OdGeCircArc3d arc;
  // The scratch arc exists to obtain the kit's verdict: set returns a status, which a constructor
  // cannot. The real object is then built from the same input.
  if (arc.set(c->m_point, n->m_vector, radius) != eOk)
    return 0;
  *result = vqMathResult(new vqMathCircArc_o(vqMathResultParent(this), c, n, radius));
  return 1;
}

int vqMathUtility_o::CreateCircArc(vqMathPoint* center, vqMathVector* normal, vqMathVector* refVector, double radius,
                                   double startAngle, double endAngle, vqMathCircArc** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* n = vector(normal);
  vqMathVector_o* r = vector(refVector);
  if (!c || !n || !r || !result)
    return 0;
  OdGeCircArc3d arc;
  // The same trial as for a whole circle, here covering the reference vector and the angles too.
  if (arc.set(c->m_point, n->m_vector, r->m_vector, radius, startAngle, endAngle) != eOk)
    return 0;
  *result = vqMathResult(new vqMathCircArc_o(vqMathResultParent(this), c, n, r, radius, startAngle, endAngle));
  return 1;
}

int vqMathUtility_o::CreateCircArcBy3Points(vqMathPoint* start, vqMathPoint* through, vqMathPoint* end,
                                            vqMathCircArc** result)
{
  vqMathPoint_o* a = point(start);
  vqMathPoint_o* b = point(through);
  vqMathPoint_o* c = point(end);
  if (!a || !b || !c || !result)
    return 0;
  // Two coinciding points leave the circle undetermined, so each pair is compared, within
  // tolerance, before the kit is asked.
  if (a->IsSame(b) || b->IsSame(c) || c->IsSame(a))
    return 0;
  OdGeCircArc3d arc;
  // Three distinct points may still fail to define a circle, for example when they lie on one
  // line; the status decides.
  if (arc.set(a->m_point, b->m_point, c->m_point) != eOk)
    return 0;
  *result = vqMathResult(new vqMathCircArc_o(vqMathResultParent(this), a, b, c));
  return 1;
}

int vqMathUtility_o::CreateEllipse(vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                                   double majorRadius, double minorRadius, vqMathEllipArc** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* a = vector(majorAxis);
  vqMathVector_o* b = vector(minorAxis);
  if (!c || !a || !b || !result)
    return 0;
  *result = vqMathResult(new vqMathEllipArc_o(vqMathResultParent(this), c, a, b, majorRadius, minorRadius));
  return 1;
}

int vqMathUtility_o::CreateEllipArc(vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                                    double majorRadius, double minorRadius, double startAngle, double endAngle,
                                    vqMathEllipArc** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* a = vector(majorAxis);
  vqMathVector_o* b = vector(minorAxis);
  if (!c || !a || !b || !result)
    return 0;
  *result = vqMathResult(new vqMathEllipArc_o(vqMathResultParent(this), c, a, b, majorRadius, minorRadius, startAngle, endAngle));
  return 1;
}

// Builds the arc through the three points and then opens it to a full turn, so the circle's angles
// start at the first point's end of the arc.
int vqMathUtility_o::CreateCircleBy3Points(vqMathPoint* first, vqMathPoint* second, vqMathPoint* third,
                                           vqMathCircArc** result)
{
  if (!result)
    return 0;
  *result = nullptr;
  vqMathCircArc* arc = nullptr;
  // Collecting the arc in a local pointer keeps the output null if the points are refused.
  if (!CreateCircArcBy3Points(first, second, third, &arc) || !arc)
    return 0;
  double start = 0;
  arc->get_StartAngle(&start);
  // The added value is two pi, one full turn in radians. Counting from the arc's own start angle
  // closes the circle even when that angle is not 0.
  arc->put_EndAngle(start + 6.283185307179586);
  *result = arc;
  return 1;
}
