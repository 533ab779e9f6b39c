/*
 * Wraps an unbounded line, a ray or a segment of the kit behind one class and answers geometric
 * queries about it. The type fixed at construction picks the kit class; moving an end rebuilds the
 * kit object with the same type, while a transform changes it in place. Queries cast their
 * arguments first, return 0 on a bad one and hand back newly made points. Intersections return 1
 * with a null point when nothing meets, so callers must test the pointer as well as the return
 * value.
 */
#include "vqMathLine_o.h"
#include "vqMathCircArc_o.h"
#include "vqMathEllipArc_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGeLine3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGePointOnCurve3d.h>
#include <OdGeRay3d.h>
#include <cmath>
#include <vector>

namespace {

// The vector's length matters: a segment from (1, 0, 0) with vector (0, 3, 0) ends at (1, 3, 0). A
// type other than ray or bounded falls through to the unbounded line.
std::unique_ptr<OdGeLinearEnt3d> make(vqMathLineType_e type, const OdGePoint3d& point, const OdGeVector3d& vector)
{
  if (type == vqMathLineType_Ray)
    return std::unique_ptr<OdGeLinearEnt3d>(new OdGeRay3d(point, vector));
  if (type == vqMathLineType_Bounded)
    return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLineSeg3d(point, vector));
  return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLine3d(point, vector));
}

// The maker serves as parent only when there is no application object; see vqMathResultParent.
vqMathPoint_o* newPoint(vqObject* maker, const OdGePoint3d& p)
{
  return vqMathResult(new vqMathPoint_o(vqMathResultParent(maker), p.x, p.y, p.z));
}

} // namespace

// Gives the other math classes the kit line, or null for a null or foreign object. The wrapper
// keeps ownership, and setPoints replaces the kit object, so the pointer must not be kept across a
// change of the line.
const OdGeLinearEnt3d* vqMathLineValue(vqMathLine* line)
{
  vqMathLine_o* l = dynamic_cast<vqMathLine_o*>(line);
  return l ? l->m_line.get() : nullptr;
}

// The default line starts at the origin and runs along X; a bounded one is the unit segment ending
// at (1, 0, 0).
vqMathLine_o::vqMathLine_o(vqObject* parent, vqMathLineType_e type)
    : m_line(make(type, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0))), m_type(type)
{
  setVqType(vqMathLineType);
  if (parent)
    setVqParent(parent);
}

vqMathLine_o::vqMathLine_o(vqObject* parent, double x1, double y1, double z1, double x2, double y2, double z2,
                           vqMathLineType_e type)
    : m_line(make(type, OdGePoint3d(x1, y1, z1), OdGePoint3d(x2, y2, z2) - OdGePoint3d(x1, y1, z1))), m_type(type)
{
  setVqType(vqMathLineType);
  if (parent)
    setVqParent(parent);
}

vqMathLine_o::vqMathLine_o(vqObject* parent, double x, double y, double z, const OdGeVector3d& direction,
                           vqMathLineType_e type)
    : m_line(make(type, OdGePoint3d(x, y, z), direction)), m_type(type)
{
  setVqType(vqMathLineType);
  if (parent)
    setVqParent(parent);
}

vqMathLine_o::~vqMathLine_o() = default;

// The kit object is replaced instead of edited, which lets one path serve all three types. Passing
// end - start puts the second defining point exactly at end.
void vqMathLine_o::setPoints(const OdGePoint3d& start, const OdGePoint3d& end)
{
  m_line = make(m_type, start, end - start);
}

int vqMathLine_o::IsSame(vqMathLine* other)
{
  const OdGeLinearEnt3d* o = vqMathLineValue(other);
  return o && *m_line == *o;
}

int vqMathLine_o::get_StartPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, StartPoint());
  return 1;
}

int vqMathLine_o::put_StartPoint(vqMathPoint* point)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p)
    return 0;
  // The other defining point stays where it is, so moving one end generally changes the direction
  // and, for a segment, the length.
  setPoints(p->m_point, EndPoint());
  return 1;
}

int vqMathLine_o::get_EndPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, EndPoint());
  return 1;
}

int vqMathLine_o::put_EndPoint(vqMathPoint* point)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p)
    return 0;
  setPoints(StartPoint(), p->m_point);
  return 1;
}

int vqMathLine_o::GetType(vqMathLineType_e* type)
{
  if (!type)
    return 0;
  *type = m_type;
  return 1;
}

int vqMathLine_o::GetDirection(vqMathVector** direction)
{
  if (!direction)
    return 0;
  *direction = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_line->direction()));
  return 1;
}

int vqMathLine_o::GetLength(double* length)
{
  if (!length)
    return 0;
  // Rays and unbounded lines have no length: the output is still set to 0, but the return value
  // reports failure. The check also guards the cast below, which is valid only because make builds
  // an OdGeLineSeg3d for the bounded type.
  if (m_type != vqMathLineType_Bounded) {
    *length = 0;
    return 0;
  }
  *length = static_cast<OdGeLineSeg3d*>(m_line.get())->length();
  return 1;
}

// One number serves as both the point and the vector tolerance of the kit's test.
int vqMathLine_o::IsParallelToLine(vqMathLine* line, double tolerance, bool* result)
{
  const OdGeLinearEnt3d* o = vqMathLineValue(line);
  if (!o || !result)
    return 0;
  *result = m_line->isParallelTo(*o, OdGeTol(tolerance, tolerance));
  return 1;
}

int vqMathLine_o::IsPerpendicularToLine(vqMathLine* line, double tolerance, bool* result)
{
  const OdGeLinearEnt3d* o = vqMathLineValue(line);
  if (!o || !result)
    return 0;
  *result = m_line->isPerpendicularTo(*o, OdGeTol(tolerance, tolerance));
  return 1;
}

int vqMathLine_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_line->transformBy(t->m_matrix);
  return 1;
}

int vqMathLine_o::IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point)
{
  const OdGeLinearEnt3d* o = vqMathLineValue(line);
  if (!o || !point)
    return 0;
  *point = nullptr;
  OdGePoint3d at;
  // Finding no intersection is a valid answer, not an error: the call returns 1 and leaves the
  // point null.
  if (m_line->intersectWith(*o, at, OdGeContext::gTol))
    *point = newPoint(this, at);
  return 1;
}

int vqMathLine_o::IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !point)
    return 0;
  *point = nullptr;
  OdGePoint3d at;
  if (m_line->intersectWith(*p, at, OdGeContext::gTol))
    *point = newPoint(this, at);
  return 1;
}

int vqMathLine_o::GetClosestPointTo(vqMathPoint* point, vqMathPoint** result)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p || !result)
    return 0;
  // The kit throws for some input; the error is turned into a return of 0 and the caller's output
  // is left untouched.
  try {
    *result = newPoint(this, m_line->closestPointTo(p->m_point, OdGeContext::gTol));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathLine_o::GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onOther, vqMathPoint** onThis)
{
  vqMathLine_o* other = dynamic_cast<vqMathLine_o*>(line);
  if (!other || !onOther || !onThis)
    return 0;
  *onOther = nullptr;
  *onThis = nullptr;
  try {
    // Each line stands by two of its points: its start and the point at
    // parameter 1 (a ray's or an unbounded line's second defining point).
    const OdGePoint3d A = StartPoint(), B = EndPoint(), C = other->StartPoint(), D = other->EndPoint();
    // With s and t as the parameters along u and v, the common perpendicular of the two lines is
    // parallel to n. Parallel lines, or a line whose two points coincide, give n = 0 and go
    // straight to the comparison of ends.
    const OdGeVector3d u = A - B, v = C - D;
    const OdGeVector3d n = v.crossProduct(u);
    const double nn = n.dotProduct(n);
    OdGePoint3d pa, pb;
    bool found = false;
    if (nn > 0) {
      // Dividing by nn makes the two dot products below come out as the parameters themselves. For
      // A (0,0,0), B (1,0,0), C (2,3,1), D (2,4,1): n = (0,0,-1), w = (-3,2,0), w.v = -2 and w.u =
      // 3, giving pa = (2,0,0) and pb = (2,0,1), one unit apart.
      const OdGeVector3d m = n * (1 / nn);
      const OdGeVector3d w = (C - A).crossProduct(m);
      pa = A + u * w.dotProduct(v);
      pb = C + v * w.dotProduct(u);
      // The formula treats both lines as unbounded, so its answer counts only if each foot lies
      // within the actual ray or segment.
      found = other->m_line->isOn(pb, OdGeContext::gTol) && m_line->isOn(pa, OdGeContext::gTol);
    }
    if (!found) {
      // The nearest of the pairs of ends and their feet; the first wins ties.
      const std::pair<OdGePoint3d, OdGePoint3d> pairs[] = {
          {C, m_line->closestPointTo(C, OdGeContext::gTol)},
          {D, m_line->closestPointTo(D, OdGeContext::gTol)},
          {other->m_line->closestPointTo(A, OdGeContext::gTol), A},
          {other->m_line->closestPointTo(B, OdGeContext::gTol), B},
          {C, A}, {C, B}, {D, A}, {D, B}};
      // A negative value marks that no pair has been measured yet, since distances are never
      // negative.
      double best = -1;
      for (const auto& p : pairs) {
        const double d = p.first.distanceTo(p.second);
        if (best < 0 || d < best) {
          best = d;
          pb = p.first;
          pa = p.second;
        }
      }
    }
    *onOther = newPoint(this, pb);
    *onThis = newPoint(this, pa);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathLine_o::GetClosestPointTo(vqObject* object, vqMathPoint** result)
{
  if (!object || !result)
    return 0;
  // The type tag chooses the branch and the cast then confirms the class. The result is the point
  // on this line; the nearest point on the other line is computed but dropped. Objects other than
  // lines and points return 0.
  try {
    OdGePointOnCurve3d onThis;
    if (object->getVqType() == vqMathLineType) {
      const vqMathLine_o* other = dynamic_cast<vqMathLine_o*>(object);
      if (!other)
        return 0;
      OdGePointOnCurve3d onOther;
      m_line->getClosestPointTo(*other->m_line, onThis, onOther, OdGeContext::gTol);
    } else if (object->getVqType() == vqMathPointType) {
      const vqMathPoint_o* point = dynamic_cast<vqMathPoint_o*>(object);
      if (!point)
        return 0;
      m_line->getClosestPointTo(point->m_point, onThis, OdGeContext::gTol);
    } else {
      return 0;
    }
    *result = newPoint(this, onThis.point());
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathLine_o::IsParallelToPlane(vqMathPlane* plane, double tolerance, bool* result)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !result)
    return 0;
  try {
    *result = m_line->isParallelTo(*p, OdGeTol(tolerance, tolerance));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathLine_o::IsPerpendicularToPlane(vqMathPlane* plane, double tolerance, bool* result)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !result)
    return 0;
  try {
    *result = m_line->isPerpendicularTo(*p, OdGeTol(tolerance, tolerance));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// Looks for an intersection first, then gathers pairs of arc point and line point that may be
// nearest, and finally lets the kit's own search override the best of them. Both outputs are null
// when the call fails after the argument checks.
int vqMathLine_o::GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onArc, vqMathPoint** onThis)
{
  vqMathCircArc_o* circle = dynamic_cast<vqMathCircArc_o*>(arc);
  if (!circle || !onArc || !onThis)
    return 0;
  *onArc = nullptr;
  *onThis = nullptr;
  const OdGeCircArc3d& kit = circle->m_arc;
  const OdGeTol& tol = OdGeContext::gTol;
  const double r = kit.radius();
  const OdGePoint3d c = kit.center();
  try {
    // Handling a vanishing circle here also keeps the divisions by r below away from zero.
    if (r < 1e-10) {
      // No more than its centre.
      *onThis = newPoint(this, m_line->closestPointTo(c, tol));
      *onArc = newPoint(this, c);
      return 1;
    }
  } catch (const OdError&) {
    return 0;
  }
  const OdGePoint3d S = kit.startPoint(), E = kit.endPoint();
  try {
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    // Where they meet the distance is 0, so the first intersection serves for both outputs even if
    // there are two. A kit error here is swallowed on purpose: the distance search below can still
    // answer.
    if (kit.intersectWith(*m_line, n, p1, p2, tol)) {
      *onArc = newPoint(this, p1);
      *onThis = newPoint(this, p1);
      return 1;
    }
  } catch (const OdError&) {
  }
  try {
    // The circle's plane measured in radii from the centre: the unit circle.
    const OdGeVector3d n = kit.normal().normal(tol);
    // With n of unit length, e1 and e2 are perpendicular unit vectors in the circle's plane,
    // whichever perpendicular the kit picks for e1.
    const OdGeVector3d e1 = n.perpVector().normal(tol), e2 = n.crossProduct(e1);
    // Drops the height above the plane: for r = 2, a point 4 along e1 and 5 along n becomes (2,
    // 0).
    auto plane = [&](const OdGePoint3d& p) {
      const OdGeVector3d v = p - c;
      return OdGeVector3d(v.dotProduct(e1) / r, v.dotProduct(e2) / r, 0);
    };
    // Goes back from plane coordinates to a point in space, lying in the circle's plane.
    auto space = [&](double x, double y) { return c + e1 * (r * x) + e2 * (r * y); };
    // Two points of the line stand for its direction; only the ends it has
    // take part as ends.
    const OdGePoint3d P0 = StartPoint(), P1 = EndPoint();
    OdGePoint3d A, B;
    // A ray has a start but no end and an unbounded line has neither, so P0 and P1 must not be
    // used as real ends without these flags.
    const bool hasA = m_line->hasStartPoint(A), hasB = m_line->hasEndPoint(B);
    // The projected line is a + t * d. d points from P1 back to P0, which does no harm because
    // both roots and both signs are tried below.
    const OdGeVector3d a = plane(P0), d = a - plane(P1);
    const double eps = 1e-12;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> pairs;
    // Keeps a circle point only if it lies on the arc itself, then pairs it with the nearest point
    // the line really has.
    auto candidate = [&](double x, double y) {
      const OdGePoint3d q = space(x, y);
      if (kit.isOn(q, tol))
        pairs.push_back({q, m_line->closestPointTo(q, tol)});
    };
    const double L = std::hypot(d.x, d.y), la = std::hypot(a.x, a.y);
    // The projection shrinks to one point, so the line is perpendicular to the circle's plane.
    if (L <= eps) {
      if (la <= eps) {
        // Along the axis: every point of the circle is as near.
        *onArc = newPoint(this, S);
        *onThis = newPoint(this, m_line->closestPointTo(c, tol));
        return 1;
      }
      // The circle points towards and away from the projected point are its nearest and farthest.
      // Both are offered because a partial arc may lack the nearer one: for a = (0.5, 0) they are
      // (1, 0) and (-1, 0).
      candidate(-a.x / la, -a.y / la);
      candidate(a.x / la, a.y / la);
    } else {
      // These are the two points whose tangent runs parallel to the projected line, the nearest
      // and farthest when that line misses the circle. For d = (-2, 0) they are (0, -1) and (0,
      // 1).
      candidate(-d.y / L, d.x / L);
      candidate(d.y / L, -d.x / L);
      const double ad = a.x * d.x + a.y * d.y;
      // A quarter of the discriminant of |a + t * d|^2 = 1; a negative value means the projection
      // misses the circle. With a = (2, 0) and d = (-1, 0), ad = -2 and D = 4 - 3 = 1, so t is 1
      // or 3 and the crossings are (1, 0) and (-1, 0).
      const double D = ad * ad - L * L * (la * la - 1);
      if (D >= 0) {
        for (double t : {(-ad - std::sqrt(D)) / (L * L), (-ad + std::sqrt(D)) / (L * L)})
          candidate(a.x + t * d.x, a.y + t * d.y);
      }
    }
    if (hasA)
      pairs.push_back({kit.closestPointTo(A, tol), A});
    if (hasB)
      pairs.push_back({kit.closestPointTo(B, tol), B});
    // The arc's ends are added without a condition, so pairs is never empty when front() is read
    // below.
    pairs.push_back({S, m_line->closestPointTo(S, tol)});
    pairs.push_back({E, m_line->closestPointTo(E, tol)});
    for (const OdGePoint3d& end : {S, E}) {
      if (hasA)
        pairs.push_back({end, A});
      if (hasB)
        pairs.push_back({end, B});
    }
    std::pair<OdGePoint3d, OdGePoint3d> best = pairs.front();
    double bestDistance = best.first.distanceTo(best.second);
    for (const auto& p : pairs) {
      const double dist = p.first.distanceTo(p.second);
      // The strict comparison lets the earliest of equally near pairs win.
      if (dist < bestDistance) {
        bestDistance = dist;
        best = p;
      }
    }
    // A line slanting past the circle out of its plane may come nearer
    // between those points: the kit's search over the arc's angles decides
    // when it is really nearer.
    OdGePointOnCurve3d onCircle, onLine;
    kit.getClosestPointTo(*m_line, onCircle, onLine, tol);
    const OdGePoint3d q = onCircle.point(), p = onLine.point();
    // The margin stops rounding noise in the search from replacing an exact candidate: with a best
    // distance of 1 the search must get below 1 - 2e-9.
    if (q.distanceTo(p) < bestDistance - 1e-9 * (1 + bestDistance))
      best = {q, p};
    *onArc = newPoint(this, best.first);
    *onThis = newPoint(this, best.second);
  } catch (const OdError&) {
    *onArc = nullptr;
    *onThis = nullptr;
    return 0;
  }
  return 1;
}

// Uses the same contract as the circle version but without candidate pairs: an intersection if
// there is one, otherwise the kit's search alone.
int vqMathLine_o::GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onArc, vqMathPoint** onThis)
{
  vqMathEllipArc_o* ellipse = dynamic_cast<vqMathEllipArc_o*>(arc);
  if (!ellipse || !onArc || !onThis)
    return 0;
  *onArc = nullptr;
  *onThis = nullptr;
  const OdGeEllipArc3d& kit = ellipse->m_arc;
  try {
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    // One intersection is enough, as it puts both points at distance 0. An error thrown here falls
    // through to the search below.
    if (kit.intersectWith(*m_line, n, p1, p2, OdGeContext::gTol)) {
      *onArc = newPoint(this, p1);
      *onThis = newPoint(this, p1);
      return 1;
    }
  } catch (const OdError&) {
  }
  try {
    // The least distance over the ellipse's parameter, the line within its
    // bounds: not the ellipse's point nearest the foot of its centre, which
    // is farther in general.
    OdGePointOnCurve3d onEllipse, onLine;
    kit.getClosestPointTo(*m_line, onEllipse, onLine, OdGeContext::gTol);
    const OdGePoint3d q = onEllipse.point(), p = onLine.point();
    *onArc = newPoint(this, q);
    *onThis = newPoint(this, p);
  } catch (const OdError&) {
    *onArc = nullptr;
    *onThis = nullptr;
    return 0;
  }
  return 1;
}
