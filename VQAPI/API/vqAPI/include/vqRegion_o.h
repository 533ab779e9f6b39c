#pragma once
// vqRegion_o: a region of a document (vqRegionType), over the kit's OdDbRegion; the
// common entity members are the entity layer's. A temporary one, made in
// the application's temporary-entity mode, belongs to no drawing. It is
// measured as the kit measures it: area, perimeter, plane and normal;
// erased regions too.
#include "vqEntityImpl.h"
#include <OdDbRegion.h>
#include <vqRegion_d.h>

class vqRegion_o : public vqEntityImpl<vqRegion, vqRegion_d, OdDbRegion>
{
public:
  vqRegion_o(vqObject* parent, OdDbObjectId const& id);
  vqRegion_o(vqObject* parent, OdSmartPtr<OdDbRegion> const& entity);

  int GetArea(double* area) override;
  int GetPerimeter(double* perimeter) override;
  // New value objects on every call; null when the kit cannot measure.
  int GetPlane(vqMathPlane** plane) override;
  int GetNormal(vqMathVector** normal) override;

private:
  OdDbRegionPtr region();
};
