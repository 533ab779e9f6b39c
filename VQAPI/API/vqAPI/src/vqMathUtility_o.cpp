#include "vqMathUtility_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathTransform_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>

namespace {

int give(vqMathUtility_o* maker, const OdGeMatrix3d& matrix, vqMathTransform** result)
{
  vqMathTransform_o* t = new vqMathTransform_o(vqMathResultParent(maker));
  t->m_matrix = matrix;
  *result = t;
  return 1;
}

vqMathPoint_o* point(vqObject* o) { return dynamic_cast<vqMathPoint_o*>(o); }
vqMathVector_o* vector(vqObject* o) { return dynamic_cast<vqMathVector_o*>(o); }
vqMathPlane_o* plane(vqObject* o) { return dynamic_cast<vqMathPlane_o*>(o); }

} // namespace

vqMathUtility_o::vqMathUtility_o(vqObject* parent)
{
  setVqType(vqMathUtilityType);
  if (parent)
    setVqParent(parent);
}

vqMathUtility_o::~vqMathUtility_o() = default;

int vqMathUtility_o::IsSame(vqMathUtility* other) { return other == this; }

int vqMathUtility_o::CreateTransform(QList<double> const& numbers, vqMathTransform** result)
{
  if (!result || numbers.size() < 16)
    return 0;
  OdGeMatrix3d m;
  for (int k = 0; k < 16; ++k)
    m.entry[k / 4][k % 4] = numbers[k];
  return give(this, m, result);
}

int vqMathUtility_o::CreateTransformRotation(vqMathPoint* center, vqMathVector* axis, double angle,
                                             vqMathTransform** result)
{
  vqMathPoint_o* c = point(center);
  vqMathVector_o* a = vector(axis);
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
  try {
    return give(this, OdGeMatrix3d().setToProjection(p->m_plane, d->m_vector), result);
  } catch (const OdError&) {
    return 0;
  }
}

int vqMathUtility_o::CreateTransformScaling(vqMathPoint* center, double scale, vqMathTransform** result)
{
  vqMathPoint_o* c = point(center);
  if (!c || !result || !(scale > 0))
    return 0;
  return give(this, OdGeMatrix3d().setToScaling(scale, c->m_point), result);
}

int vqMathUtility_o::CreateTransformTranslation(vqMathVector* by, vqMathTransform** result)
{
  vqMathVector_o* v = vector(by);
  if (!v || !result || v->m_vector.isZeroLength(OdGeContext::gTol))
    return 0;
  return give(this, OdGeMatrix3d().setToTranslation(v->m_vector), result);
}

int vqMathUtility_o::CreatePoint(double x, double y, double z, vqMathPoint** result)
{
  if (!result)
    return 0;
  *result = new vqMathPoint_o(vqMathResultParent(this), x, y, z);
  return 1;
}

int vqMathUtility_o::CreateVector(double x, double y, double z, vqMathVector** result)
{
  if (!result)
    return 0;
  *result = new vqMathVector_o(vqMathResultParent(this), x, y, z);
  return 1;
}

int vqMathUtility_o::CreateXYPlane(vqMathPlane** result)
{
  if (!result)
    return 0;
  *result = new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kXYPlane);
  return 1;
}

int vqMathUtility_o::CreateYZPlane(vqMathPlane** result)
{
  if (!result)
    return 0;
  *result = new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kYZPlane);
  return 1;
}

int vqMathUtility_o::CreateZXPlane(vqMathPlane** result)
{
  if (!result)
    return 0;
  *result = new vqMathPlane_o(vqMathResultParent(this), OdGePlane::kZXPlane);
  return 1;
}

int vqMathUtility_o::CreatePlaneByNormal(vqMathPoint* origin, vqMathVector* normal, vqMathPlane** result)
{
  vqMathPoint_o* o = point(origin);
  vqMathVector_o* n = vector(normal);
  if (!o || !n || !result)
    return 0;
  try {
    *result = new vqMathPlane_o(vqMathResultParent(this), OdGePlane(o->m_point, n->m_vector));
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
  *result = new vqMathPlane_o(vqMathResultParent(this), OdGePlane(o->m_point, a->m_vector, b->m_vector));
  return 1;
}

int vqMathUtility_o::Distance(vqObject* first, vqObject* second, vqMathPoint** point1, vqMathPoint** point2,
                              double* result)
{
  if (!first || !second || !point1 || !point2 || !result)
    return 0;
  *result = 0;
  vqMathPoint_o* p1 = point(first);
  vqMathPoint_o* p2 = point(second);
  if (p1 && p2) {
    *result = p1->m_point.distanceTo(p2->m_point);
    *point1 = p1;
    *point2 = p2;
    return 1;
  }
  vqMathPlane_o* onPlane = plane(p1 ? second : first);
  vqMathPoint_o* p = p1 ? p1 : p2;
  if (!onPlane || !p)
    return 0;
  vqMathPoint* foot = nullptr;
  if (!onPlane->GetClosestPointTo(p, &foot) || !foot)
    return 0;
  *result = p->m_point.distanceTo(static_cast<vqMathPoint_o*>(foot)->m_point);
  *point1 = p1 ? static_cast<vqMathPoint*>(p1) : foot;
  *point2 = p1 ? foot : static_cast<vqMathPoint*>(p2);
  return 1;
}
