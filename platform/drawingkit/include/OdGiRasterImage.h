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
  // The resolution the picture's file carries: its unit as the file gives
  // it and the dots per metre along x and y; kNone (the dots untouched)
  // for a file that carries none.
  enum ResolutionUnits { kNone = 0, kCentimeter = 2, kInch = 5 };
  virtual ResolutionUnits defaultResolution(double& xDotsPerMetre, double& yDotsPerMetre) const;
};
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;
