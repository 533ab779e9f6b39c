#pragma once
// The application's raster picture: a kit raster image over a QImage. The
// raster services module makes them; previews and thumbnails hand their
// pictures over through SetImage.
#include "JxKernelExport.h"
#include <OdGiRasterImage.h>
#include <QImage>

class JXKERNEL_API CJxRasterImage : public OdGiRasterImage {
public:
  // How SetImage takes the picture: kTakeOver keeps it as given (shared,
  // in its own format); kConvert makes it 32-bit ARGB.
  enum SetMode { kConvert = 0, kTakeOver = 4 };

  ~CJxRasterImage() override;
  // A new empty picture (a reference-counted kit object).
  static OdSmartPtr<CJxRasterImage> Create();
  // The raster image as this class; null for another kind (or null).
  static CJxRasterImage* Cast(OdGiRasterImage* image);
  static const CJxRasterImage* Cast(const OdGiRasterImage* image);

  void SetImage(const QImage& image, int mode);
  const QImage& GetImage() const { return m_image; }

  OdUInt32 pixelWidth() const override;
  OdUInt32 pixelHeight() const override;
  OdUInt32 colorDepth() const override;
  // The resolution of the picture's file (none until set).
  void SetResolution(ResolutionUnits units, double xDotsPerMetre, double yDotsPerMetre);
  ResolutionUnits defaultResolution(double& xDotsPerMetre, double& yDotsPerMetre) const override;

protected:
  CJxRasterImage() = default;

private:
  QImage m_image;
  ResolutionUnits m_units = kNone;
  double m_xDots = 0, m_yDots = 0;
};
typedef OdSmartPtr<CJxRasterImage> CJxRasterImagePtr;
