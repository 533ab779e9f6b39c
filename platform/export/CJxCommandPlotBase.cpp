/*
 * Plots a layout to SVG, PDF or a printer. DoPlot picks the device from the configuration, checks
 * the plot style table, opens a painter and hands it to PaintPlot, which does the geometry.
 * PaintPlot works in a frame, the paper turned by the plot rotation, measured in millimetres from
 * its lower left corner; it finds the plot area and scale there, and a transform turns the frame
 * onto the page. Sizes, margins and scales therefore stay in millimetres until they are multiplied
 * by the device units per millimetre.
 */
#include "CJxCommandPlotBase.h"
#include "JxLayoutPainting.h"
#include "CJxPlPlotConfig.h"
#include "CJxReplacingWrite.h"
#include <CJxPlotStyleTable.h>
#include <CJxSheetViews.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewTable.h>
#include <OdDbViewTableRecord.h>
#include <OdDbViewport.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <OdGeScale3d.h>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace JxLayoutPainting;

namespace {

QString text(const OdString& s) { return QString::fromWCharArray(s.c_str(), s.getLength()); }

// A box of two corners in any order; invalid when it has no area.
bool box(double x0, double y0, double x1, double y1, OdGeExtents3d& out)
{
  // Rejects NaN and infinity before min and max, which would not order a NaN reliably.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return false;
  out.set(OdGePoint3d(std::min(x0, x1), std::min(y0, y1), 0), OdGePoint3d(std::max(x0, x1), std::max(y0, y1), 0));
  return std::fabs(x1 - x0) > 1e-12 || std::fabs(y1 - y0) > 1e-12;
}

// The drawing-unit box the settings plot of the layout; the paper and its
// margins as they lie on the sheet (turned by the rotation).
OdGeExtents3d plotArea(OdDbDatabase* db, const OdDbLayout& layout, const OdDbPlotSettings& settings, bool model,
                       const OdGeExtents3d& extents, double paperW, double paperH, const double margins[4])
{
  OdGeExtents3d area;
  // A case that cannot produce a usable box breaks out of the switch and falls back to the
  // extents, as does a plot type without a case of its own.
  switch (settings.plotType()) {
  case OdDbPlotSettings::kDisplay:
    if (model) {
      OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
      // The display area is taken from the "*Active" viewport record, for the model only; a sheet
      // set to display gets its extents.
      OdDbViewportTableRecordPtr active = table.isNull() ? OdDbViewportTableRecordPtr()
                                                         : OdDbViewportTableRecord::cast(table->getAt(L"*Active").openObject().get());
      if (!active.isNull() && active->height() > 0) {
        const OdGePoint2d c = active->centerPoint();
        // A record without a positive width is treated as square, using the height for both sides.
        const double h = active->height(), w = active->width() > 0 ? active->width() : h;
        if (box(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2, area))
          return area;
      }
    }
    break;
  case OdDbPlotSettings::kLimits: {
    const OdGePoint2d a = layout.getLimMin(), b = layout.getLimMax();
    if (box(a.x, a.y, b.x, b.y, area))
      return area;
    break;
  }
  case OdDbPlotSettings::kView: {
    OdDbViewTablePtr table = OdDbViewTable::cast(db->getViewTableId().openObject().get());
    OdDbViewTableRecordPtr view = table.isNull() ? OdDbViewTableRecordPtr()
                                                 : OdDbViewTableRecord::cast(table->getAt(settings.getPlotViewName()).openObject().get());
    if (!view.isNull()) {
      const OdGePoint2d c = view->centerPoint();
      const double h = view->height(), w = view->width();
      if (box(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2, area))
        return area;
    }
    break;
  }
  case OdDbPlotSettings::kWindow: {
    OdGePoint2d a, b;
    settings.getPlotWindowArea(a, b);
    if (box(a.x, a.y, b.x, b.y, area))
      return area;
    break;
  }
  case OdDbPlotSettings::kLayout:
    if (!model) {
      // The sheet's printable area, its lower left corner the sheet's
      // origin (as the sheet lays its paper out).
      const double unit = settings.plotPaperUnits() == OdDbPlotSettings::kInches ? 1 / 25.4 : 1.0;
      // The margins run left, bottom, right, top. A 297 by 210 frame with margins of 10 gives a
      // box from 0,0 to 277,190 in millimetres, or about 10.91 by 7.48 in inches.
      if (box(0, 0, (paperW - margins[0] - margins[2]) * unit, (paperH - margins[1] - margins[3]) * unit, area))
        return area;
    }
    break;
  default: break;
  }
  return extents;
}

// Paper units per drawing unit, in millimetres of paper; 0 to fit.
double plotScale(const OdDbPlotSettings& settings)
{
  // The result is millimetres of paper per drawing unit. With inches as paper units, a custom
  // scale of 1 to 2 gives 0.5 * 25.4 = 12.7.
  const double unit = settings.plotPaperUnits() == OdDbPlotSettings::kInches ? 25.4 : 1.0;
  if (settings.useStandardScale()) {
    // Standard scale type 0 means fit. A scale that is zero, negative or not finite also returns
    // 0, so the caller fits the drawing instead of dividing by a bad value.
    if (settings.stdScaleType() == 0)
      return 0;
    const double v = settings.getStdScale();
    return v > 0 && std::isfinite(v) ? v * unit : 0;
  }
  double num = 1, den = 1;
  settings.getCustomPrintScale(num, den);
  return num > 0 && den > 0 && std::isfinite(num / den) ? num / den * unit : 0;
}

// The page turned by the rotation: a frame point (px, y down) to a page
// point, for a page of W by H device units.
QTransform frameToPage(int rotation, double W, double H)
{
  // Example for rotation 1 on a page of 210 by 297: x' = y and y' = 297 - x, so the frame's top
  // left corner 0,0 lands on the page's bottom left 0,297, and its top right 297,0 on the page's
  // top left.
  switch (rotation & 3) {
  case 1: return QTransform(0, -1, 1, 0, 0, H);
  case 2: return QTransform(-1, 0, 0, -1, W, H);
  case 3: return QTransform(0, 1, -1, 0, W, 0);
  default: return QTransform();
  }
}

// The paper of the settings in millimetres (A4 when they have none).
void paperOf(const OdDbPlotSettings& settings, double& w, double& h, double m[4])
{
  settings.getPlotPaperSize(w, h);
  settings.getPlotPaperMargins(m[0], m[1], m[2], m[3]);
  // Written as !(w > 0) so that NaN fails too. The margins are dropped with the size, since they
  // belong to a paper that is not used.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    w = 210;
    h = 297;
    m[0] = m[1] = m[2] = m[3] = 0;
  }
  for (int i = 0; i < 4; ++i)
    if (!(m[i] >= 0) || !std::isfinite(m[i]))
      m[i] = 0;
}

int resolutionOf(const OdDbPlotSettings& settings)
{
  // Only level 5 reads the settings' own DPI, held between 72 and 1200; other levels get 300.
  if (settings.shadePlotResLevel() == 5)
    return std::clamp(int(settings.shadePlotCustomDPI()), 72, 1200);
  return 300;
}

} // namespace

bool CJxCommandPlotBase::PaintPlot(const OdDbPlotSettings* settings, const OdDbObjectId& layoutId, QPainter& painter,
                                   const QRectF& pageRect, double k)
{
  OdDbDatabase* db = layoutId.database();
  // The test !(k > 0) also refuses a NaN scale, which would spoil each coordinate below.
  if (!settings || !db || !(k > 0))
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    return false;
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  const bool model = blockId == db->getModelSpaceId();
  CJxPlotStyleTable styles;
  bool withStyles = false;
  if (!ReadPlotStyles(settings, db, styles, withStyles, nullptr))
    return false;

  double w = 0, h = 0, m[4];
  paperOf(*settings, w, h, m);
  // The low two bits select the quarter turn, so r is 0 to 3; odd values swap width and height.
  const int r = int(settings->plotRotation()) & 3;
  // The frame the drawing is laid out in: the paper turned.
  const double fw = r % 2 ? h : w, fh = r % 2 ? w : h;
  // The margins turn with the paper. With r = 1 the frame's left margin is m[1], the paper's
  // bottom one, matching frameToPage, which puts the frame's left edge at the bottom of the page.
  const double fm[4] = {m[(0 + r) % 4], m[(1 + r) % 4], m[(2 + r) % 4], m[(3 + r) % 4]};
  const double printW = std::max(0.0, fw - fm[0] - fm[2]), printH = std::max(0.0, fh - fm[1] - fm[3]);

  OdGeExtents3d extents;
  // The entities serve only to measure the layout here; PaintBlock below is given the block id and
  // not this list.
  std::vector<OdDbEntityPtr> entities = EntitiesOf(blockId, &extents);
  if (!model)
    for (const OdDbEntityPtr& e : entities)
      if (OdDbViewport* vp = dynamic_cast<OdDbViewport*>(e.get()))
        if (vp->number() != 1) {
          // The frames of a sheet's viewports count towards the extents, so a viewport reaching
          // beyond the other entities is not cut off. Number 1 is left out because it stands for
          // the sheet itself.
          const OdGePoint3d c = vp->centerPoint();
          extents.addPoint(OdGePoint3d(c.x - vp->width() / 2, c.y - vp->height() / 2, 0));
          extents.addPoint(OdGePoint3d(c.x + vp->width() / 2, c.y + vp->height() / 2, 0));
        }
  // Takes the turned paper and margins, so the layout's printable area matches the frame.
  const OdGeExtents3d area = plotArea(db, *layout, *settings, model, extents, fw, fh, fm);
  layout.release();

  painter.save();
  painter.translate(pageRect.topLeft());
  // The turn is combined with the translation before it: a point is first turned within the page
  // size, then moved to pageRect's corner.
  painter.setTransform(frameToPage(r, pageRect.width(), pageRect.height()), true);
  painter.fillRect(QRectF(0, 0, fw * k, fh * k), Qt::white);
  // A layout with nothing to measure, or margins that leave no room, still counts as plotted: the
  // page is blank white. The painter state is restored on this path as well.
  if (!area.isValidExtents() || !(printW > 0) || !(printH > 0)) {
    painter.restore();
    return true;
  }
  const double areaW = area.maxPoint().x - area.minPoint().x, areaH = area.maxPoint().y - area.minPoint().y;
  double s = plotScale(*settings);
  // Fits by the tighter direction: an area of 100 by 50 on a printable 277 by 190 gives min(2.77,
  // 3.8) = 2.77. The floors avoid a division by zero for an area that is flat in one direction.
  if (!(s > 0))
    s = std::min(printW / std::max(areaW, 1e-9), printH / std::max(areaH, 1e-9));
  // Where the area's lower left corner lands in the frame (mm, y up).
  double x0 = fm[0], y0 = fm[1];
  // The scale is asked for again because s is positive by now and no longer tells whether the plot
  // was fitted. A fitted plot is centred even if the settings do not ask for it.
  if (settings->plotCentered() || !(plotScale(*settings) > 0)) {
    // In the fitted 100 by 50 example the width fills the paper, and the height of 138.5 leaves
    // 25.75 mm above and below.
    x0 = fm[0] + (printW - areaW * s) / 2;
    y0 = fm[1] + (printH - areaH * s) / 2;
  } else {
    // The plot origin is an offset in millimetres from the corner of the printable area, not from
    // the paper's edge.
    const OdGePoint2d origin = settings->getPlotOrigin();
    x0 += origin.x;
    y0 += origin.y;
  }
  // The painter's y runs down, so the rectangle starts at the top margin fm[3], while y0 above
  // starts from the bottom margin fm[1].
  const QRectF printable(QPointF(fm[0] * k, fm[3] * k), QSizeF(printW * k, printH * k));
  painter.setClipRect(printable);
  // The view's drawing: the model through the viewports of a sheet, then
  // what lies on the paper itself.
  CJxScenePainter::PixelMap map;
  // Chosen so that the area's lower left corner lands on x0, y0. With fh = 210, y0 = 10, a lowest
  // y of 5, s = 2 and k = 4, originY is 840; 5 units at 8 pixels each lead up to 800, which is
  // (210 - 10) * 4.
  map.scale = s * k;
  map.originX = (x0 - area.minPoint().x * s) * k;
  map.originY = (fh - y0 + area.minPoint().y * s) * k;
  // Line weights print when the settings print them, and with the pens of
  // a style table, which may give weights of their own.
  CJxSheetViews::PaintBlock(painter, db, blockId, map, printable.toAlignedRect(), k * 25.4,
                            withStyles ? &styles : nullptr, settings->plotViewportBorders(),
                            settings->printLineweights() || withStyles ? 1 : 0);
  painter.restore();
  return true;
}

bool CJxCommandPlotBase::ReadPlotStyles(const OdDbPlotSettings* settings, OdDbDatabase* db,
                                        CJxPlotStyleTable& styles, bool& used, QString* error)
{
  // Set before the first return, so used is true only when a table was read and accepted. Plotting
  // without styles is a success with used left false.
  used = false;
  if (!settings || !settings->plotPlotStyles())
    return true;
  const QString name = text(settings->getCurrentStyleSheet());
  if (name.isEmpty())
    return true;
  // Stores the reason if the caller wants one and returns false, so that a failure can be returned
  // in one statement.
  auto fail = [error](const QString& why) {
    if (error)
      *error = why;
    return false;
  };
  // A bare file name, found in the plot-style folders by the host: a
  // colour-dependent table (.ctb) or a named one (.stb).
  const bool named = name.endsWith(QLatin1String(".stb"), Qt::CaseInsensitive);
  // Names with a folder separator are refused, so findFile is asked for a bare name only. The
  // extension is compared without regard to case.
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..") ||
      !(named || name.endsWith(QLatin1String(".ctb"), Qt::CaseInsensitive)))
    return fail(QStringLiteral("the plot style table %1 cannot be read: only colour-dependent (.ctb) and named "
                               "(.stb) tables are").arg(name));
  // Without a drawing from the caller, the settings' own is used. If neither gives host services,
  // the path stays empty and the table is reported as not found.
  if (!db)
    db = settings->database();
  OdDbHostAppServices* services = db ? db->appServices() : nullptr;
  const QString path = services ? text(services->findFile(settings->getCurrentStyleSheet(), db)) : QString();
  if (path.isEmpty())
    return fail(QStringLiteral("the plot style table %1 is not found").arg(name));
  QString why;
  if (!styles.ReadFile(path, &why))
    return fail(QStringLiteral("the plot style table %1 cannot be read: %2").arg(name, why));
  // The content has to agree with the extension: a .ctb file holding named styles is refused, and
  // so is the reverse.
  if (styles.IsNamed() != named)
    return fail(QStringLiteral("the plot style table %1 cannot be read: it holds %2 plot styles")
                  .arg(name, styles.IsNamed() ? QStringLiteral("named") : QStringLiteral("colour-dependent")));
  used = true;
  return true;
}

int CJxCommandPlotBase::DoPlot(CJxCommandContext*, const OdDbPlotSettings* settings, OdDbObjectId layoutId,
                               const CJxString& fileName, int copies, bool, unsigned long long, bool, bool, bool,
                               int* result)
{
  // The failure code goes into result at once, so each early return below leaves the caller a
  // defined value.
  int answer = kPlotFailed;
  if (result)
    *result = answer;
  if (!settings || layoutId.isNull() || !layoutId.database() || copies <= 0)
    return answer;
  CJxPlPlotConfig* config = GetPlotConfigManager()->config(text(settings->getPlotCfgName()));
  if (!config)
    return answer;
  {
    // A table that cannot be read fails the plot before anything is written.
    CJxPlotStyleTable styles;
    // This table is thrown away, as PaintPlot reads it again for itself. The reading here is the
    // one that obtains the reason, because PaintPlot passes no error string.
    bool used = false;
    QString why;
    if (!ReadPlotStyles(settings, layoutId.database(), styles, used, &why)) {
      if (OdDbHostAppServices* services = layoutId.database()->appServices())
        services->warning(OdString(why.toStdWString()));
      return answer;
    }
  }
  const QString path = fileName.toQString();
  double w = 0, h = 0, m[4];
  // The same helper gives PaintPlot its paper, so the device's page and the drawing on it agree
  // even when the A4 fallback applies.
  paperOf(*settings, w, h, m);
  try {
    bool done = false;
    if (config->deviceName() == QLatin1String("SVG")) {
      // Pixels per millimetre at 96 to the inch: paper of 210 by 297 becomes 794 by 1123 pixels.
      const double k = 96 / 25.4;
      const QSize size(std::max(1, int(std::lround(w * k))), std::max(1, int(std::lround(h * k))));
      done = JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        QPainter painter;
        if (!painter.begin(&svg))
          return false;
        const bool painted = PaintPlot(settings, layoutId, painter, QRectF(QPointF(0, 0), QSizeF(size)), k);
        // QSvgGenerator completes its document when the painter ends, so this comes before the
        // device is given back.
        painter.end();
        return painted;
      });
    } else if (config->isFileDevice() || config->plotToFile()) {
      // Other file devices, and printers switched to plot to file, both write PDF.
      done = JxExportFiles::writeReplacing(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setResolution(resolutionOf(*settings));
        pdf.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
        // The writer's margins are zero because PaintPlot applies the settings' margins itself;
        // others here would shift the plot and count them twice.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf))
          return false;
        const QRectF page(0, 0, pdf.width(), pdf.height());
        // The page width over the paper width gives dots per millimetre, about 11.8 at 300 dpi.
        const bool painted = PaintPlot(settings, layoutId, painter, page, pdf.width() / w);
        // end() stands first so that it runs even after a failed painting; its own failure also
        // fails the plot.
        return painter.end() && painted;
      });
    } else {
      // A name the system does not know gives a null info, and done stays false.
      const QPrinterInfo info = QPrinterInfo::printerInfo(config->deviceName());
      if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        // With the full page the origin is the paper's corner, as PaintPlot expects; otherwise the
        // printer's own margins would be added to those of the settings.
        printer.setFullPage(true);
        // Copies are applied by the printer; the file branches write the layout once whatever the
        // count.
        printer.setCopyCount(copies);
        printer.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
        QPainter painter;
        if (painter.begin(&printer)) {
          const QRectF page = printer.paperRect(QPrinter::DevicePixel);
          done = PaintPlot(settings, layoutId, painter, page, page.width() / w);
          done = painter.end() && done;
        }
      }
    }
    answer = done ? int(kPlotDone) : int(kPlotFailed);
  } catch (const OdError&) {
    // An error thrown while the layout or its tables are opened becomes an ordinary failure and
    // does not reach the caller.
    answer = kPlotFailed;
  }
  if (result)
    *result = answer;
  return answer;
}
