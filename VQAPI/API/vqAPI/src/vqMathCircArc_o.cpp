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
#include <OdGePlane.h>

namespace {

vqMathPoint_o* newPoint(vqObject* maker, const OdGePoint3d& p)
{
  return new vqMathPoint_o(vqMathResultParent(maker), p.x, p.y, p.z);
}

OdGePoint3d at(vqMathPoint* p)
{
  vqMathPoint_o* o = dynamic_cast<vqMathPoint_o*>(p);
  return o ? o->m_point : OdGePoint3d();
}

OdGeVector3d along(vqMathVector* v)
{
  vqMathVector_o* o = dynamic_cast<vqMathVector_o*>(v);
  return o ? o->m_vector : OdGeVector3d();
}

// One of the two arcs of a closest-point question, circular or elliptical.
struct ArcView {
  const OdGeCurve3d* curve = nullptr;
  const OdGeCircArc3d* circle = nullptr;
  const OdGeEllipArc3d* ellipse = nullptr;

  explicit ArcView(vqObject* o)
  {
    if (auto* c = dynamic_cast<vqMathCircArc_o*>(o)) {
      circle = &c->m_arc;
      curve = circle;
    } else if (auto* e = dynamic_cast<vqMathEllipArc_o*>(o)) {
      ellipse = &e->m_arc;
      curve = ellipse;
    }
  }
  bool circular() const { return circle != nullptr; }
  OdGePoint3d center() const { return circle ? circle->center() : ellipse->center(); }
  double size() const { return circle ? circle->radius() : ellipse->majorRadius(); }
  double minor() const { return circle ? circle->radius() : ellipse->minorRadius(); }
  void plane(OdGePlane& p) const { circle ? circle->getPlane(p) : ellipse->getPlane(p); }
  OdGePoint3d closest(const OdGePoint3d& p) const { return curve->closestPointTo(p, OdGeContext::gTol); }
  // Where the arc meets the line, the one of the crossings nearest the
  // point; false when it does not meet it.
  bool crossing(const OdGeLine3d& line, const OdGePoint3d& near, OdGePoint3d& p) const
  {
    int n = 0;
    OdGePoint3d p1, p2;
    const bool met = circle ? circle->intersectWith(line, n, p1, p2, OdGeContext::gTol)
                            : ellipse->intersectWith(line, n, p1, p2, OdGeContext::gTol);
    if (!met || n < 1)
      return false;
    p = n > 1 && p2.distanceTo(near) < p1.distanceTo(near) ? p2 : p1;
    return true;
  }
};

// New points at the kit's intersection points, as the intersections of
// both arc classes give them.
int giveIntersections(vqObject* maker, bool met, int n, const OdGePoint3d& p1, const OdGePoint3d& p2,
                      vqMathPoint** point1, vqMathPoint** point2, long* count)
{
  if (n != 0 || met) {
    *count = n;
    *point1 = newPoint(maker, p1);
    *point2 = newPoint(maker, p2);
  } else {
    *count = 0;
  }
  return 1;
}

} // namespace

int vqMathArcsClosestPoints(vqObject* maker, vqObject* thisArc, vqObject* otherArc, vqMathPoint** onOther,
                            vqMathPoint** onThis)
{
  if (!onOther || !onThis)
    return 0;
  *onOther = nullptr;
  *onThis = nullptr;
  const ArcView T(thisArc), O(otherArc);
  if (!T.curve || !O.curve)
    return 0;
  const OdGeTol& tol = OdGeContext::gTol;
  if (T.circular() && O.circular()) {
    try {
      int n = 0;
      OdGePoint3d p1, p2;
      if (T.circle->intersectWith(*O.circle, n, p1, p2, tol)) {
        *onOther = newPoint(maker, p1);
        *onThis = newPoint(maker, p1);
        return 1;
      }
    } catch (const OdError&) {
    }
  }
  try {
    OdGePlane planeT, planeO;
    T.plane(planeT);
    O.plane(planeO);
    OdGePoint3d P, Q;
    if (!planeT.isCoplanarTo(planeO, tol)) {
      // Through the line the planes share (a centre itself when they are
      // parallel): a circular arc's centre against an elliptical one.
      const OdGePoint3d c = T.circular() != O.circular() ? (T.circular() ? T.center() : O.center()) : T.center();
      OdGeLine3d L;
      const OdGePoint3d q = planeT.intersectWith(planeO, L, tol) ? L.closestPointTo(c, tol) : c;
      P = T.closest(q);
      Q = O.closest(P);
    } else {
      const double d = T.center().distanceTo(O.center());
      if (T.circular() && O.circular() && d <= tol.equalPoint())
        return 0;
      bool apart;
      if (T.circular() && O.circular())
        apart = std::fabs(T.size() - O.size()) <= d;
      else if (T.circular())
        apart = !(T.size() + O.minor() > d) && !(T.size() + O.size() > d);
      else if (O.circular())
        apart = !(T.minor() + O.size() > d) && !(O.size() + T.size() > d);
      else
        apart = !(O.minor() + T.size() > d) && !(O.size() + T.size() > d);
      if (apart) {
        // Along the line of the centres: of this arc's crossings the one
        // facing the other arc; its point nearest the other's centre when
        // its bounds leave the crossings out.
        const OdGeLine3d through = !T.circular() && O.circular() ? OdGeLine3d(O.center(), T.center())
                                                                  : OdGeLine3d(T.center(), O.center());
        if (!T.crossing(through, O.center(), P))
          P = T.closest(O.center());
        Q = O.closest(P);
      } else if (T.size() > O.size()) {
        P = T.closest(O.center());
        Q = O.closest(P);
      } else {
        Q = O.closest(T.center());
        P = T.closest(Q);
      }
    }
    *onOther = newPoint(maker, Q);
    *onThis = newPoint(maker, P);
  } catch (const OdError&) {
    *onOther = nullptr;
    *onThis = nullptr;
    return 0;
  }
  return 1;
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent)
{
  setVqType(vqMathCircArcType);
  if (parent)
    setVqParent(parent);
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent, vqMathPoint* first, vqMathPoint* second, vqMathPoint* third)
    : vqMathCircArc_o(parent)
{
  m_arc.set(at(first), at(second), at(third));
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, vqMathVector* refVector,
                                 double radius, double startAngle, double endAngle)
    : vqMathCircArc_o(parent)
{
  m_arc.set(at(center), along(normal), along(refVector), radius, startAngle, endAngle);
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, double radius)
    : vqMathCircArc_o(parent)
{
  m_arc.set(at(center), along(normal), radius);
}

vqMathCircArc_o::~vqMathCircArc_o() = default;

int vqMathCircArc_o::IsSame(vqMathCircArc* other)
{
  vqMathCircArc_o* o = dynamic_cast<vqMathCircArc_o*>(other);
  return o && m_arc == o->m_arc;
}

int vqMathCircArc_o::GetLength(double* length)
{
  if (!length)
    return 0;
  *length = m_arc.length();
  return 1;
}

int vqMathCircArc_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = new vqMathVector_o(vqMathResultParent(this), m_arc.normal());
  return 1;
}

int vqMathCircArc_o::GetRefVector(vqMathVector** refVector)
{
  if (!refVector)
    return 0;
  *refVector = new vqMathVector_o(vqMathResultParent(this), m_arc.refVec());
  return 1;
}

int vqMathCircArc_o::GetStartPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.startPoint());
  return 1;
}

int vqMathCircArc_o::GetEndPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.endPoint());
  return 1;
}

int vqMathCircArc_o::GetPlane(vqMathPlane** plane)
{
  if (!plane)
    return 0;
  OdGePlane p;
  m_arc.getPlane(p);
  *plane = new vqMathPlane_o(vqMathResultParent(this), p);
  return 1;
}

int vqMathCircArc_o::SetAxes(vqMathVector* normal, vqMathVector* refVector)
{
  vqMathVector_o* n = dynamic_cast<vqMathVector_o*>(normal);
  vqMathVector_o* r = dynamic_cast<vqMathVector_o*>(refVector);
  if (!n || !r)
    return 0;
  return m_arc.setAxes(n->m_vector, r->m_vector) == eOk;
}

int vqMathCircArc_o::GetClosestPointTo(vqMathPoint* point, vqMathPoint** result)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p || !result)
    return 0;
  try {
    *result = newPoint(this, m_arc.closestPointTo(p->m_point, OdGeContext::gTol));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathCircArc_o::GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis)
{
  vqMathLine_o* l = dynamic_cast<vqMathLine_o*>(line);
  if (!l || !onLine || !onThis)
    return 0;
  return l->GetClosestPointToCircArc(this, onThis, onLine);
}

int vqMathCircArc_o::GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

int vqMathCircArc_o::GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

int vqMathCircArc_o::GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !onPlane || !onThis)
    return 0;
  try {
    OdGePoint3d foot;
    const OdGePoint3d mine = m_arc.closestPointToPlane(*p, foot, OdGeContext::gTol);
    *onPlane = newPoint(this, foot);
    *onThis = newPoint(this, mine);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathCircArc_o::IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2,
                                               long* count)
{
  const OdGeLinearEnt3d* l = vqMathLineValue(line);
  if (!l || !point1 || !point2 || !count)
    return 0;
  *point1 = *point2 = nullptr;
  try {
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    const bool met = m_arc.intersectWith(*l, n, p1, p2, OdGeContext::gTol);
    return giveIntersections(this, met, n, p1, p2, point1, point2, count);
  } catch (const OdError&) {
    return 0;
  }
}

int vqMathCircArc_o::IntersectWithCircArc(vqMathCircArc* arc, vqMathPoint** point1, vqMathPoint** point2, long* count)
{
  vqMathCircArc_o* o = dynamic_cast<vqMathCircArc_o*>(arc);
  if (!o || !point1 || !point2 || !count)
    return 0;
  *point1 = *point2 = nullptr;
  try {
    const OdGeCircArc3d other(o->m_arc);
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    const bool met = m_arc.intersectWith(other, n, p1, p2, OdGeContext::gTol);
    return giveIntersections(this, met, n, p1, p2, point1, point2, count);
  } catch (const OdError&) {
    return 0;
  }
}

int vqMathCircArc_o::IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2, long* count)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !point1 || !point2 || !count)
    return 0;
  *point1 = *point2 = nullptr;
  try {
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    const bool met = m_arc.intersectWith(*p, n, p1, p2, OdGeContext::gTol);
    return giveIntersections(this, met, n, p1, p2, point1, point2, count);
  } catch (const OdError&) {
    return 0;
  }
}

int vqMathCircArc_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_arc.transformBy(t->m_matrix);
  return 1;
}

int vqMathCircArc_o::get_Center(vqMathPoint** center)
{
  if (!center)
    return 0;
  *center = newPoint(this, m_arc.center());
  return 1;
}

int vqMathCircArc_o::put_Center(vqMathPoint* center)
{
  vqMathPoint_o* c = dynamic_cast<vqMathPoint_o*>(center);
  if (!c)
    return 0;
  m_arc.setCenter(c->m_point);
  return 1;
}

int vqMathCircArc_o::get_StartAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.startAng();
  return 1;
}

int vqMathCircArc_o::put_StartAngle(double angle)
{
  m_arc.setAngles(angle, m_arc.endAng());
  return 1;
}

int vqMathCircArc_o::get_EndAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.endAng();
  return 1;
}

int vqMathCircArc_o::put_EndAngle(double angle)
{
  m_arc.setAngles(m_arc.startAng(), angle);
  return 1;
}

int vqMathCircArc_o::get_Radius(double* radius)
{
  if (!radius)
    return 0;
  *radius = m_arc.radius();
  return 1;
}

int vqMathCircArc_o::put_Radius(double radius)
{
  m_arc.setRadius(radius);
  return 1;
}
