/*
 * Wraps a QImage as an OdGiRasterImage, so that its size, depth and resolution can be asked for
 * through that interface. SetImage() and SetResolution() fill the object, and the getters answer
 * from what those two stored.
 */
#include "CJxRasterImage.h"
#include <algorithm>
#include <cmath>

CJxRasterImage::~CJxRasterImage() = default;

OdSmartPtr<CJxRasterImage> CJxRasterImage::Create()
{
  return OdRxObjectImpl<CJxRasterImage>::createObject();
}

CJxRasterImage* CJxRasterImage::Cast(OdGiRasterImage* image) { return dynamic_cast<CJxRasterImage*>(image); }

const CJxRasterImage* CJxRasterImage::Cast(const OdGiRasterImage* image)
{
  return dynamic_cast<const CJxRasterImage*>(image);
}

void CJxRasterImage::SetImage(const QImage& image, int mode)
{
  // A null image has nothing to convert and is stored as it is. A taken-over image keeps its own
  // format, so colorDepth() then follows that format.
  if (mode == kTakeOver || image.isNull() || image.format() == QImage::Format_ARGB32)
    m_image = image;
  else
    m_image = image.convertToFormat(QImage::Format_ARGB32);
}

OdUInt32 CJxRasterImage::pixelWidth() const { return OdUInt32(std::max(0, m_image.width())); }
OdUInt32 CJxRasterImage::pixelHeight() const { return OdUInt32(std::max(0, m_image.height())); }
OdUInt32 CJxRasterImage::colorDepth() const { return m_image.isNull() ? 0 : OdUInt32(m_image.depth()); }

void CJxRasterImage::SetResolution(ResolutionUnits units, double xDotsPerMetre, double yDotsPerMetre)
{
  // One bad axis drops both: 0, a negative, a NaN or an infinite value leaves kNone with zero
  // densities.
  const bool valid = xDotsPerMetre > 0 && yDotsPerMetre > 0 && std::isfinite(xDotsPerMetre) && std::isfinite(yDotsPerMetre);
  m_units = valid ? units : kNone;
  m_xDots = valid ? xDotsPerMetre : 0;
  m_yDots = valid ? yDotsPerMetre : 0;
}

OdGiRasterImage::ResolutionUnits CJxRasterImage::defaultResolution(double& xDotsPerMetre, double& yDotsPerMetre) const
{
  // With kNone the caller's two variables stay untouched, so the returned unit has to be tested
  // before they are used.
  if (m_units != kNone) {
    xDotsPerMetre = m_xDots;
    yDotsPerMetre = m_yDots;
  }
  return m_units;
}
