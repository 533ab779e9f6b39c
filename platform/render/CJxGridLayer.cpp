/*
 * Computes where grid lines cross a window, draws them into a transparent image and lays that
 * under a picture of the drawing. Layout turns the spacings of the grid's plane into line
 * equations in pixels and touches no state. Prepare keeps those lines and redraws the image only
 * when they differ from the last ones. Compose works from the size, background and image that
 * Prepare left, so Prepare has to come first.
 */
#include "CJxGridLayer.h"
#include "CJxColorPalette.h"
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

QRgb mix(QRgb background, QRgb foreground, double share)
{
  // A channel going from 0 to 255 with a share of 0.2 becomes 51.
  auto channel = [&](int b, int f) { return int(std::lround(b + (f - b) * share)); };
  return qRgb(channel(qRed(background), qRed(foreground)), channel(qGreen(background), qGreen(foreground)),
              channel(qBlue(background), qBlue(foreground)));
}

// The most lines of one family drawn: more would be no grid to see.
const double kMostLines = 4096;

} // namespace

QRgb CJxGridLayer::MinorColor(QRgb background)
{
  return mix(background, CJxColorPalette::Foreground(background), 0.2);
}

QRgb CJxGridLayer::MajorColor(QRgb background)
{
  return mix(background, CJxColorPalette::Foreground(background), 0.4);
}

CJxGridLayer::Lines CJxGridLayer::Layout(const CJxSnapGrid& grid, const QPointF& origin, const QPointF& xEnd,
                                         const QPointF& yEnd, const QRectF* limits, const QPainterPath* outline,
                                         const QSize& size, QRgb background)
{
  Lines lines;
  lines.size = size;
  // Alpha is taken off because Compose compares this with the picture's colour without its alpha.
  lines.background = background & 0xFFFFFFu;
  lines.minor = MinorColor(lines.background) & 0xFFFFFFu;
  lines.major = MajorColor(lines.background) & 0xFFFFFFu;
  // Size and background are filled in by now, as Compose needs them even when there is no grid.
  if (!grid.IsGridOn() || size.isEmpty())
    return lines;
  // The plane's point (x, y) lies at origin + x * ax + y * ay in pixels.
  const QPointF ax = xEnd - origin, ay = yEnd - origin;
  const double det = ax.x() * ay.y() - ax.y() * ay.x();
  // Axes that fall onto one line or shrink to nothing cannot be inverted, and det is divided by
  // below.
  if (!std::isfinite(det) || std::fabs(det) < 1e-300)
    return lines;
  QRectF clip(QPointF(0, 0), QSizeF(size));
  if (limits)
    clip = clip.intersected(limits->normalized());
  if (clip.isEmpty())
    return lines;
  lines.clip = clip;
  if (outline)
    lines.outline = *outline;
  // One family that cannot be shown takes the whole grid away, including families already laid
  // out.
  auto none = [&]() {
    Lines empty = lines;
    empty.families.clear();
    return empty;
  };
  for (const CJxSnapGrid::Family& f : grid.GridFamilies()) {
    // normal . p = offset + k spacing, with p = A^-1 (q - origin): the
    // normal in pixels is A^-T normal over the spacing.
    const double nx = (ay.y() * f.normal.x - ay.x() * f.normal.y) / det / f.spacing;
    const double ny = (-ax.y() * f.normal.x + ax.x() * f.normal.y) / det / f.spacing;
    const double length = std::hypot(nx, ny);
    if (!std::isfinite(length) || !(length > 0))
      return none();
    PixelFamily family;
    family.normal = QPointF(nx, ny);
    family.offset = -(nx * origin.x() + ny * origin.y()) - f.offset / f.spacing;
    family.major = std::max(1, grid.GridMajor());
    const double pixels = 1 / length;
    if (pixels < CJxSnapGrid::kMinimumPixels && !grid.IsGridAdaptive())
      return none();
    // Thinned out: every major-th line (every other one without majors)
    // until they lie far enough apart.
    const double factor = family.major >= 2 ? family.major : 2;
    // With a major of 5 the step runs 1, 5, 25, so the lines that remain were major ones before.
    // The bound on step ends the loop however small the spacing.
    while (grid.IsGridAdaptive() && pixels * family.step < CJxSnapGrid::kThinnedPixels && family.step < 1e15)
      family.step *= factor;
    lines.families.push_back(family);
  }
  if (lines.families.size() < 2)
    lines.families.clear();
  return lines;
}

bool CJxGridLayer::Prepare(const Lines& lines)
{
  // The flag is needed because default lines equal m_lines before anything was prepared.
  if (m_drawn && lines == m_lines)
    return false;
  m_lines = lines;
  m_drawn = true;
  if (lines.IsEmpty()) {
    m_layer = QImage();
    return true;
  }
  if (m_layer.size() != lines.size || m_layer.format() != QImage::Format_ARGB32_Premultiplied)
    m_layer = QImage(lines.size, QImage::Format_ARGB32_Premultiplied);
  m_layer.fill(Qt::transparent);
  QPainter painter(&m_layer);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(lines.clip);
  if (!lines.outline.isEmpty())
    painter.setClipPath(lines.outline, Qt::IntersectClip);
  const QRectF& c = lines.clip;
  // Each line is drawn from its point nearest pixel (0, 0). No point of the window is farther from
  // there than the diagonal, so this length both ways crosses it.
  const double reach = std::hypot(double(lines.size.width()), double(lines.size.height())) + 2;
  // The minor lines first, the major ones over them.
  for (const bool majors : {false, true}) {
    painter.setPen(QPen(QColor(majors ? lines.major : lines.minor), 0));
    for (const PixelFamily& f : lines.families) {
      const double nx = f.normal.x(), ny = f.normal.y();
      const double n2 = nx * nx + ny * ny;
      double lo = INFINITY, hi = -INFINITY;
      // The line number is linear in x and y, so its extremes over the clip lie at the corners.
      for (const QPointF& corner : {c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight()}) {
        const double v = nx * corner.x() + ny * corner.y() + f.offset;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      const double first = std::ceil(lo / f.step), last = std::floor(hi / f.step);
      // Written as a negation so that a NaN skips the family as well.
      if (!(last - first < kMostLines))
        continue;
      const QPointF along(-ny / std::sqrt(n2), nx / std::sqrt(n2));
      for (double m = first; m <= last; ++m) {
        const long long index = (long long)m;
        // The remainder of a negative index is negative or zero in C++: -3 with a major of 5 gives
        // 2 after the correction.
        const bool major = ((index % f.major) + f.major) % f.major == 0;
        if (major != majors)
          continue;
        const double k = m * f.step;
        const QPointF on(nx * (k - f.offset) / n2, ny * (k - f.offset) / n2);
        painter.drawLine(on - along * reach, on + along * reach);
      }
    }
  }
  return true;
}

void CJxGridLayer::Compose(const QImage& picture, QImage& target, const QRect& rect) const
{
  const QRect r = rect.intersected(QRect(QPoint(0, 0), m_lines.size)).intersected(picture.rect()).intersected(target.rect());
  const bool grid = !m_layer.isNull() && m_layer.size() == m_lines.size;
  const QRgb background = m_lines.background;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y));
    const QRgb* lines = grid ? reinterpret_cast<const QRgb*>(m_layer.constScanLine(y)) : nullptr;
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = from[x];
      // Lines are drawn without antialiasing, so a layer pixel is either clear or fully the line's
      // colour and no blending is needed.
      to[x] = lines && qAlpha(lines[x]) && (p & 0xFFFFFFu) == background ? (lines[x] | 0xFF000000u) : p;
    }
  }
}

void CJxGridLayer::Release()
{
  m_layer = QImage();
  m_lines = Lines();
  m_drawn = false;
}
