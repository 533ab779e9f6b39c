/*
 * Draws raster images and sheet viewports for the entity table. An image goes from its definition
 * to the decoded picture, through the brightness and contrast adjustment, and to the builder, with
 * its frame drawn after it; without a picture the frame alone remains. A viewport gives just its
 * rectangle. Adjusted pictures are kept in a small list per thread, so repeated drawing skips the
 * pixel work.
 */
#include "JxSheetDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include <CJxRasterImage.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The pictures adjusted last: a drawing made anew adjusts each once.
struct Adjusted {
  // QImage's cacheKey, which changes when the pixels are altered, so a changed picture misses its
  // old entry.
  qint64 key;
  int brightness, contrast;
  bool transparent;
  QImage picture;
};
const size_t kKeptPictures = 8;

QImage pictureOf(const OdDbRasterImage& image)
{
  const OdDbObjectId defId = image.imageDefId();
  if (defId.isNull())
    return QImage();
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject().get());
  if (def.isNull())
    return QImage();
  OdGiRasterImagePtr raster = def->image();
  const CJxRasterImage* picture = CJxRasterImage::Cast(raster.get());
  return picture ? picture->GetImage() : QImage();
}

void drawImage(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbRasterImage& image = static_cast<const OdDbRasterImage&>(e);
  std::vector<OdGePoint3d> frame;
  image.getVertices(frame);
  if (frame.size() < 2)
    return;
  const QImage picture = image.isSetDisplayOpt(OdDbRasterImage::kShow) ? pictureOf(image) : QImage();
  if (!picture.isNull()) {
    const OdGeVector2d size = image.imageSize();
    const OdGePoint3d origin = image.origin();
    // One pixel's vectors times the size in pixels give the full edges; the builder gets the
    // corners origin + v, origin + v + u and origin.
    const OdGeVector3d u = image.uPixel() * size.x, v = image.vPixel() * size.y;
    // Fade is held to 0..100 and becomes opacity: 30 gives 0.7.
    const double fade = std::min(100, std::max(0, int(image.fade())));
    const std::vector<OdGePoint3d> clip = image.isClipped() ? frame : std::vector<OdGePoint3d>();
    b.Image(JxAdjustedPicture(picture, image.brightness(), image.contrast(),
                              image.isSetDisplayOpt(OdDbRasterImage::kTransparent)),
            origin + v, origin + v + u, origin, clip, 1 - fade / 100.0);
  }
  b.Polyline(frame, false);
}

void drawViewport(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbViewport& viewport = static_cast<const OdDbViewport&>(e);
  // The sheet's own viewport is the paper; a clipping entity draws itself.
  if (viewport.number() == 1 || !viewport.nonRectClipEntityId().isNull())
    return;
  const OdGePoint3d c = viewport.centerPoint();
  const double hw = viewport.width() / 2, hh = viewport.height() / 2;
  // Written as a negated test so that a NaN size is turned away along with zero and negative ones.
  if (!(hw > 0) || !(hh > 0))
    return;
  b.Polyline({OdGePoint3d(c.x - hw, c.y - hh, c.z), OdGePoint3d(c.x + hw, c.y - hh, c.z),
              OdGePoint3d(c.x + hw, c.y + hh, c.z), OdGePoint3d(c.x - hw, c.y + hh, c.z)},
             true);
}

} // namespace

QImage JxAdjustedPicture(const QImage& picture, int brightness, int contrast, bool transparent)
{
  brightness = std::min(100, std::max(0, brightness));
  contrast = std::min(100, std::max(0, contrast));
  if (picture.isNull())
    return picture;
  thread_local std::vector<Adjusted> kept;
  const qint64 key = picture.cacheKey();
  for (const Adjusted& a : kept)
    if (a.key == key && a.brightness == brightness && a.contrast == contrast && a.transparent == transparent)
      return a.picture;
  // Both formats hold 32 bits a pixel, which the QRgb access to the scan lines below relies on.
  QImage out = picture.convertToFormat(transparent && picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                               : QImage::Format_RGB32);
  if (brightness != 50 || contrast != 50) {
    // Contrast stretches about the middle grey, brightness shifts: 0 is
    // black, 100 white.
    unsigned char table[256];
    // At 50 and 50 the factor is 1 and the shift 0, hence the skipped loop. Contrast 75 and
    // brightness 60 give 1.5 and 51, so level 100 becomes 137.25, stored as 137.
    const double factor = contrast / 50.0, shift = (brightness - 50) * 255.0 / 50.0;
    for (int i = 0; i < 256; ++i)
      table[i] = static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, (i - 127.5) * factor + 127.5 + shift))));
    for (int y = 0; y < out.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) {
        const QRgb c = line[x];
        line[x] = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
      }
    }
  }
  // The entry added first goes, even if it was used recently, since a hit doesn't reorder the
  // list.
  if (kept.size() >= kKeptPictures)
    kept.erase(kept.begin());
  kept.push_back(Adjusted{key, brightness, contrast, transparent, out});
  return out;
}

void JxRegisterSheetDrawers(CJxEntityDrawTable& table)
{
  table.Register(OdDbRasterImage::desc(), drawImage);
  table.Register(OdDbViewport::desc(), drawViewport);
}
