#include "JxVectorRecorder.h"
#include <QBrush>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

// Every feature is claimed, so that the painter hands over paths and
// polygons in its own coordinates with the transform beside them, and no
// drawing is emulated through pictures; text arrives as filled outlines.
class JxVectorRecorder::Engine : public QPaintEngine {
public:
  explicit Engine(JxVectorRecorder* device)
    : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
  {
  }

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(QPaintEngineState const& state) override
  {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
      m_pen = state.pen();
    if (dirty & DirtyBrush)
      m_brush = state.brush();
    if (dirty & DirtyTransform)
      m_transform = state.transform();
  }

  void drawPath(QPainterPath const& path) override { record(path, true); }

  void drawPolygon(QPointF const* points, int count, PolygonDrawMode mode) override
  {
    if (!points || count < 2)
      return;
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
      path.lineTo(points[i]);
    if (mode != PolylineMode)
      path.closeSubpath();
    record(path, mode != PolylineMode);
  }

  void drawPixmap(QRectF const&, QPixmap const&, QRectF const&) override {}
  void drawImage(QRectF const&, QImage const&, QRectF const&, Qt::ImageConversionFlags) override {}

private:
  // The pen's width in pixels: a cosmetic pen's as given, another's as the
  // transform scales it.
  double penWidth() const
  {
    const double w = m_pen.widthF();
    if (m_pen.isCosmetic() || !(w > 0))
      return std::max(0.0, w);
    return w * std::sqrt(std::abs(m_transform.determinant()));
  }

  void record(QPainterPath const& path, bool fillable)
  {
    if (path.isEmpty())
      return;
    if (fillable && m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0) {
      Item fill;
      fill.filled = true;
      fill.colour = m_brush.color().rgb();
      fill.rule = path.fillRule();
      fill.polygons = path.toFillPolygons(m_transform);
      if (!fill.polygons.isEmpty())
        m_device->m_items.append(fill);
    }
    if (m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0) {
      Item line;
      line.colour = m_pen.color().rgb();
      line.width = penWidth();
      for (QPolygonF const& p : path.toSubpathPolygons(m_transform))
        if (p.size() >= 2)
          line.polygons.append(p);
      if (!line.polygons.isEmpty())
        m_device->m_items.append(line);
    }
  }

  JxVectorRecorder* m_device;
  QPen m_pen;
  QBrush m_brush;
  QTransform m_transform;
};

JxVectorRecorder::JxVectorRecorder(QSize const& size, int dpiX, int dpiY)
  : m_size(size), m_dpiX(std::max(1, dpiX)), m_dpiY(std::max(1, dpiY)), m_engine(new Engine(this))
{
}

JxVectorRecorder::~JxVectorRecorder() = default;

QPaintEngine* JxVectorRecorder::paintEngine() const { return m_engine.get(); }

int JxVectorRecorder::metric(PaintDeviceMetric metric) const
{
  switch (metric) {
  case PdmWidth: return m_size.width();
  case PdmHeight: return m_size.height();
  case PdmWidthMM: return int(std::lround(m_size.width() * 25.4 / m_dpiX));
  case PdmHeightMM: return int(std::lround(m_size.height() * 25.4 / m_dpiY));
  case PdmNumColors: return 0x7fffffff;
  case PdmDepth: return 32;
  case PdmDpiX:
  case PdmPhysicalDpiX: return m_dpiX;
  case PdmDpiY:
  case PdmPhysicalDpiY: return m_dpiY;
  case PdmDevicePixelRatio: return 1;
  case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
  }
  return 0;
}
