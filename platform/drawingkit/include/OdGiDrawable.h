#pragma once
// What the kit can draw: every object of a drawing. Its one question here
// is the box around its geometry.
#include "OdRxObject.h"
#include "OdResult.h"

class OdGeExtents3d;

class ODKIT_API OdGiDrawable : public OdRxObject {
public:
  ~OdGiDrawable() override;
  // The box around the geometry; eInvalidExtents for a drawable with none.
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
};
typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;
