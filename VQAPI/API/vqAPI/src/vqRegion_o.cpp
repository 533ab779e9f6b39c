#include "vqRegion_o.h"
#include "vqMathPlane_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <NimbrelAssert.h>
#include <OdError.h>

vqRegion_o::vqRegion_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRegionType);
}

vqRegion_o::vqRegion_o(vqObject* parent, OdSmartPtr<OdDbRegion> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRegionType);
}

OdDbRegionPtr vqRegion_o::region()
{
  OdDbRegionPtr r;
  if (!IsKitObjectGone()) {
    try {
      r = OdDbRegion::cast(GetObjectPtr(false, true).get());
    } catch (const OdError&) {
      r.release();
    }
  }
  if (r.isNull())
    NimbrelAssertFuncW(L"!pReg.isNull()", L"vqRegion_o", __LINE__);
  return r;
}

int vqRegion_o::GetArea(double* area)
{
  if (!area)
    return 0;
  OdDbRegionPtr r = region();
  double value = 0;
  if (r.isNull() || r->getArea(value) != eOk)
    return 0;
  *area = value;
  return 1;
}

int vqRegion_o::GetPerimeter(double* perimeter)
{
  if (!perimeter)
    return 0;
  OdDbRegionPtr r = region();
  double value = 0;
  if (r.isNull() || r->getPerimeter(value) != eOk)
    return 0;
  *perimeter = value;
  return 1;
}

int vqRegion_o::GetPlane(vqMathPlane** plane)
{
  if (!plane)
    return 0;
  *plane = nullptr;
  OdDbRegionPtr r = region();
  OdGePlane value;
  if (r.isNull() || r->getPlane(value) != eOk)
    return 0;
  *plane = vqMathResult(new vqMathPlane_o(vqMathResultParent(this), value));
  return 1;
}

int vqRegion_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbRegionPtr r = region();
  OdGeVector3d value;
  if (r.isNull() || r->getNormal(value) != eOk)
    return 0;
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), value));
  return 1;
}
