// The hub's pictures of drawing objects: a new raster image of the raster
// services module, the preview of drawables fitted to their extents, and
// the bitmap device that draws them.
#include "CJxSystemServicesImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include <CJxDbExtension.h>
#include <CJxBitmapDeviceImpl.h>
#include <CJxRasterImage.h>
#include <CJxViewDrawInfo.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdGiDrawable.h>
#include <OdRxRasterServices.h>

OdSmartPtr<OdGiRasterImage> CJxSystemServicesImpl::CreateRasterImage()
{
  // Loaded as the kit start loads it, but not silently: the kit says why
  // when it cannot be.
  OdRxRasterServicesPtr services = odrxRasterServices(false);
  if (services.isNull())
    return OdGiRasterImagePtr();
  return services->createRasterImage(nullptr, nullptr);
}

OdSmartPtr<CJxVectorizeDevice> CJxSystemServicesImpl::GetJxGDIDevice()
{
  try {
    return CJxVectorizeDevice::cast(CJxBitmapDeviceImpl::createObject().get());
  } catch (const OdError&) {
    // The render library's device is not registered: the kit is not running.
    return CJxVectorizeDevicePtr();
  }
}

unsigned CJxSystemServicesImpl::BackgroundColorOf(OdDbDatabase* database) const
{
  CJxProfileImpl* profile = const_cast<CJxProfileManagerImpl&>(m_profileManager).ProfileGetCurrent();
  const bool model = !database || database->getActiveLayoutBTRId() == database->getModelSpaceId();
  if (!profile)
    return model ? 0x000000u : 0xFFFFFFu;
  CJxPreferencesDisplayImpl* display = profile->GetPreferences()->Display();
  return model ? display->GetGraphicsWinModelBackgrndColor() : display->GetGraphicsWinLayoutBackgrndColor();
}

OdSmartPtr<CJxRasterImage> CJxSystemServicesImpl::CreateDrawablePreview(unsigned width, unsigned height,
                                                                        OdDbDatabase* database,
                                                                        const OdArray<OdGiDrawable*>& drawables,
                                                                        const CJxViewDrawInfo* drawInfo)
{
  QImage image;
  CJxViewDrawInfo info;
  try {
    if (drawInfo) {
      info = *drawInfo;
    } else {
      CJxDatabase* jxdb = CJxDatabase::cast(database).get();
      info.ModelFlag() = jxdb && jxdb->GetJxGsModel() != nullptr;
      info.InitializeDatabase(database);
      // Measured with the attribute definitions of blocks drawn, as the
      // picture of a block shows them.
      OdGeExtents3d extents;
      CJxDbExtension* host = GetJxDbExtension();
      if (host)
        host->EnableDrawAttDefs(true);
      struct AttDefsOff {
        CJxDbExtension* host;
        ~AttDefsOff() { if (host) host->EnableDrawAttDefs(false); }
      } off{host};
      for (OdGiDrawable* drawable : drawables) {
        if (!drawable)
          continue;
        OdGeExtents3d one;
        drawable->getGeomExtents(one);
        if (!one.isValidExtents())
          continue;
        if (!extents.isValidExtents())
          extents = one;
        else
          extents.addExt(one);
      }
      // A margin of a tenth on each side: the box grows by 1.2 about its
      // centre.
      if (extents.isValidExtents()) {
        const OdGePoint3d a = extents.minPoint(), b = extents.maxPoint();
        const OdGePoint3d c((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        OdGeMatrix3d grow;
        grow.setToScaling(1.2, c);
        extents.set(grow * a, grow * b);
      }
      info.InitializeViewByExtents(extents);
      info.PerspectiveFlag() = false;
      info.InitializePalette(BackgroundColorOf(database));
    }
    info.InitializeOutputSize(width, height);
    OdSmartPtr<CJxBitmapDevice> device = CJxBitmapDevice::cast(GetJxGDIDevice().get());
    if (device.isNull())
      return CJxRasterImagePtr();
    device->SetDrawInfo(info);
    for (OdGiDrawable* drawable : drawables)
      device->AddDrawable(drawable);
    device->Update();
    image = device->GetImage();
  } catch (const OdError&) {
    // What was drawn so far is the picture.
  }
  if (image.isNull() && width > 0 && height > 0) {
    // Nothing could be drawn: the picture is the blank one of its size.
    const unsigned ref = BackgroundColorOf(database);
    image = QImage(int(width), int(height), QImage::Format_ARGB32);
    image.fill(qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)));
  }

  CJxRasterImagePtr result(CJxRasterImage::Cast(CreateRasterImage().get()));
  if (result.isNull())
    return result;
  result->SetImage(image, CJxRasterImage::kTakeOver);
  return result;
}
