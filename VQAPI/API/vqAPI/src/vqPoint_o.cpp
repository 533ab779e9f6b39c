/*
 * Wraps a drawing point: its position, thickness and normal, as plain numbers or as math objects.
 * Reads go through point(), which yields null once the object is gone, and writes go through
 * changePoint(), which runs a lambda on the entity. Getters return 1 on success and 0 otherwise.
 */
#include "vqPoint_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdGeContext.h>

vqPoint_o::vqPoint_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPointType);
}

vqPoint_o::vqPoint_o(vqObject* parent, OdSmartPtr<OdDbPoint> const& point)
  : vqEntityImpl(parent, OdDbObjectPtr(point.get()))
{
  setVqType(vqPointType);
}

OdDbPointPtr vqPoint_o::point()
{
  if (IsKitObjectGone())
    return OdDbPointPtr();
  // The second argument lets reads see an erased point too; a null result also covers an object
  // that is not a point.
  return OdDbPoint::cast(GetObjectPtr(false, true).get());
}

template <class Change>
int vqPoint_o::changePoint(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    // The cast is unchecked, so it relies on this object wrapping a point.
    apply(*static_cast<OdDbPoint*>(e));
    return true;
  });
}

int vqPoint_o::GetPosition(double* x, double* y, double* z)
{
  // All three outputs are needed, and they are written only after the point has opened, so a
  // failed call leaves them as they were.
  if (!x || !y || !z)
    return 0;
  OdDbPointPtr p = point();
  if (p.isNull())
    return 0;
  const OdGePoint3d at = p->position();
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqPoint_o::SetPosition(double x, double y, double z)
{
  return changePoint([&](OdDbPoint& p) { p.setPosition(OdGePoint3d(x, y, z)); });
}

int vqPoint_o::get_MathPoint(vqMathPoint** mathPoint)
{
  if (!mathPoint)
    return 0;
  OdDbPointPtr p = point();
  if (p.isNull())
    return 0;
  const OdGePoint3d at = p->position();
  *mathPoint = vqMathResult(new vqMathPoint_o(vqMathResultParent(this), at.x, at.y, at.z));
  return 1;
}

int vqPoint_o::put_MathPoint(vqMathPoint* mathPoint)
{
  OdGePoint3d at;
  // The coordinates must be read in full before the drawing is touched.
  if (!mathPoint || mathPoint->GetPosition(&at.x, &at.y, &at.z) != 1)
    return 0;
  return SetPosition(at.x, at.y, at.z);
}

int vqPoint_o::get_Thickness(double* thickness)
{
  if (!thickness)
    return 0;
  OdDbPointPtr p = point();
  if (p.isNull())
    return 0;
  *thickness = p->thickness();
  return 1;
}

int vqPoint_o::put_Thickness(double thickness)
{
  return changePoint([&](OdDbPoint& p) { p.setThickness(thickness); });
}

int vqPoint_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbPointPtr p = point();
  if (p.isNull()) {
    NimbrelAssertFuncW(L"!pPoint.isNull()", L"vqPoint_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), p->normal()));
  return 1;
}

int vqPoint_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  // A zero vector has no direction to normalize, so it is refused first; (0, 0, 5) passes and is
  // stored as (0, 0, 1).
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changePoint([&](OdDbPoint& p) { p.setNormal(n); });
}
