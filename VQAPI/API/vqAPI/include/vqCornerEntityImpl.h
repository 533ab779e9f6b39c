#pragma once
// vqCornerEntityImpl: what the solid and the trace share over their kit
// entities (OdDbSolid, OdDbTrace): four corners, interface vertex n being
// the kit's point n - 1 as the kit stores it (never reordered), thickness
// and normal. The kit's answer of getPointAt and setPointAt is tested: a
// corner it refuses is 0, never a made-up point. Reads see erased entities
// too; changes are refused on a locked layer and for an erased entity.
#include "vqEntityImpl.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdGeContext.h>

template <class I, class D, class K>
class vqCornerEntityImpl : public vqEntityImpl<I, D, K>
{
  using Base = vqEntityImpl<I, D, K>;

public:
  using Base::Base;

  int GetVertex1Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(0, x, y, z); }
  int GetVertex2Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(1, x, y, z); }
  int GetVertex3Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(2, x, y, z); }
  int GetVertex4Coordinate(double* x, double* y, double* z) override { return GetVertexCoordinate(3, x, y, z); }
  int SetVertex1Coordinate(double x, double y, double z) override { return SetVertexCoordinate(0, x, y, z); }
  int SetVertex2Coordinate(double x, double y, double z) override { return SetVertexCoordinate(1, x, y, z); }
  int SetVertex3Coordinate(double x, double y, double z) override { return SetVertexCoordinate(2, x, y, z); }
  int SetVertex4Coordinate(double x, double y, double z) override { return SetVertexCoordinate(3, x, y, z); }

  int GetVertexCoordinate(int index, double* x, double* y, double* z)
  {
    if (!x || !y || !z)
      return 0;
    OdSmartPtr<K> e = entity();
    if (e.isNull())
      return 0;
    OdGePoint3d at;
    if (e->getPointAt(OdUInt16(index), at) != eOk)
      return 0;
    *x = at.x;
    *y = at.y;
    *z = at.z;
    return 1;
  }
  int SetVertexCoordinate(int index, double x, double y, double z)
  {
    return changeEntity([&](K& e) { return e.setPointAt(OdUInt16(index), OdGePoint3d(x, y, z)) == eOk; });
  }
  int get_Thickness(double* thickness) override
  {
    if (!thickness)
      return 0;
    OdSmartPtr<K> e = entity();
    if (e.isNull())
      return 0;
    *thickness = e->thickness();
    return 1;
  }
  int put_Thickness(double thickness) override
  {
    return changeEntity([&](K& e) {
      e.setThickness(thickness);
      return true;
    });
  }
  // A new math vector on every call; the caller owns it.
  int GetNormal(vqMathVector** normal) override
  {
    if (!normal)
      return 0;
    *normal = nullptr;
    OdSmartPtr<K> e = entity();
    if (e.isNull()) {
      NimbrelAssertFuncW(normalAssertion(), L"vqCornerEntityImpl", __LINE__);
      return 0;
    }
    *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), e->normal()));
    return 1;
  }
  // A zero vector is refused before the entity is touched.
  int SetNormal(vqMathVector* normal) override
  {
    OdGeVector3d n;
    if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
      return 0;
    // A normal keeps the vector's direction only: it is of unit length.
    n.normalize();
    return changeEntity([&](K& e) {
      e.setNormal(n);
      return true;
    });
  }

protected:
  virtual const wchar_t* normalAssertion() const = 0;

private:
  OdSmartPtr<K> entity()
  {
    if (this->IsKitObjectGone())
      return OdSmartPtr<K>();
    return K::cast(this->GetObjectPtr(false, true).get());
  }
  template <class Change>
  int changeEntity(Change&& apply)
  {
    if (this->IsKitObjectGone())
      return 0;
    return this->change([&](OdDbEntity* e) { return apply(*static_cast<K*>(e)); });
  }
};
