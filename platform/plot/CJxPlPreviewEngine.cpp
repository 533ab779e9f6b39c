#include "CJxPlPreviewEngine.h"
#include <CJxCommandPlotBase.h>
#include <OdDbDatabase.h>
#include <OdDbLayout.h>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const CJxPreviewDialog* g_dialog = nullptr;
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
  if (!m_database)
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(m_layoutId.openObject().get());
  if (layout.isNull())
    return false;
  // The page the plot prints, drawn by the plot itself with the layout's
  // settings: the paper in millimetres (A4 without one).
  double w = 0, h = 0;
  layout->getPlotPaperSize(w, h);
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    w = 210;
    h = 297;
  }
  const double k = double(std::max(16, maxSide)) / std::max(w, h);
  const int width = std::max(1, int(std::lround(w * k))), height = std::max(1, int(std::lround(h * k)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const bool painted = CJxCommandPlotBase::PaintPlot(layout.get(), m_layoutId, painter, QRectF(image.rect()), k);
  painter.end();
  if (!painted)
    return false;
  m_plotter.setImage(image);
  return true;
}

int CJxPlPreviewEngine::Run()
{
  if (!g_dialog || !Render())
    return 0;
  return g_dialog->Run(this);
}
