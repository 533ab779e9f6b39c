/*
 * Holds a 4 by 4 matrix that can be read and written element by element, inverted and multiplied.
 * Inverse and product go into a new transform, and neither operand changes.
 */
#include "vqMathTransform_o.h"
#include "vqMathPoint_o.h"
#include <OdError.h>

vqMathTransform_o::vqMathTransform_o(vqObject* parent)
{
  setVqType(vqMathTransformType);
  if (parent)
    setVqParent(parent);
}

vqMathTransform_o::~vqMathTransform_o() = default;

namespace {
// The indices are signed, so the lower bound is tested as well; row and column both count from 0
// to 3.
bool inRange(long i) { return i >= 0 && i <= 3; }
}

int vqMathTransform_o::IsSame(vqMathTransform* other)
{
  vqMathTransform_o* o = dynamic_cast<vqMathTransform_o*>(other);
  return o && m_matrix == o->m_matrix;
}

int vqMathTransform_o::GetElementAt(long row, long column, double* value)
{
  if (!value || !inRange(row) || !inRange(column))
    return 0;
  *value = m_matrix.entry[row][column];
  return 1;
}

int vqMathTransform_o::SetElementAt(long row, long column, double value)
{
  if (!inRange(row) || !inRange(column))
    return 0;
  m_matrix.entry[row][column] = value;
  return 1;
}

int vqMathTransform_o::Inverse(vqMathTransform** result)
{
  if (!result)
    return 0;
  OdGeMatrix3d inverse;
  // Inverting before the new object is made means a matrix the kit rejects leaves the caller's
  // output untouched.
  try {
    inverse = m_matrix.inverse();
  } catch (const OdError&) {
    return 0;
  }
  vqMathTransform_o* t = vqMathResult(new vqMathTransform_o(vqMathResultParent(this)));
  t->m_matrix = inverse;
  *result = t;
  return 1;
}

int vqMathTransform_o::Multiply(vqMathTransform* transform, vqMathTransform** result)
{
  vqMathTransform_o* other = dynamic_cast<vqMathTransform_o*>(transform);
  if (!other || !result)
    return 0;
  vqMathTransform_o* t = vqMathResult(new vqMathTransform_o(vqMathResultParent(this)));
  // The order counts: applied to a point, the product performs the argument's transform first and
  // this one's after it.
  t->m_matrix = m_matrix * other->m_matrix;
  *result = t;
  return 1;
}
