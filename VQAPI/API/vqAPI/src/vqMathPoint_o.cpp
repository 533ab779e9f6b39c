/*
 * Holds a point in space that is changed in place by its arithmetic and transform calls, and
 * supplies the parent rule shared by the math classes for the objects they create. Operands are
 * cast to the concrete class before anything is changed, so a call that returns 0 leaves the point
 * as it was.
 */
#include "vqMathPoint_o.h"
#include "vqApplication_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"

// Prefers the application over the maker, so a result is not tied to the object that produced it.
// The application is looked up on each call, and the maker steps in when there is none.
vqObject* vqMathResultParent(vqObject* maker)
{
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    return app;
  return maker;
}

vqMathPoint_o::vqMathPoint_o(vqObject* parent) : vqMathPoint_o(parent, 0, 0, 0) {}

vqMathPoint_o::vqMathPoint_o(vqObject* parent, double x, double y, double z) : m_point(x, y, z)
{
  setVqType(vqMathPointType);
  if (parent)
    setVqParent(parent);
}

vqMathPoint_o::~vqMathPoint_o() = default;

int vqMathPoint_o::IsSame(vqMathPoint* other)
{
  vqMathPoint_o* o = dynamic_cast<vqMathPoint_o*>(other);
  // Compares through the kit's test with its default tolerance, so nearly equal coordinates count
  // as the same point.
  return o && m_point.isEqualTo(o->m_point);
}

int vqMathPoint_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  *x = m_point.x;
  *y = m_point.y;
  *z = m_point.z;
  return 1;
}

int vqMathPoint_o::SetPosition(double x, double y, double z)
{
  m_point.set(x, y, z);
  return 1;
}

int vqMathPoint_o::Add(vqMathPoint* point)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p)
    return 0;
  // The sums are formed before the point is set, so adding a point to itself doubles it.
  m_point.set(m_point.x + p->m_point.x, m_point.y + p->m_point.y, m_point.z + p->m_point.z);
  return 1;
}

int vqMathPoint_o::Subtract(vqMathPoint* point)
{
  vqMathPoint_o* p = dynamic_cast<vqMathPoint_o*>(point);
  if (!p)
    return 0;
  m_point.set(m_point.x - p->m_point.x, m_point.y - p->m_point.y, m_point.z - p->m_point.z);
  return 1;
}

int vqMathPoint_o::ScalePoint(vqMathPoint* center, double factor)
{
  vqMathPoint_o* c = dynamic_cast<vqMathPoint_o*>(center);
  if (!c)
    return 0;
  m_point.scaleBy(factor, c->m_point);
  return 1;
}

int vqMathPoint_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_point.transformBy(t->m_matrix);
  return 1;
}

int vqMathPoint_o::ConvertToVector(vqMathVector** vector)
{
  if (!vector)
    return 0;
  *vector = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_point.x, m_point.y, m_point.z));
  return 1;
}
