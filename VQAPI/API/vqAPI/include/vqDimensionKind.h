#pragma once
// vqDimensionKind_o: the layer of one dimension kind over the general
// dimension layer. Its readers and writers take the dimension as the kit
// class of the kind (Kit); a dimension of another class answers 0.
//
// A writer is refused when the dimension is erased, on a locked layer or of
// another class; otherwise its change joins the undo step being recorded
// (it opens none of its own), and the dimension's block is built again
// after it so that every view draws the change at once. A kit error answers 0; what the kit stored
// before it stays stored.
#include "vqDimensionImpl.h"

template <class I, class D, class K, class Kit>
class vqDimensionKind_o : public vqGeneralDimension_o<I, D, K>
{
  using Base = vqGeneralDimension_o<I, D, K>;

public:
  using Base::Base;

protected:
  // The dimension open for read (erased ones too) as Kit; null when it does
  // not open or is of another class.
  OdSmartPtr<Kit> kind()
  {
    OdSmartPtr<OdDbDimension> d = this->dimension();
    if (d.isNull() || !d->isKindOf(Kit::desc()))
      return OdSmartPtr<Kit>();
    return OdSmartPtr<Kit>(static_cast<Kit*>(d.get()));
  }
  // Writes the kit point to the three out-values; none is written when one
  // is null or the dimension does not open as Kit.
  template <class Get>
  int readPoint(double* x, double* y, double* z, Get&& get)
  {
    if (!x || !y || !z)
      return 0;
    OdSmartPtr<Kit> k = kind();
    if (k.isNull())
      return 0;
    const OdGePoint3d p = get(*k);
    *x = p.x;
    *y = p.y;
    *z = p.z;
    return 1;
  }
  // The same, with 0, 0, 0 written first (kept when the read fails).
  template <class Get>
  int readPointOrZero(double* x, double* y, double* z, Get&& get)
  {
    if (!x || !y || !z)
      return 0;
    *x = *y = *z = 0;
    return readPoint(x, y, z, get);
  }
  template <class T, class Get>
  int readValue(T* out, Get&& get)
  {
    if (!out)
      return 0;
    OdSmartPtr<Kit> k = kind();
    if (k.isNull())
      return 0;
    *out = get(*k);
    return 1;
  }
  // One change of the dimension as Kit, its block built again after it.
  template <class Change>
  int changeKind(Change&& apply)
  {
    if (this->IsKitObjectGone() || kind().isNull())
      return 0;
    return this->change([&](OdDbEntity* e) {
      if (!e->isKindOf(Kit::desc()))
        return false;
      Kit& k = *static_cast<Kit*>(e);
      apply(k);
      return redraw(k);
    });
  }
  // A temporary dimension, of no drawing, has no block to build.
  static bool redraw(OdDbDimension& d) { return !d.database() || d.recomputeDimBlock(true) == eOk; }
};
