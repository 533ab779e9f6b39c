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
  return vqMathResult(new vqMathPoint_o(vqMathResultParent(maker), p.x, p.y, p.z));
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
  m_arc.set(vqMathPointOf(first), vqMathPointOf(second), vqMathPointOf(third));
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, vqMathVector* refVector,
                                 double radius, double startAngle, double endAngle)
    : vqMathCircArc_o(parent)
{
  m_arc.set(vqMathPointOf(center), vqMathVectorOf(normal), vqMathVectorOf(refVector), radius, startAngle, endAngle);
}

vqMathCircArc_o::vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, double radius)
    : vqMathCircArc_o(parent)
{
  m_arc.set(vqMathPointOf(center), vqMathVectorOf(normal), radius);
}

vqMathCircArc_o::~vqMathCircArc_o() = default;

int vqMathCircArc_o::IsSame(vqMathCircArc* other)
{
  vqMathCircArc_o* o = dynamic_cast<vqMathCircArc_o*>(other);
  return o && m_arc == o->m_arc;
}

int vqMathCircArc_o::GetRefVector(vqMathVector** refVector)
{
  if (!refVector)
    return 0;
  *refVector = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_arc.refVec()));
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

int vqMathCircArc_o::GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis)
{
  vqMathLine_o* l = dynamic_cast<vqMathLine_o*>(line);
  if (!l || !onLine || !onThis)
    return 0;
  return l->GetClosestPointToCircArc(this, onThis, onLine);
}

int vqMathCircArc_o::IntersectWithCircArc(vqMathCircArc* arc, vqMathPoint** point1, vqMathPoint** point2, long* count)
{
  vqMathCircArc_o* o = dynamic_cast<vqMathCircArc_o*>(arc);
  return IntersectWith(o ? &o->m_arc : nullptr, point1, point2, count);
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
