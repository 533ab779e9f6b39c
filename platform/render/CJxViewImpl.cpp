/*
 * Keeps a plan view as a centre and a height in drawing units and derives the maps, field and
 * pixel size from them and the window's size. Zooming, panning and Show go through change, which
 * refuses unusable values and calls the listener; SetCenterAndHeight sets the same state silently.
 * Points are converted with the map of the viewport worked in when the through source gives one,
 * while the camera and the zooms here keep to the sheet's map.
 */
#include "CJxViewImpl.h"
#include <QPoint>
#include <algorithm>
#include <cmath>

namespace {
// The range of heights a view may show, in drawing units.
const double kSmallestHeight = 1e-9;
const double kLargestHeight = 1e15;
// Zoom extents leaves this share of the window free on each side.
const double kExtentsMargin = 0.02;
}

CJxViewImpl::CJxViewImpl() = default;

void CJxViewImpl::SetWindowSize(int width, int height)
{
  // Both sizes are divisors in the proportions worked out below, so neither may be 0.
  m_width = std::max(1, width);
  m_pixelHeight = std::max(1, height);
}

void CJxViewImpl::SetCenterAndHeight(const OdGePoint2d& center, double height)
{
  if (std::isfinite(center.x) && std::isfinite(center.y) && height >= kSmallestHeight && height <= kLargestHeight) {
    m_center = center;
    m_height = height;
  }
}

bool CJxViewImpl::change(const OdGePoint2d& center, double height)
{
  // The comparisons are negated so that a height that is not a number, for which every comparison
  // is false, is refused as well.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(height >= kSmallestHeight) || !(height <= kLargestHeight))
    return false;
  // An unchanged view counts as success but does not call the listener, so a listener that sets
  // the same view again starts no endless round.
  if (center == m_center && height == m_height)
    return true;
  m_center = center;
  m_height = height;
  if (m_listener)
    m_listener();
  return true;
}

CJxScenePainter::PixelMap CJxViewImpl::GetPixelMap() const
{
  CJxScenePainter::PixelMap map;
  // A window of 800 by 600 showing height 6 about (10, 5) has scale 100 and origin (-600, 800):
  // the centre falls on 10 * 100 - 600 = 400 and 800 - 5 * 100 = 300, the window's middle. Pixel y
  // runs down, hence the plus in originY.
  map.scale = m_pixelHeight / m_height;
  map.originX = m_width / 2.0 - m_center.x * map.scale;
  map.originY = m_pixelHeight / 2.0 + m_center.y * map.scale;
  return map;
}

bool CJxViewImpl::through(CJxScenePainter::PixelMap& model) const
{
  return m_through && m_through(GetPixelMap(), model, nullptr);
}

CJxScenePainter::PixelMap CJxViewImpl::GetPointMap() const
{
  CJxScenePainter::PixelMap model;
  return through(model) ? model : GetPixelMap();
}

bool CJxViewImpl::GetThroughOutline(QPainterPath& outline) const
{
  CJxScenePainter::PixelMap model;
  return m_through && m_through(GetPixelMap(), model, &outline);
}

bool CJxViewImpl::IsPointSeen(const OdGePoint3d& point) const
{
  CJxScenePainter::PixelMap model;
  QPainterPath outline;
  if (!m_through || !m_through(GetPixelMap(), model, &outline))
    return true;
  return outline.contains(model.Map(QPointF(point.x, point.y)));
}

bool CJxViewImpl::ClipWindow(OdGePoint3d& first, OdGePoint3d& second) const
{
  CJxScenePainter::PixelMap model;
  QPainterPath outline;
  if (!m_through || !m_through(GetPixelMap(), model, &outline))
    return true;
  // The outline's bounding rectangle does the clipping, so with an outline of another shape a
  // corner may still lie outside it. Pixel y runs down, which makes the bottom left corner the one
  // with the lowest drawing x and y.
  const QRectF pixels = outline.boundingRect();
  const QPointF low = model.Unmap(pixels.bottomLeft()), high = model.Unmap(pixels.topRight());
  // This has to come before the clamping, which would flatten a window wholly outside onto an edge
  // instead of refusing it.
  if (std::max(first.x, second.x) < low.x() || std::min(first.x, second.x) > high.x() ||
      std::max(first.y, second.y) < low.y() || std::min(first.y, second.y) > high.y())
    return false;
  // Each corner is clamped by itself, so the two keep their order: with limits 0 to 10, x values
  // of 12 and 4 become 10 and 4. z is left alone.
  for (OdGePoint3d* p : {&first, &second}) {
    p->x = std::min(std::max(p->x, low.x()), high.x());
    p->y = std::min(std::max(p->y, low.y()), high.y());
  }
  return true;
}

OdGePoint3d CJxViewImpl::target() const { return OdGePoint3d(m_center.x, m_center.y, 0); }
OdGePoint3d CJxViewImpl::position() const { return OdGePoint3d(m_center.x, m_center.y, 1); }
OdGeVector3d CJxViewImpl::upVector() const { return OdGeVector3d(0, 1, 0); }
double CJxViewImpl::fieldWidth() const { return m_height * m_width / m_pixelHeight; }
double CJxViewImpl::GetPixelSize() const
{
  CJxScenePainter::PixelMap model;
  return through(model) ? 1 / model.scale : m_height / m_pixelHeight;
}

void CJxViewImpl::setView(const OdGePoint3d&, const OdGePoint3d& target, const OdGeVector3d&, double fieldWidth,
                          double fieldHeight, Projection)
{
  Show(OdGePoint2d(target.x, target.y), fieldWidth, fieldHeight);
}

// In a window of 800 by 400 a field of 10 by 2 needs height 10 * 400 / 800 = 5, so 5 is shown and
// the full width of 10 fits.
bool CJxViewImpl::Show(const OdGePoint2d& center, double fieldWidth, double fieldHeight)
{
  // A plan view: the target is the centre; the field keeps its proportions
  // inside the window's.
  return change(center, std::max(fieldHeight, fieldWidth * m_pixelHeight / m_width));
}

bool CJxViewImpl::IsPaperSpace() const
{
  CJxScenePainter::PixelMap model;
  return m_paperSpace && !through(model);
}

OdGeMatrix3d CJxViewImpl::worldToEyeTransform() const
{
  OdGeMatrix3d m;
  m.entry[0][3] = -m_center.x;
  m.entry[1][3] = -m_center.y;
  return m;
}

bool CJxViewImpl::viewExtents(OdGeExtents3d& extents) const
{
  const CJxScene::Box box = m_extents ? m_extents() : CJxScene::Box();
  if (!box.IsValid())
    return false;
  // Relative to the centre, to agree with worldToEyeTransform, which moves the centre to the
  // origin.
  extents.set(OdGePoint3d(box.minX - m_center.x, box.minY - m_center.y, 0),
              OdGePoint3d(box.maxX - m_center.x, box.maxY - m_center.y, 0));
  return true;
}

OdGePoint3d CJxViewImpl::PixelToWorld(const QPointF& pixel) const
{
  const QPointF p = GetPointMap().Unmap(pixel);
  return OdGePoint3d(p.x(), p.y(), 0);
}

QPointF CJxViewImpl::WorldToPixel(const OdGePoint3d& point) const { return GetPointMap().Map(QPointF(point.x, point.y)); }

bool CJxViewImpl::IsPixelInView(const QPoint& pixel) const
{
  return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < m_width && pixel.y() < m_pixelHeight;
}

void CJxViewImpl::ZoomExtents()
{
  const CJxScene::Box box = m_extents ? m_extents() : CJxScene::Box();
  if (!box.IsValid())
    return;
  const double w = box.maxX - box.minX, h = box.maxY - box.minY;
  // The margin on both sides leaves 0.96 of the window: a box of 96 by 48 in a window of 800 by
  // 400 gives 48 / 0.96 = 50.
  double height = std::max(h, w * m_pixelHeight / m_width) / (1 - 2 * kExtentsMargin);
  // A box around a single point has height 0; the view then moves to it and keeps its height.
  if (!(height >= kSmallestHeight))
    height = m_height;
  change(OdGePoint2d((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2), height);
}

bool CJxViewImpl::Zoom(const QPointF& pixel, double factor)
{
  if (!(factor > 0) || !std::isfinite(factor))
    return false;
  // The sheet's point under the pixel stays where it is.
  const QPointF fixed = GetPixelMap().Unmap(pixel);
  const double height = m_height / factor;
  const double scale = m_pixelHeight / height;
  // A huge factor can bring the height down to 0 and the scale to infinity; stopping here keeps
  // both out of the centre's sum.
  if (!std::isfinite(height) || !std::isfinite(scale))
    return false;
  // With 800 by 600 pixels, height 6 and centre (10, 5), pixel (600, 300) shows x = 12. Factor 2
  // gives height 3 and scale 200, so the centre's x becomes 12 - 200 / 200 = 11 and the pixel
  // still shows 12.
  return change(OdGePoint2d(fixed.x() - (pixel.x() - m_width / 2.0) / scale, fixed.y() + (pixel.y() - m_pixelHeight / 2.0) / scale),
                height);
}

void CJxViewImpl::PanPixels(const QPointF& delta)
{
  // The centre moves against delta so that the drawing moves with it: at 0.01 units per pixel, 100
  // pixels to the right lower the centre's x by 1. The sign of y differs because pixels count
  // downwards.
  const double size = m_height / m_pixelHeight;
  change(OdGePoint2d(m_center.x - delta.x() * size, m_center.y + delta.y() * size), m_height);
}
