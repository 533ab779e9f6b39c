/*
 * Makes a drawing's thumbnail in two stages. JxThumbnailPicture captures the open document's
 * window or, failing that, draws the active layout's block on a transparent ground. JxThumbnail
 * lays that picture over the profile's background colour, scales it when its size is not the one
 * asked for, and reduces it to 8 bits. Both wrap their image through newRasterImage, so both give
 * null when there are no raster services.
 */
#include "JxThumbnail.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemServicesImpl.h"
#include <CJxDocument.h>
#include <CJxDisplayDevice.h>
#include <CJxGDIContext.h>
#include <CJxRasterImage.h>
#include <CJxViewDrawInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdGeScale3d.h>
#include <QPainter>
#include <algorithm>

namespace {

CJxSystemServicesImpl* hub() { return static_cast<CJxSystemServicesImpl*>(GetJxSystemServices()); }

// Model space's active viewport record while model space is active, else
// the active viewport of the paper-space block's layout.
OdDbObjectId activeViewport(OdDbDatabase* db)
{
  if (db->getActiveLayoutBTRId() == db->getModelSpaceId()) {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getActiveViewportId();
  }
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
  if (paper.isNull())
    return OdDbObjectId();
  OdDbLayoutPtr layout = OdDbLayout::cast(paper->getLayoutId().openObject().get());
  return layout.isNull() ? OdDbObjectId() : layout->activeViewportId();
}

// The box of the block's entities.
OdGeExtents3d blockExtents(const OdDbBlockTableRecord* block)
{
  // Entities that cannot be opened or have no valid extents are left out; a block without usable
  // ones returns the box as constructed.
  OdGeExtents3d box;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
    OdGeExtents3d one;
    if (!entity.isNull() && entity->getGeomExtents(one) == eOk && one.isValidExtents())
      box.addExt(one);
  }
  return box;
}

CJxRasterImagePtr newRasterImage()
{
  CJxSystemServicesImpl* services = hub();
  OdGiRasterImagePtr made = services ? services->CreateRasterImage() : OdGiRasterImagePtr();
  if (made.isNull())
    return CJxRasterImagePtr();
  CJxRasterImage* image = CJxRasterImage::Cast(made.get());
  if (!image)
    throw OdError(eNotThatKindOfClass);
  return CJxRasterImagePtr(image);
}

} // namespace

OdGiRasterImagePtr JxThumbnailPicture(OdDbDatabase* database, int width, int height)
{
  if (!database)
    throw OdError(eNullObjectPointer);
  CJxSystemServicesImpl* services = hub();
  QImage picture;
  CJxDocument* document = services ? services->GetJxDocumentManagerImpl()->GetJxDocument(database) : nullptr;
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  // An open drawing's picture is what its window shows; a device that
  // gives none leaves the drawing to be drawn here.
  if (!device || !device->Capture(picture) || picture.isNull()) {
    // At least one pixel each way, as the scales below divide by values made from w and h.
    const int w = std::max(1, width), h = std::max(1, height);
    picture = QImage(w, h, QImage::Format_ARGB32);
    picture.fill(QRgb(0x00CDCDCD));
    CJxViewDrawInfo info;
    OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    if (!info.InitializeFromDbViewport(activeViewport(database), w, h, false)) {
      // A layout without a viewport of its own shows all of its block.
      info.InitializeDatabase(database);
      OdGeExtents3d box = block.isNull() ? OdGeExtents3d() : blockExtents(block.get());
      info.InitializeViewByExtents(box);
      info.InitializeOutputSize(unsigned(w), unsigned(h));
    }
    info.InitializeDatabase(database);
    if (services)
      info.InitializePalette(services->BackgroundColorOf(database));
    const double fieldW = info.GetFieldWidth(), fieldH = info.GetFieldHeight();
    // Widens the field to the picture's proportions without cutting it: a field of 4 by 3 on 200
    // by 100 pixels gives d = max(4, 6) = 6 and e = 3.
    const double d = std::max(fieldW, fieldH * w / h);
    const double e = d * h / w;
    OdGeMatrix3d toUnit, center, toPixels, down;
    toUnit.setToScaling(OdGeScale3d(1 / d, 1 / e, 1));
    center.setToTranslation(OdGeVector3d(0.5, 0.5, 0));
    toPixels.setToScaling(OdGeScale3d(w, -h, 1));
    down.setToTranslation(OdGeVector3d(0, h, 0));
    // Applied from right to left: scale to a unit square, move its centre to 0.5, scale to pixels
    // with y turned over, then shift down by h. With the numbers above, (0, 0) lands on pixel
    // (100, 50) and (3, 1.5) on (200, 0), the top right corner.
    info.SetOutputTransform(down * toPixels * center * toUnit);
    // The clip box keeps the field's own size, not the widened d by e, so the added margin stays
    // empty.
    info.SetClipBox(OdGeExtents3d(OdGePoint3d(-fieldW / 2, -fieldH / 2, -1), OdGePoint3d(fieldW / 2, fieldH / 2, 1)));
    // The painter ends with this block, before the picture is handed to the result.
    QPainter painter(&picture);
    CJxGDIContext context(&painter);
    if (!block.isNull() && context.BeginDraw(info)) {
      context.Draw(block.get());
      context.EndDraw();
    }
  }
  CJxRasterImagePtr result = newRasterImage();
  if (!result.isNull())
    result->SetImage(picture, CJxRasterImage::kTakeOver);
  return OdGiRasterImagePtr(result.get());
}

OdGiRasterImagePtr JxThumbnail(OdDbDatabase* database, int width, int height)
{
  OdGiRasterImagePtr sourceImage = JxThumbnailPicture(database, width, height);
  const CJxRasterImage* source = CJxRasterImage::Cast(sourceImage.get());
  if (!source)
    return OdGiRasterImagePtr();
  // A reference into the source image, so sourceImage has to live until the last use of picture.
  const QImage& picture = source->GetImage();

  CJxSystemServicesImpl* services = hub();
  // Model space's active viewport is a table record, a layout's is not; a viewport that cannot be
  // opened therefore counts as layout.
  const bool model = OdDbViewportTableRecord::cast(activeViewport(database).openObject().get()).get() != nullptr;
  unsigned c = 0;
  if (services) {
    if (CJxProfileImpl* profile = services->GetJxProfileManagerImpl()->ProfileGetCurrent()) {
      CJxPreferencesDisplayImpl* display = profile->GetPreferences()->Display();
      // A colour word of 0x00332211 becomes the pixel 0x112233 below; without services or a
      // profile c stays 0, which is black.
      c = model ? display->GetGraphicsWinModelBackgrndColor() : display->GetGraphicsWinLayoutBackgrndColor();
    }
  }
  // The colour word holds red in its lowest byte; the pixel in its third.
  const QRgb background = ((c << 16) & 0xFF0000u) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);

  QImage canvas(picture.size(), QImage::Format_RGB32);
  canvas.fill(background);
  {
    // The painter must be gone before canvas is replaced by its scaled copy, hence the inner
    // block. The unshifted picture is drawn last, so it lies on top of the shifted ones.
    QPainter painter(&canvas);
    if (picture.width() == width && picture.height() == height) {
      painter.drawImage(0, 0, picture);
    } else {
      // Every line a pixel thicker each way, so that it survives the scaling.
      for (const QPoint& offset : {QPoint(-1, 1), QPoint(1, 1), QPoint(-1, -1), QPoint(1, -1), QPoint(0, 0)})
        painter.drawImage(offset, picture);
    }
  }
  // The height follows the picture's proportions, not the height asked for: an 800 by 600 capture
  // for 130 by 130 becomes 128 by 96. A picture already of the requested size keeps its width,
  // multiple of 4 or not.
  if (picture.width() != width || picture.height() != height)
    canvas = canvas.scaledToWidth(4 * (width / 4), Qt::SmoothTransformation);
  // Reduced to a palette only after scaling, because smooth scaling mixes new colours.
  const QImage indexed = canvas.convertToFormat(QImage::Format_Indexed8, Qt::AutoColor);

  CJxRasterImagePtr result = newRasterImage();
  if (result.isNull())
    return OdGiRasterImagePtr();
  result->SetImage(indexed, CJxRasterImage::kTakeOver);
  return OdGiRasterImagePtr(result.get());
}
