// The drawable and raster interfaces' own parts, and the way to the raster
// services module.
#include "OdDbLayoutPaperPE.h"
#include "OdGeExtents3d.h"
#include "OdGiDrawable.h"
#include "OdGiRasterImage.h"
#include "OdRxDynamicLinker.h"
#include "OdRxRasterServices.h"

OdGiDrawable::~OdGiDrawable() = default;
OdResult OdGiDrawable::getGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }
OdGiRasterImage::~OdGiRasterImage() = default;

// The two resolutions are left untouched, so a caller must look at the returned unit before using
// them.
OdGiRasterImage::ResolutionUnits OdGiRasterImage::defaultResolution(double&, double&) const { return kNone; }
OdRxRasterServices::~OdRxRasterServices() = default;

KIT_RX_DEFINE(OdDbLayoutPaperPE, OdRxObject, KIT_RX_NO_CREATOR)

OdRxRasterServicesPtr odrxRasterServices(bool silent)
{
  // The module object is itself the service. One that does not implement OdRxRasterServices gives
  // a null pointer, which callers have to check for.
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"RxRasterServices", silent);
  return OdRxRasterServicesPtr(dynamic_cast<OdRxRasterServices*>(module.get()));
}
