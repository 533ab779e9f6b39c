#include "vqMathArcImpl.h"
#include "vqMathCircArc_o.h"
#include "vqMathLine_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGePlane.h>

namespace {

vqMathPoint_o* newPoint(vqObject* maker, const OdGePoint3d& p)
{
  return vqMathResult(new vqMathPoint_o(vqMathResultParent(maker), p.x, p.y, p.z));
}

} // namespace

OdGePoint3d vqMathPointOf(vqMathPoint* point)
{
  vqMathPoint_o* o = dynamic_cast<vqMathPoint_o*>(point);
  return o ? o->m_point : OdGePoint3d();
}

OdGeVector3d vqMathVectorOf(vqMathVector* vector)
{
  vqMathVector_o* o = dynamic_cast<vqMathVector_o*>(vector);
  return o ? o->m_vector : OdGeVector3d();
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetLength(double* length)
{
  if (!length)
    return 0;
  try {
    *length = m_arc.length();
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_arc.normal()));
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetStartPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.startPoint());
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetEndPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.endPoint());
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetPlane(vqMathPlane** plane)
{
  if (!plane)
    return 0;
  OdGePlane p;
  m_arc.getPlane(p);
  *plane = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), p));
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetClosestPointTo(vqMathPoint* point, vqMathPoint** result)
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

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis)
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

template <class I, class Arc>
template <class Other>
int vqMathArcImpl<I, Arc>::IntersectWith(const Other* other, vqMathPoint** point1, vqMathPoint** point2, long* count)
{
  if (!other || !point1 || !point2 || !count)
    return 0;
  *point1 = *point2 = nullptr;
  try {
    int n = 0;
    OdGePoint3d p1(0, 0, 0), p2(0, 0, 0);
    if (!m_arc.intersectWith(*other, n, p1, p2, OdGeContext::gTol) && n == 0) {
      *count = 0;
      return 1;
    }
    *count = n;
    *point1 = newPoint(this, p1);
    *point2 = newPoint(this, p2);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2,
                                                     long* count)
{
  return IntersectWith(vqMathLineValue(line), point1, point2, count);
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2,
                                              long* count)
{
  return IntersectWith(vqMathPlaneValue(plane), point1, point2, count);
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_arc.transformBy(t->m_matrix);
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::get_Center(vqMathPoint** center)
{
  if (!center)
    return 0;
  *center = newPoint(this, m_arc.center());
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::put_Center(vqMathPoint* center)
{
  vqMathPoint_o* c = dynamic_cast<vqMathPoint_o*>(center);
  if (!c)
    return 0;
  m_arc.setCenter(c->m_point);
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::get_StartAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.startAng();
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::put_StartAngle(double angle)
{
  m_arc.setAngles(angle, m_arc.endAng());
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::get_EndAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.endAng();
  return 1;
}

template <class I, class Arc>
int vqMathArcImpl<I, Arc>::put_EndAngle(double angle)
{
  m_arc.setAngles(m_arc.startAng(), angle);
  return 1;
}

template class vqMathArcImpl<vqMathCircArc_d, OdGeCircArc3d>;
template int vqMathArcImpl<vqMathCircArc_d, OdGeCircArc3d>::IntersectWith(const OdGeCircArc3d*, vqMathPoint**,
                                                                          vqMathPoint**, long*);
template class vqMathArcImpl<vqMathEllipArc_d, OdGeEllipArc3d>;
