#pragma once
// A raster picture as the kit sees it: its size in pixels and its colour
// depth. The raster services module makes them (see OdRxRasterServices.h).
#include "OdRxObject.h"
#include "OdTypes.h"

class ODKIT_API OdGiRasterImage : public OdRxObject {
public:
  ~OdGiRasterImage() override;
  virtual OdUInt32 pixelWidth() const = 0;
  virtual OdUInt32 pixelHeight() const = 0;
  // Bits per pixel (0 for an empty picture).
  virtual OdUInt32 colorDepth() const = 0;
  bool isEmpty() const { return pixelWidth() == 0 || pixelHeight() == 0; }
};
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;
