#include "JxPaperProperties.h"
#include <OdDbPlotSettings.h>

namespace {
void appendRectangle(OdArray<OdGePoint3d>& points, double x0, double y0, double x1, double y1)
{
  points.append(OdGePoint3d(x0, y0, 0));
  points.append(OdGePoint3d(x1, y0, 0));
  points.append(OdGePoint3d(x1, y1, 0));
  points.append(OdGePoint3d(x0, y1, 0));
}
} // namespace

void GetPaperProperties(OdDbPlotSettings* settings, OdArray<OdGePoint3d>& paper, OdArray<OdGePoint3d>& printable)
{
  paper.clear();
  printable.clear();
  if (!settings || settings->plotPaperUnits() == OdDbPlotSettings::kPixels)
    return;
  // The kit keeps the paper and its margins in millimetres, unturned.
  double w = 0, h = 0, m[4] = {0, 0, 0, 0};
  settings->getPlotPaperSize(w, h);
  settings->getPlotPaperMargins(m[0], m[1], m[2], m[3]);
  const int r = int(settings->plotRotation()) & 3;
  const double scale = settings->plotPaperUnits() == OdDbPlotSettings::kInches ? 1 / 25.4 : 1.0;
  const double width = (r % 2 ? h : w) * scale, height = (r % 2 ? w : h) * scale;
  const double left = m[(0 + r) % 4] * scale, bottom = m[(1 + r) % 4] * scale;
  const double right = m[(2 + r) % 4] * scale, top = m[(3 + r) % 4] * scale;
  if (!(width > 0 && height > 0) || !(width - left - right > 0 && height - bottom - top > 0))
    return;
  appendRectangle(paper, -left, -bottom, width - left, height - bottom);
  appendRectangle(printable, 0, 0, width - left - right, height - bottom - top);
}
