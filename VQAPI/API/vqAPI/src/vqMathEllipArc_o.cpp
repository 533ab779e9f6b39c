#include "vqMathEllipArc_o.h"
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

vqMathEllipArc_o::vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis,
                                   vqMathVector* minorAxis, double majorRadius, double minorRadius)
    : m_arc(at(center), along(majorAxis), along(minorAxis), majorRadius, minorRadius)
{
  setVqType(vqMathEllipArcType);
  if (parent)
    setVqParent(parent);
}

vqMathEllipArc_o::vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis,
                                   vqMathVector* minorAxis, double majorRadius, double minorRadius, double startAngle,
                                   double endAngle)
    : m_arc(at(center), along(majorAxis), along(minorAxis), majorRadius, minorRadius, startAngle, endAngle)
{
  setVqType(vqMathEllipArcType);
  if (parent)
    setVqParent(parent);
}

vqMathEllipArc_o::~vqMathEllipArc_o() = default;

int vqMathEllipArc_o::IsSame(vqMathEllipArc* other)
{
  vqMathEllipArc_o* o = dynamic_cast<vqMathEllipArc_o*>(other);
  return o && m_arc == o->m_arc;
}

int vqMathEllipArc_o::GetLength(double* length)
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

int vqMathEllipArc_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = new vqMathVector_o(vqMathResultParent(this), m_arc.normal());
  return 1;
}

int vqMathEllipArc_o::GetMajorAxis(vqMathVector** axis)
{
  if (!axis)
    return 0;
  *axis = new vqMathVector_o(vqMathResultParent(this), m_arc.majorAxis());
  return 1;
}

int vqMathEllipArc_o::GetMinorAxis(vqMathVector** axis)
{
  if (!axis)
    return 0;
  *axis = new vqMathVector_o(vqMathResultParent(this), m_arc.minorAxis());
  return 1;
}

int vqMathEllipArc_o::GetStartPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.startPoint());
  return 1;
}

int vqMathEllipArc_o::GetEndPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = newPoint(this, m_arc.endPoint());
  return 1;
}

int vqMathEllipArc_o::GetPlane(vqMathPlane** plane)
{
  if (!plane)
    return 0;
  OdGePlane p;
  m_arc.getPlane(p);
  *plane = new vqMathPlane_o(vqMathResultParent(this), p);
  return 1;
}

int vqMathEllipArc_o::SetAxes(vqMathVector* majorAxis, vqMathVector* minorAxis)
{
  vqMathVector_o* a = dynamic_cast<vqMathVector_o*>(majorAxis);
  vqMathVector_o* b = dynamic_cast<vqMathVector_o*>(minorAxis);
  if (!a || !b)
    return 0;
  m_arc.setAxes(a->m_vector, b->m_vector);
  return 1;
}

int vqMathEllipArc_o::GetClosestPointTo(vqMathPoint* point, vqMathPoint** result)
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

int vqMathEllipArc_o::GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis)
{
  vqMathLine_o* l = dynamic_cast<vqMathLine_o*>(line);
  if (!l || !onLine || !onThis)
    return 0;
  return l->GetClosestPointToEllipArc(this, onThis, onLine);
}

int vqMathEllipArc_o::GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

int vqMathEllipArc_o::GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis)
{
  if (!arc)
    return 0;
  return vqMathArcsClosestPoints(this, this, arc, onOther, onThis);
}

int vqMathEllipArc_o::GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis)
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

int vqMathEllipArc_o::IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2,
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

int vqMathEllipArc_o::IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2, long* count)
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

int vqMathEllipArc_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_arc.transformBy(t->m_matrix);
  return 1;
}

int vqMathEllipArc_o::get_Center(vqMathPoint** center)
{
  if (!center)
    return 0;
  *center = newPoint(this, m_arc.center());
  return 1;
}

int vqMathEllipArc_o::put_Center(vqMathPoint* center)
{
  vqMathPoint_o* c = dynamic_cast<vqMathPoint_o*>(center);
  if (!c)
    return 0;
  m_arc.setCenter(c->m_point);
  return 1;
}

int vqMathEllipArc_o::get_StartAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.startAng();
  return 1;
}

int vqMathEllipArc_o::put_StartAngle(double angle)
{
  m_arc.setAngles(angle, m_arc.endAng());
  return 1;
}

int vqMathEllipArc_o::get_EndAngle(double* angle)
{
  if (!angle)
    return 0;
  *angle = m_arc.endAng();
  return 1;
}

int vqMathEllipArc_o::put_EndAngle(double angle)
{
  m_arc.setAngles(m_arc.startAng(), angle);
  return 1;
}

int vqMathEllipArc_o::get_MajorRadius(double* radius)
{
  if (!radius)
    return 0;
  *radius = m_arc.majorRadius();
  return 1;
}

int vqMathEllipArc_o::put_MajorRadius(double radius)
{
  double minor = 0;
  get_MinorRadius(&minor);
  if (!(radius >= minor))
    return 0;
  m_arc.setMajorRadius(radius);
  return 1;
}

int vqMathEllipArc_o::get_MinorRadius(double* radius)
{
  if (!radius)
    return 0;
  *radius = m_arc.minorRadius();
  return 1;
}

int vqMathEllipArc_o::put_MinorRadius(double radius)
{
  double major = 0;
  get_MajorRadius(&major);
  if (!(radius <= major))
    return 0;
  m_arc.setMinorRadius(radius);
  return 1;
}
