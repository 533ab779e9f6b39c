#include "vqMathVector_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathPlane_o.h"
#include <OdGeContext.h>

vqMathVector_o::vqMathVector_o(vqObject* parent) : vqMathVector_o(parent, 0, 0, 0) {}

vqMathVector_o::vqMathVector_o(vqObject* parent, double x, double y, double z)
    : vqMathVector_o(parent, OdGeVector3d(x, y, z))
{
}

vqMathVector_o::vqMathVector_o(vqObject* parent, const OdGeVector3d& vector) : m_vector(vector)
{
  setVqType(vqMathVectorType);
  if (parent)
    setVqParent(parent);
}

vqMathVector_o::~vqMathVector_o() = default;

namespace {
vqMathVector_o* impl(vqMathVector* v) { return dynamic_cast<vqMathVector_o*>(v); }
}

int vqMathVector_o::IsSame(vqMathVector* other)
{
  vqMathVector_o* o = impl(other);
  return o && m_vector == o->m_vector;
}

int vqMathVector_o::GetCoordinates(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  *x = m_vector.x;
  *y = m_vector.y;
  *z = m_vector.z;
  return 1;
}

int vqMathVector_o::SetCoordinates(double x, double y, double z)
{
  m_vector.set(x, y, z);
  return 1;
}

int vqMathVector_o::Add(vqMathVector* vector)
{
  vqMathVector_o* v = impl(vector);
  if (!v)
    return 0;
  m_vector += v->m_vector;
  return 1;
}

int vqMathVector_o::Subtract(vqMathVector* vector)
{
  vqMathVector_o* v = impl(vector);
  if (!v)
    return 0;
  m_vector.set(m_vector.x - v->m_vector.x, m_vector.y - v->m_vector.y, m_vector.z - v->m_vector.z);
  return 1;
}

int vqMathVector_o::ScaleVector(double factor)
{
  if (!(factor > 0))
    return 0;
  m_vector.set(m_vector.x * factor, m_vector.y * factor, m_vector.z * factor);
  return 1;
}

int vqMathVector_o::CrossProduct(vqMathVector* vector, vqMathVector** result)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !result)
    return 0;
  *result = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m_vector.crossProduct(v->m_vector)));
  return 1;
}

int vqMathVector_o::DotProduct(vqMathVector* vector, double* result)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !result)
    return 0;
  *result = m_vector.x * v->m_vector.x + m_vector.y * v->m_vector.y + m_vector.z * v->m_vector.z;
  return 1;
}

int vqMathVector_o::GetLength(double* length)
{
  if (!length)
    return 0;
  *length = m_vector.length();
  return 1;
}

int vqMathVector_o::Normalise()
{
  OdGe::ErrorCondition status = OdGe::kOk;
  m_vector.normalize(OdGeContext::gTol, status);
  return status == OdGe::kOk;
}

int vqMathVector_o::TransformBy(vqMathTransform* transform)
{
  vqMathTransform_o* t = dynamic_cast<vqMathTransform_o*>(transform);
  if (!t)
    return 0;
  m_vector.transformBy(t->m_matrix);
  return 1;
}

int vqMathVector_o::AngleOnPlane(vqMathPlane* plane, double* angle)
{
  const OdGePlane* p = vqMathPlaneValue(plane);
  if (!p || !angle)
    return 0;
  *angle = m_vector.angleOnPlane(*p);
  return 1;
}

int vqMathVector_o::AngleTo(vqMathVector* vector, double* angle)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !angle)
    return 0;
  *angle = m_vector.angleTo(v->m_vector);
  return 1;
}

int vqMathVector_o::IsCodirectionalTo(vqMathVector* vector, double tolerance, bool* result)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !result)
    return 0;
  OdGe::ErrorCondition status = OdGe::kOk;
  const bool yes = m_vector.isCodirectionalTo(v->m_vector, OdGeTol(tolerance, tolerance), status);
  *result = yes && status == OdGe::kOk;
  return 1;
}

int vqMathVector_o::IsParallelTo(vqMathVector* vector, double tolerance, bool* result)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !result)
    return 0;
  OdGe::ErrorCondition status = OdGe::kOk;
  const bool yes = m_vector.isParallelTo(v->m_vector, OdGeTol(tolerance, tolerance), status);
  *result = yes && status == OdGe::kOk;
  return 1;
}

int vqMathVector_o::IsPerpendicularTo(vqMathVector* vector, double tolerance, bool* result)
{
  vqMathVector_o* v = impl(vector);
  if (!v || !result)
    return 0;
  OdGe::ErrorCondition status = OdGe::kOk;
  const bool yes = m_vector.isPerpendicularTo(v->m_vector, OdGeTol(tolerance, tolerance), status);
  *result = yes && status == OdGe::kOk;
  return 1;
}

int vqMathVector_o::Negate()
{
  m_vector.set(-m_vector.x, -m_vector.y, -m_vector.z);
  return 1;
}

int vqMathVector_o::ConvertToPoint(vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), m_vector.x, m_vector.y, m_vector.z));
  return 1;
}
