#include "CJxPlPreviewEngine.h"
#include <CJxGDIContext.h>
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
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const CJxPreviewDialog* g_dialog = nullptr;

// A drawing point's pixel: the view's centre at (cx, cy), s pixels a unit,
// y up the drawing and down the picture.
OdGeMatrix3d outputTransform(double cx, double cy, double s)
{
  OdGeMatrix3d move, scale;
  move.setToTranslation(OdGeVector3d(cx, cy, 0));
  scale.setToScaling(OdGeScale3d(s, -s, 1));
  return move * scale;
}
} // namespace

void CJxPlPreviewEngine::SetPreviewDialog(const CJxPreviewDialog* dialog) { g_dialog = dialog; }
const CJxPreviewDialog* CJxPlPreviewEngine::GetPreviewDialog() { return g_dialog; }

CJxPlPreviewEngine::CJxPlPreviewEngine(OdDbDatabase* database, const OdDbObjectId& layoutId)
  : m_database(database), m_layoutId(layoutId) {}

bool CJxPlPreviewEngine::PageOf(OdDbDatabase* database, const OdDbObjectId& layoutId, OdGeExtents3d& paper,
                                OdGeExtents3d& printable)
{
  if (!database)
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    return false;
  double w = 0, h = 0, left = 0, bottom = 0, right = 0, top = 0;
  layout->getPlotPaperSize(w, h);
  layout->getPlotPaperMargins(left, bottom, right, top);
  // Sizes and margins are kept in millimetres; a sheet in inches is drawn
  // in inches.
  const double unit = layout->plotPaperUnits() == OdDbPlotSettings::kInches ? 1 / 25.4 : 1.0;
  w *= unit; h *= unit; left *= unit; bottom *= unit; right *= unit; top *= unit;
  // The size is the paper as the sheet shows it (drawings name a landscape
  // sheet's paper with its width first), so the rotation does not turn it.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    w = 210 * unit;
    h = 297 * unit;
    left = bottom = right = top = 0;
  }
  paper.set(OdGePoint3d(-left, -bottom, 0), OdGePoint3d(w - left, h - bottom, 0));
  printable.set(OdGePoint3d(0, 0, 0), OdGePoint3d(std::max(0.0, w - left - right), std::max(0.0, h - bottom - top), 0));
  return true;
}

bool CJxPlPreviewEngine::Render(int maxSide)
{
  OdGeExtents3d paper, printable;
  if (!PageOf(m_database, m_layoutId, paper, printable))
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(m_layoutId.openObject().get());
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  const bool model = blockId == m_database->getModelSpaceId();
  layout.release();

  const double pw = paper.maxPoint().x - paper.minPoint().x, ph = paper.maxPoint().y - paper.minPoint().y;
  const double s = double(std::max(16, maxSide)) / std::max(pw, ph);
  const int width = std::max(1, int(std::lround(pw * s))), height = std::max(1, int(std::lround(ph * s)));
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A pixel of a drawing point of the page.
  auto pixel = [&](const OdGePoint3d& p) {
    return QPointF((p.x - paper.minPoint().x) * s, (paper.maxPoint().y - p.y) * s);
  };
  // The printable area, dashed.
  painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
  painter.drawRect(QRectF(pixel(OdGePoint3d(0, printable.maxPoint().y, 0)), pixel(OdGePoint3d(printable.maxPoint().x, 0, 0))));

  std::vector<OdDbEntityPtr> drawn;
  OdGeExtents3d extents;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (!block.isNull()) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
      if (entity.isNull())
        continue;
      if (OdDbViewport* viewport = dynamic_cast<OdDbViewport*>(entity.get())) {
        // The sheet's own overall viewport (number 1) is the paper itself.
        if (viewport->number() != 1 && viewport->isOn()) {
          const OdGePoint3d c = viewport->centerPoint();
          const double hw = viewport->width() / 2, hh = viewport->height() / 2;
          painter.setPen(QPen(Qt::black, 1));
          painter.drawRect(QRectF(pixel(OdGePoint3d(c.x - hw, c.y + hh, 0)), pixel(OdGePoint3d(c.x + hw, c.y - hh, 0))));
        }
        continue;
      }
      OdGeExtents3d one;
      if (entity->getGeomExtents(one) == eOk && one.isValidExtents())
        extents.addExt(one);
      drawn.push_back(entity);
    }
  }

  CJxViewDrawInfo info;
  info.InitializeDatabase(m_database);
  info.PerspectiveFlag() = false;
  // The colours are chosen against the white paper.
  info.InitializePalette(0xFFFFFFu);
  info.InitializeOutputSize(unsigned(width), unsigned(height));
  info.Flags() |= CJxViewDrawInfo::kOutputToImage;
  if (model) {
    // The model's extents fill the printable area along its tighter side.
    info.InitializeViewByExtents(extents);
    const QPointF a = pixel(OdGePoint3d(0, printable.maxPoint().y, 0));
    const QPointF b = pixel(OdGePoint3d(printable.maxPoint().x, 0, 0));
    const double fit = std::min((b.x() - a.x()) / info.GetFieldWidth(), (b.y() - a.y()) / info.GetFieldHeight());
    info.SetOutputTransform(outputTransform((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, fit));
  } else {
    info.InitializeViewByExtents(paper);
    info.SetOutputTransform(outputTransform(width / 2.0, height / 2.0, s));
  }
  try {
    CJxGDIContext context(&painter);
    if (context.BeginDraw(info)) {
      for (const OdDbEntityPtr& entity : drawn)
        context.Draw(entity.get());
      context.EndDraw();
    }
  } catch (const OdError&) {
    // What was drawn so far is the page.
  }
  painter.end();
  m_plotter.setImage(image);
  return true;
}

int CJxPlPreviewEngine::Run()
{
  if (!g_dialog || !Render())
    return 0;
  return g_dialog->Run(this);
}
