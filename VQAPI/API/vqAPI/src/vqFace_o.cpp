/*
 * Reads and sets a face entity's corner points and edge visibility by index. Reads open the object
 * through face(), while writes go through the base class's change(), and both refuse once the kit
 * object is gone.
 */
#include "vqFace_o.h"

vqFace_o::vqFace_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqFaceType);
}

vqFace_o::vqFace_o(vqObject* parent, OdSmartPtr<OdDbFace> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqFaceType);
}

// Null both when the object is gone and when it is no face, so readers need one test.
OdDbFacePtr vqFace_o::face()
{
  if (IsKitObjectGone())
    return OdDbFacePtr();
  return OdDbFace::cast(GetObjectPtr(false, true).get());
}

int vqFace_o::get_EdgeVisible(OdUInt16 index, bool* visible)
{
  if (!visible)
    return 0;
  OdDbFacePtr f = face();
  if (f.isNull())
    return 0;
  *visible = f->isEdgeVisibleAt(index);
  return 1;
}

int vqFace_o::set_EdgeVisible(OdUInt16 index, bool visible)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    // Unchecked, unlike the cast in face(): the wrapper must have been made for a face.
    OdDbFace* f = static_cast<OdDbFace*>(e);
    if (visible)
      f->makeEdgeVisibleAt(index);
    else
      f->makeEdgeInvisibleAt(index);
    return true;
  });
}

int vqFace_o::GetVertexCoordinate(OdUInt16 index, double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbFacePtr f = face();
  if (f.isNull())
    return 0;
  // Read into a local first, so a refused index leaves the caller's values untouched.
  OdGePoint3d at;
  if (f->getVertexAt(index, at) != eOk)
    return 0;
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqFace_o::SetVertexCoordinate(OdUInt16 index, double x, double y, double z)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) {
    return static_cast<OdDbFace*>(e)->setVertexAt(index, OdGePoint3d(x, y, z)) == eOk;
  });
}
