/*
 * Wraps a kit plane and offers its origin, normal, relations to other planes and intersections
 * with lines and planes. The setters read the plane's origin and axes, replace one part and write
 * the plane back, so the parts they pass on survive. Intersection and closest-point queries return
 * 1 with a null output when there is no answer, which callers must tell apart from the 0 given for
 * bad arguments.
 */
#include "vqMathPlane_o.h"
#include "vqMathLine_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGeLine3d.h>
#include <cmath>

// The result points into the wrapper's own member, so it is valid only as long as the wrapper
// lives and shows later changes to the plane.
const OdGePlane* vqMathPlaneValue(vqMathPlane* plane)
{
  vqMathPlane_o* p = dynamic_cast<vqMathPlane_o*>(plane);
  return p ? &p->m_plane : nullptr;
}

vqMathPlane_o::vqMathPlane_o(vqObject* parent) : vqMathPlane_o(parent, OdGePlane()) {}

vqMathPlane_o::vqMathPlane_o(vqObject* parent, const OdGePlane& plane) : m_plane(plane)
{
  setVqType(vqMathPlaneType);
  if (parent)
    setVqParent(parent);
}

vqMathPlane_o::~vqMathPlane_o() = default;

int vqMathPlane_o::IsSame(vqMathPlane* other)
{
  const OdGePlane* p = vqMathPlaneValue(other);
  return p && m_plane == *p;
}

int vqMathPlane_o::GetOrigin(vqMathPoint** origin)
{
  if (!origin)
    return 0;
  OdGePoint3d o;
  OdGeVector3d u, v;
  // The kit hands out origin and axes together; the axes are not needed here.
  m_plane.get(o, u, v);
  *origin = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), o.x, o.y, o.z));
  return 1;
}

int vqMathPlane_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_plane.normal()));
  return 1;
}

int vqMathPlane_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_plane.transformBy(t->m_matrix);
  return 1;
}

int vqMathPlane_o::IsCoplanarTo(vqMathPlane* plane, double tolerance, bool* result)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  // The comparison's answer goes to result, while the return value tells only whether the
  // comparison could be made.
  if (!p || !result)
    return 0;
  *result = m_plane.isCoplanarTo(*p, OdGeTol(tolerance, tolerance));
  return 1;
}

int vqMathPlane_o::IsParallelTo(vqMathPlane* plane, double tolerance, bool* result)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !result)
    return 0;
  *result = m_plane.isParallelTo(*p, OdGeTol(tolerance, tolerance));
  return 1;
}

int vqMathPlane_o::IsPerpendicularTo(vqMathPlane* plane, double tolerance, bool* result)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !result)
    return 0;
  *result = m_plane.isPerpendicularTo(*p, OdGeTol(tolerance, tolerance));
  return 1;
}

int vqMathPlane_o::ReverseNormal()
{
  m_plane.reverseNormal();
  return 1;
}

int vqMathPlane_o::SetOrigin(vqMathPoint* point)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p)
    return 0;
  OdGePoint3d o;
  OdGeVector3d u, v;
  m_plane.get(o, u, v);
  // Writing the old axes back keeps the orientation, so the plane is shifted without turning.
  m_plane.set(p->m_point, u, v);
  return 1;
}

int vqMathPlane_o::SetNormal(vqMathVector* normal)
{
  vqMathVector_o* n = dynamic_cast<vqMathVector_o*>(normal);
  if (!n)
    return 0;
  OdGePoint3d o;
  OdGeVector3d u, v;
  m_plane.get(o, u, v);
  try {
    // Only the origin is carried over. The kit picks new axes for the given normal, so code
    // relying on the former u and v directions must read them again.
    m_plane.set(o, n->m_vector);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathPlane_o::GetClosestPointTo(vqMathPoint* point, vqMathPoint** result)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p || !result)
    return 0;
  *result = nullptr;
  try {
    // The foot of the perpendicular, along the unit normal of the plane's
    // own axes. Not through the intersection of the plane with the line
    // along the normal: the kit's test that the point found lies on that
    // line fails far from the origin and for short axes, where a foot
    // exists all the same. A plane whose axes are parallel has none.
    OdGePoint3d origin;
    OdGeVector3d u, v;
    m_plane.get(origin, u, v);
    const OdGeVector3d normal = u.crossProduct(v);
    const double length = normal.length();
    // Written as a negated comparison so that a NaN length is caught too. The call succeeds with a
    // null result, since such a plane has no foot to offer.
    if (!(length > 0) || !std::isfinite(length))
      return 1;
    const OdGeVector3d n = normal / length;
    // Steps back along the unit normal by the signed distance, so either side of the plane works.
    // For the plane z = 2 and the point (3, 4, 7), the distance is 5 and the foot (3, 4, 2).
    const OdGePoint3d foot = p->m_point - n * (p->m_point - origin).dotProduct(n);
    *result = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), foot.x, foot.y, foot.z));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqMathPlane_o::IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point)
{
  const OdGeLinearEnt3d* l = vqMathLineValue(line);
  if (!l || !point)
    return 0;
  *point = nullptr;
  OdGePoint3d at;
  // A line that misses the plane leaves the output null with a return of 1.
  if (m_plane.intersectWith(*l, at, OdGeContext::gTol))
    *point = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), at.x, at.y, at.z));
  return 1;
}

int vqMathPlane_o::IntersectWithPlane(vqMathPlane* plane, vqMathLine** line)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !line)
    return 0;
  *line = nullptr;
  OdGeLine3d meet;
  if (m_plane.intersectWith(*p, meet, OdGeContext::gTol)) {
    // Any point of the common line will do as its start, so the new line's start carries no
    // meaning of its own beyond lying on both planes.
    const OdGePoint3d at = meet.pointOnLine();
    *line = vqMathResult(new vqMathLine_o(vqMathResultParent(this), at.x, at.y, at.z, meet.direction(), vqMathLineType_Infinite));
  }
  return 1;
}
