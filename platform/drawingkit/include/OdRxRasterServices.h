#pragma once
// The interface of the raster services module ("RxRasterServices", loaded
// by name through the dynamic linker): it makes, reads and writes raster
// pictures. The module object itself is the interface.
#include "OdGiRasterImage.h"
#include "OdRxModule.h"
#include "OdString.h"

class ODKIT_API OdRxRasterServices : public OdRxModule {
public:
  // File kinds for saving.
  enum ImageType { kBMP = 0, kJPEG = 2, kPNG = 13 };
  ~OdRxRasterServices() override;
  // A new picture: a copy of the source, or an empty one when there is none.
  // The options are the module's (none today).
  virtual OdGiRasterImagePtr createRasterImage(const OdGiRasterImage* source, const OdRxObject* options) = 0;
  // The picture of the file; null when it cannot be read as one.
  virtual OdGiRasterImagePtr loadRasterImage(const OdString& fileName) = 0;
  // Writes the picture; false when it could not be written.
  virtual bool saveRasterImage(const OdGiRasterImage* image, const OdString& fileName, OdUInt32 type) = 0;
  virtual bool isRasterImageTypeSupported(OdUInt32 type) const = 0;
};
typedef OdSmartPtr<OdRxRasterServices> OdRxRasterServicesPtr;

// The raster services, loaded by name when they are not yet; null when the
// module cannot be loaded or is not raster services.
ODKIT_API OdRxRasterServicesPtr odrxRasterServices(bool silent = true);
