/*
 * Turns what a painter draws into items of coloured polygons in device pixels. The engine keeps
 * the pen, brush, transform and clip that updateState hands it, and each path or polygon drawn
 * then goes through record under that state. A call can add a fill item, an outline item, both or
 * none to the device's list, whose order is the painting order.
 */
#include "JxVectorRecorder.h"
#include <QBrush>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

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
    // The flags name only what changed; the other members keep their earlier values.
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
      m_pen = state.pen();
    if (dirty & DirtyBrush)
      m_brush = state.brush();
    // Taken before the clip branches, because clip maps the new clip through m_transform.
    if (dirty & DirtyTransform)
      m_transform = state.transform();
    if (dirty & DirtyClipEnabled && !state.isClipEnabled())
      clip(QPainterPath(), Qt::NoClip);
    if (dirty & DirtyClipRegion) {
      QPainterPath region;
      region.addRegion(state.clipRegion());
      clip(region, state.clipOperation());
    }
    if (dirty & DirtyClipPath)
      clip(state.clipPath(), state.clipOperation());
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
    // A polyline is passed as not fillable, so a brush that happens to be set leaves no area
    // behind.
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
    // The determinant is the factor by which areas grow, so its root is a mean scale: 2 across and
    // 8 up gives 16, and a width of 1 becomes 4.
    return w * std::sqrt(std::abs(m_transform.determinant()));
  }

  // The clip in pixels, given in the painter's coordinates of the moment.
  void clip(QPainterPath const& path, Qt::ClipOperation operation)
  {
    if (operation == Qt::NoClip) {
      m_clipping = false;
      m_clip = QPainterPath();
    } else {
      const QPainterPath mapped = m_transform.map(path);
      // Intersecting needs a clip in force; without one the new path becomes the clip, since
      // intersecting with the empty m_clip would leave nothing.
      m_clip = operation == Qt::IntersectClip && m_clipping ? m_clip.intersected(mapped) : mapped;
      m_clipping = true;
    }
    m_clipEdges.clear();
    for (QPolygonF const& p : m_clip.toFillPolygons())
      for (int i = 1; i < p.size(); ++i)
        m_clipEdges.append(QLineF(p[i - 1], p[i]));
  }

  // The parts of a polyline inside the clip: each segment cut where it
  // crosses the clip's edges, a piece kept when its middle is inside.
  void clipped(QPolygonF const& line, QList<QPolygonF>& out) const
  {
    if (!m_clipping) {
      out.append(line);
      return;
    }
    QPolygonF run;
    auto flush = [&] {
      if (run.size() >= 2)
        out.append(run);
      run.clear();
    };
    for (int i = 1; i < line.size(); ++i) {
      const QLineF segment(line[i - 1], line[i]);
      // Positions along the segment, 0 at its start and 1 at its end.
      std::vector<double> cuts{0.0, 1.0};
      for (QLineF const& edge : m_clipEdges) {
        QPointF at;
        if (segment.intersects(edge, &at) == QLineF::BoundedIntersection) {
          const QPointF d = segment.p2() - segment.p1();
          const double len2 = d.x() * d.x() + d.y() * d.y();
          // The crossing projected on the segment: (0,0) to (10,0) crossed at (4,0) gives 40 / 100
          // = 0.4. A segment of no length is left uncut, avoiding a division by zero.
          if (len2 > 0)
            cuts.push_back(QPointF::dotProduct(at - segment.p1(), d) / len2);
        }
      }
      std::sort(cuts.begin(), cuts.end());
      for (size_t k = 1; k < cuts.size(); ++k) {
        // Equal cuts, as where a segment passes through a corner shared by two edges, enclose no
        // piece.
        if (!(cuts[k] > cuts[k - 1]))
          continue;
        const QPointF a = segment.pointAt(cuts[k - 1]), b = segment.pointAt(cuts[k]);
        // With a clip starting at x = 4, the cuts 0, 0.4 and 1 give middles at x = 2, dropped, and
        // x = 7, kept as (4,0) to (10,0).
        if (!m_clip.contains((a + b) / 2)) {
          flush();
          continue;
        }
        // A piece that starts where the run ended extends it, so a line inside the clip stays one
        // polyline across its corners.
        if (run.isEmpty() || run.last() != a) {
          flush();
          run << a;
        }
        run << b;
      }
    }
    flush();
  }

  // The fill is appended before the outline, so that the outline lies on top when the items are
  // replayed in order.
  void record(QPainterPath const& path, bool fillable)
  {
    if (path.isEmpty())
      return;
    if (fillable && m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0) {
      Item fill;
      fill.filled = true;
      // rgb() drops the alpha, so a half-transparent brush is recorded as opaque.
      fill.colour = m_brush.color().rgb();
      fill.rule = path.fillRule();
      QPainterPath area = m_transform.map(path);
      if (m_clipping)
        area = area.intersected(m_clip);
      fill.polygons = area.toFillPolygons();
      if (!fill.polygons.isEmpty())
        m_device->m_items.append(fill);
    }
    if (m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0) {
      Item line;
      line.colour = m_pen.color().rgb();
      line.width = penWidth();
      // Curves are flattened after the transform is applied, and all subpaths share one item.
      for (QPolygonF const& p : path.toSubpathPolygons(m_transform))
        if (p.size() >= 2)
          clipped(p, line.polygons);
      if (!line.polygons.isEmpty())
        m_device->m_items.append(line);
    }
  }

  // Not owned: the device owns the engine.
  JxVectorRecorder* m_device;
  QPen m_pen;
  QBrush m_brush;
  QTransform m_transform;
  bool m_clipping = false;
  QPainterPath m_clip;
  // The sides of m_clip in pixels, rebuilt by clip with each change so that clipped need not
  // flatten the path for every line.
  QList<QLineF> m_clipEdges;
};

// A resolution below 1 is raised to 1, which keeps the divisions by it in metric valid.
JxVectorRecorder::JxVectorRecorder(QSize const& size, int dpiX, int dpiY)
  : m_size(size), m_dpiX(std::max(1, dpiX)), m_dpiY(std::max(1, dpiY)), m_engine(new Engine(this))
{
}

// Defaulted here, where Engine is a complete type, as the unique_ptr needs to delete it.
JxVectorRecorder::~JxVectorRecorder() = default;

QPaintEngine* JxVectorRecorder::paintEngine() const { return m_engine.get(); }

int JxVectorRecorder::metric(PaintDeviceMetric metric) const
{
  switch (metric) {
  case PdmWidth: return m_size.width();
  case PdmHeight: return m_size.height();
  // 25.4 millimetres to the inch: 1000 pixels at 254 dots per inch are 100 mm.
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
