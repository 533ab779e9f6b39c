// The pictures of a drawing the kit asks for (its thumbnail). They need the
// raster image of the system services, which is not built yet: until then
// both answer no picture, and the kit stores none.
#include "CJxDbExtensionImpl.h"

OdSmartPtr<OdGiRasterImage> CJxDbExtensionImpl::GetThumbnailImage2(OdDbDatabase*, int, int)
{
  return OdSmartPtr<OdGiRasterImage>();
}

OdSmartPtr<OdGiRasterImage> CJxDbExtensionImpl::GetThumbnailImage(OdDbDatabase*, int, int)
{
  return OdSmartPtr<OdGiRasterImage>();
}
