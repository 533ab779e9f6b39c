/*
 * Exports layouts as raster images, EMF, slides, SVG or PDF. Export derives the target size from
 * the paper and resolution in the settings, opens a painter for the chosen format and lets
 * paintLayout fill the page, fitting the model's extents or the sheet's paper. Files go through
 * JxExportFiles::writeReplacing, whose callback paints or encodes into the device it is given and
 * returns false on failure. Kit errors end as a false result.
 */
#include "CJxExport.h"
#include "CJxReplacingWrite.h"
#include "JxLayoutPainting.h"
#include "JxVectorFiles.h"
#include "JxVectorRecorder.h"
#include <CJxGDIContext.h>
#include <CJxSheetViews.h>
#include <CJxViewDrawInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <OdGeScale3d.h>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

// The plot settings are kept as a plain pointer, so they must outlive this object. Passing null
// makes GetPaperSize_mm use the layout's own settings.
CJxExportSettings::CJxExportSettings(const OdDbObjectId& layoutId, const OdDbPlotSettings* plotSettings,
                                     const QString& fileName, bool)
  : m_layoutId(layoutId), m_fileName(fileName), m_plotSettings(plotSettings)
{
}

bool CJxExportSettings::GetPaperSize_mm(double& width, double& length, double& left, double& bottom, double& right,
                                        double& top) const
{
  // The outputs are zeroed first, so a caller that ignores a false result sees an empty paper.
  width = length = left = bottom = right = top = 0;
  OdDbLayoutPtr layout;
  const OdDbPlotSettings* settings = m_plotSettings;
  if (!settings) {
    try {
      // The pointer is declared outside the try because settings refers into the object it holds.
      // A layout that cannot be opened leaves it null, and the function returns false.
      layout = OdDbLayout::cast(m_layoutId.openObject().get());
    } catch (const OdError&) {
    }
    settings = layout.get();
  }
  if (!settings)
    return false;
  double w = 0, h = 0, m[4] = {0, 0, 0, 0};
  settings->getPlotPaperSize(w, h);
  settings->getPlotPaperMargins(m[0], m[1], m[2], m[3]);
  // Paper of 210 by 297 turned once is reported as 297 by 210, and its left margin is then the
  // paper's bottom one, m[1].
  const int r = int(settings->plotRotation()) & 3;
  width = r % 2 ? h : w;
  length = r % 2 ? w : h;
  left = m[(0 + r) % 4];
  bottom = m[(1 + r) % 4];
  right = m[(2 + r) % 4];
  top = m[(3 + r) % 4];
  return true;
}

QRectF CJxExportSettings::ConvertUnits(const QRectF& r, int from, int to, double dpiX, double dpiY)
{
  // Each unit in inches along x and y.
  auto inchesX = [&](int unit) { return unit == kInches ? 1.0 : unit == kMillimeters ? 1 / 25.4 : 1 / std::max(1.0, dpiX); };
  // A unit other than inches or millimetres is taken as pixels, with a resolution of at least 1 so
  // that the division holds.
  auto inchesY = [&](int unit) { return unit == kInches ? 1.0 : unit == kMillimeters ? 1 / 25.4 : 1 / std::max(1.0, dpiY); };
  // Millimetres to pixels at 96 dpi gives (1 / 25.4) / (1 / 96), about 3.78, so 210 mm become
  // about 793.7 pixels. The two axes may differ.
  const double fx = inchesX(from) / inchesX(to), fy = inchesY(from) / inchesY(to);
  return QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy);
}

void CJxExport::GetScreen(int& dpiX, int& dpiY)
{
  dpiX = dpiY = 96;
  // Screens exist only under a QGuiApplication; in a console program, or without a screen, the 96
  // set above stands.
  if (QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr) {
    dpiX = std::max(1, int(std::lround(screen->logicalDotsPerInchX())));
    dpiY = std::max(1, int(std::lround(screen->logicalDotsPerInchY())));
  }
}

using namespace JxLayoutPainting;

namespace {

// Draws the entities into the target rectangle of the painter: the box
// around the drawing at its centre, scaled by s target units a unit.
void drawEntities(OdDbDatabase* db, QPainter& painter, std::vector<OdDbEntityPtr> const& entities,
                  OdGeExtents3d const& view, QRectF const& target, double s)
{
  DrawEntities(db, painter, entities, view, target.center(), target.size(), s);
}

// Paints one layout into the target rectangle: the model's extents fitted
// for the model; for a sheet, its paper fitted, drawn as the view draws it.
bool paintLayout(OdDbDatabase* db, const OdDbObjectId& layoutId, QPainter& painter, QRectF const& target)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull() || !(target.width() > 0) || !(target.height() > 0))
    return false;
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  double pw = 0, ph = 0;
  // The paper size and block id are copied out so that the layout can be released before the
  // painting starts.
  layout->getPlotPaperSize(pw, ph);
  layout.release();
  painter.fillRect(target, Qt::white);
  if (blockId == db->getModelSpaceId()) {
    OdGeExtents3d extents;
    std::vector<OdDbEntityPtr> entities = EntitiesOf(blockId, &extents);
    // An empty model is a success and gives a white page.
    if (!extents.isValidExtents())
      return true;
    const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
    // The factor 0.95 leaves a narrow border around the drawing. Extents of 100 by 50 on 794 by
    // 1123 pixels give min(7.94, 22.46) * 0.95, about 7.54 pixels a unit. The floors cover extents
    // that are flat in one direction.
    const double s = std::min(target.width() / std::max(size.x, 1e-9), target.height() / std::max(size.y, 1e-9)) * 0.95;
    drawEntities(db, painter, entities, extents, target, s);
    return true;
  }
  // A sheet without a usable paper size is drawn as 297 by 210.
  if (!(pw > 0) || !(ph > 0)) {
    pw = 297;
    ph = 210;
  }
  const double s = std::min(target.width() / pw, target.height() / ph);
  // The view's drawing: the model through each viewport, then the sheet.
  CJxScenePainter::PixelMap map;
  map.scale = s;
  // Centres the paper in the target. The origin is the paper's lower left corner, and as pixels
  // count downwards it lies half the paper's height below the centre.
  map.originX = target.center().x() - pw * s / 2;
  map.originY = target.center().y() + ph * s / 2;
  CJxSheetViews::PaintBlock(painter, db, blockId, map, target.toAlignedRect(), s * 25.4);
  return true;
}

const char* imageFormatOf(CJxExport::_ExportFormat format)
{
  switch (format) {
  case CJxExport::kBmp: return "bmp";
  case CJxExport::kJpg: return "jpg";
  case CJxExport::kPng: return "png";
  case CJxExport::kTiff: return "tiff";
  // Null tells Export that the format is not a raster image and belongs to a later branch.
  default: return nullptr;
  }
}

// The picture's size in pixels: the paper at the settings' resolution.
QSize pixelSize(const CJxExportSettings& settings, double dpiX, double dpiY)
{
  const QRectF px = CJxExportSettings::ConvertUnits(settings.GetPaperRect_mm(), CJxExportSettings::kMillimeters,
                                                    CJxExportSettings::kPixels, dpiX, dpiY);
  // Rounded to whole pixels and at least one each way, so a missing paper size still gives a valid
  // picture.
  return QSize(std::max(1, int(std::lround(px.width()))), std::max(1, int(std::lround(px.height()))));
}

} // namespace

bool CJxExport::Export(_ExportFormat format, const CJxExportSettings& settings)
{
  OdDbDatabase* db = settings.GetLayoutId().database();
  if (!db)
    return false;
  const QString path = settings.GetFileName();
  const double dpiX = std::max(1, settings.GetDPIX()), dpiY = std::max(1, settings.GetDPIY());
  try {
    if (const char* kind = imageFormatOf(format)) {
      // Checked before writeReplacing, so a format without an installed image plugin fails before
      // any file is started.
      if (!QImageWriter::supportedImageFormats().contains(kind))
        return false;
      const QSize size = pixelSize(settings, dpiX, dpiY);
      // Bounds the memory: at four bytes a pixel, 20000 by 20000 already takes 1.6 GB.
      if (size.width() > 20000 || size.height() > 20000)
        return false;
      return JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (!paintLayout(db, settings.GetLayoutId(), painter, QRectF(QPointF(0, 0), QSizeF(size))))
          return false;
        // The painter has to let go of the image before it is encoded.
        painter.end();
        QImageWriter writer(&device, kind);
        return writer.write(image);
      });
    }
    if (format == kEmf || format == kSld) {
      // The layout painted once as vectors, then written in the format.
      const QSize size = pixelSize(settings, dpiX, dpiY);
      if (size.width() > 20000 || size.height() > 20000)
        return false;
      // The painting is recorded before writeReplacing is called, so a layout that fails to paint
      // never touches the target file.
      JxVectorRecorder drawing(size, int(dpiX), int(dpiY));
      QPainter painter;
      if (!painter.begin(&drawing))
        return false;
      const bool painted = paintLayout(db, settings.GetLayoutId(), painter, QRectF(QPointF(0, 0), QSizeF(size)));
      painter.end();
      if (!painted)
        return false;
      return JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        return format == kEmf ? JxVectorFiles::WriteEmf(drawing, device) : JxVectorFiles::WriteSlide(drawing, device);
      });
    }
    if (format == kSvg) {
      const QSize size = pixelSize(settings, dpiX, dpiY);
      return JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        // The generator takes one resolution for both axes, so dpiX is used, although the size
        // above follows both.
        svg.setResolution(int(dpiX));
        QPainter painter;
        if (!painter.begin(&svg))
          return false;
        const bool painted = paintLayout(db, settings.GetLayoutId(), painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        return painted;
      });
    }
    if (format == kPdf) {
      // One paper size, from the settings, serves each page; paintLayout fits each layout into it.
      const QRectF paper = settings.GetPaperRect_mm();
      const OdDbObjectIdArray& layouts = settings.GetLayoutIdArray();
      if (layouts.isEmpty() || !(paper.width() > 0) || !(paper.height() > 0))
        return false;
      return JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(paper.size(), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf))
          return false;
        const QRectF page(0, 0, pdf.width(), pdf.height());
        bool first = true;
        for (const OdDbObjectId& id : layouts) {
          // A page is started only before the second and later layouts, as the writer opens with
          // one; this avoids a blank page at either end.
          if (!first && !pdf.newPage())
            return false;
          first = false;
          if (!paintLayout(db, id, painter, page))
            return false;
          // Without a page per layout, only the first layout of the array is written.
          if (!settings.m_pagePerLayout)
            break;
        }
        return painter.end();
      });
    }
  } catch (const OdError&) {
    return false;
  }
  // Reached by a format that none of the branches handles.
  return false;
}
