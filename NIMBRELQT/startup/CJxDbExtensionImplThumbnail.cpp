// The pictures of a drawing the kit asks for (its thumbnail).
#include "CJxDbExtensionImpl.h"
#include "JxThumbnail.h"

OdSmartPtr<OdGiRasterImage> CJxDbExtensionImpl::GetThumbnailImage2(OdDbDatabase* database, int width, int height)
{
  return JxThumbnailPicture(database, width, height);
}

OdSmartPtr<OdGiRasterImage> CJxDbExtensionImpl::GetThumbnailImage(OdDbDatabase* database, int width, int height)
{
  return JxThumbnail(database, width, height);
}
