// Single segments of one pen go to the painter as one list: the picture is
// the very one drawn when each segment was a polyline of its own, for
// segments of every slope and length (under a pixel, along an axis,
// leaving the window), between colour changes, polylines, filled polygons
// and points that must stay in their order.
#include <CJxScene.h>
#include <CJxScenePainter.h>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

// A paint engine that draws nothing and keeps what it is given, in order:
// each polyline and each list of segments with the pen's colour.
class Recorder : public QPaintEngine {
public:
  struct Call {
    bool lines;  // a list of segments, or else one polyline
    std::vector<QPointF> points;
    QRgb color;
  };
  Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyPen)
      m_color = state.pen().color().rgb();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawLines(const QLineF* lines, int count) override
  {
    Call call{true, {}, m_color};
    for (int i = 0; i < count; ++i) {
      call.points.push_back(lines[i].p1());
      call.points.push_back(lines[i].p2());
    }
    calls.push_back(call);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
  {
    if (mode == PolylineMode)
      calls.push_back(Call{false, std::vector<QPointF>(points, points + count), m_color});
    else
      others = true;
  }
  void drawPoints(const QPointF*, int) override { others = true; }
  std::vector<Call> calls;
  bool others = false;

private:
  QRgb m_color = 0;
};

class RecordingDevice : public QPaintDevice {
public:
  RecordingDevice(int w, int h) : m_w(w), m_h(h) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  Recorder& engine() { return m_engine; }

protected:
  int metric(PaintDeviceMetric m) const override
  {
    switch (m) {
    case PdmWidth: return m_w;
    case PdmHeight: return m_h;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
  }

private:
  int m_w, m_h;
  mutable Recorder m_engine;
};

const int kWidth = 400, kHeight = 300;

void addPolyline(CJxEntityGraphics& g, std::vector<QPointF> const& points, std::uint32_t color, bool closed = false,
                 CJxGraphicsPrimitive::Kind kind = CJxGraphicsPrimitive::kPolyline)
{
  CJxGraphicsPrimitive p;
  p.kind = kind;
  p.closed = closed;
  p.color = color;
  p.first = std::uint32_t(g.points.size());
  p.count = std::uint32_t(points.size());
  g.points.insert(g.points.end(), points.begin(), points.end());
  g.primitives.push_back(p);
}

// Segments of every kind in a few colours, in runs, with other primitives
// between them; drawing units are pixels (the map below is the identity
// turned upside down).
CJxEntityGraphics mixedGraphics()
{
  CJxEntityGraphics g;
  std::mt19937 random(20261228);
  std::uniform_real_distribution<double> x(-60, kWidth + 60), y(-60, kHeight + 60), unit(0, 1);
  const std::uint32_t colors[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF3050FFu, 0};
  for (int i = 0; i < 3000; ++i) {
    const std::uint32_t color = colors[(i / 7) % 4];
    const QPointF a(x(random), y(random));
    const double pick = unit(random);
    QPointF b;
    if (pick < 0.15)
      b = a + QPointF(unit(random) * 0.9, unit(random) * 0.9);  // under a pixel
    else if (pick < 0.3)
      b = a + QPointF(std::floor(unit(random) * 80), 0);  // along an axis
    else if (pick < 0.4)
      b = a + QPointF(0, std::floor(unit(random) * 80 - 40));
    else if (pick < 0.45)
      b = a;  // no length
    else
      b = QPointF(x(random), y(random));
    addPolyline(g, {a, b}, color);
    if (i % 97 == 0)
      addPolyline(g, {a, b, QPointF(x(random), y(random)), QPointF(x(random), y(random))}, color, i % 2 == 0);
    if (i % 211 == 0)
      addPolyline(g, {a, a + QPointF(30, 5), a + QPointF(10, 40)}, color, true, CJxGraphicsPrimitive::kPolygon);
    if (i % 151 == 0) {
      CJxGraphicsPrimitive p;
      p.kind = CJxGraphicsPrimitive::kPoint;
      p.color = color;
      p.first = std::uint32_t(g.points.size());
      g.points.push_back(a);
      g.primitives.push_back(p);
    }
  }
  for (const QPointF& p : g.points)
    g.box.Add(p.x(), p.y());
  g.hasPoints = true;
  return g;
}

CJxScenePainter::PixelMap flipped()
{
  CJxScenePainter::PixelMap map;
  map.scale = 1;
  map.originX = 0;
  map.originY = kHeight;
  return map;
}

QImage blank()
{
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

TEST(SegmentBatches, OneListOfSegmentsDrawsThePixelsOfEachSegmentByItself)
{
  CJxScene scene(nullptr);
  const CJxEntityGraphics graphics = mixedGraphics();

  QImage batched = blank();
  {
    QPainter painter(&batched);
    painter.setClipRect(batched.rect());
    CJxScenePainter scenePainter(scene, flipped(), qRgb(0, 0, 0));
    scenePainter.SetViewHeight(kHeight);
    scenePainter.SetWindow(batched.rect());
    scenePainter.PaintGraphics(painter, graphics);
  }

  // What the painter was given, each list of segments drawn again one
  // segment at a time as the polyline of two points it was before.
  RecordingDevice recording(kWidth, kHeight);
  {
    QPainter painter(&recording);
    CJxScenePainter scenePainter(scene, flipped(), qRgb(0, 0, 0));
    scenePainter.SetViewHeight(kHeight);
    scenePainter.SetWindow(QRect(0, 0, kWidth, kHeight));
    scenePainter.PaintGraphics(painter, graphics);
  }
  const std::vector<Recorder::Call>& calls = recording.engine().calls;
  size_t longestList = 0, segments = 0;
  for (const Recorder::Call& call : calls)
    if (call.lines) {
      longestList = std::max(longestList, call.points.size() / 2);
      segments += call.points.size() / 2;
    }
  ASSERT_GT(longestList, 3u) << "single segments of one pen are drawn in one call";
  ASSERT_GT(segments, 1000u);

  QImage single = batched.copy();
  single.fill(Qt::black);
  QImage polylinesAndLists = single.copy();
  {
    // Only the segments and polylines: the rest (polygons, points) is
    // compared through the whole picture below.
    QPainter painter(&polylinesAndLists);
    painter.setClipRect(polylinesAndLists.rect());
    QPainter each(&single);
    each.setClipRect(single.rect());
    for (const Recorder::Call& call : calls) {
      painter.setPen(QPen(QColor(call.color), 0));
      each.setPen(QPen(QColor(call.color), 0));
      if (call.lines) {
        std::vector<QLineF> lines;
        for (size_t i = 0; i + 1 < call.points.size(); i += 2) {
          lines.emplace_back(call.points[i], call.points[i + 1]);
          each.drawPolyline(&call.points[i], 2);
        }
        painter.drawLines(lines.data(), int(lines.size()));
      } else {
        painter.drawPolyline(call.points.data(), int(call.points.size()));
        each.drawPolyline(call.points.data(), int(call.points.size()));
      }
    }
  }
  EXPECT_TRUE(polylinesAndLists == single) << "a list of segments and each segment by itself differ";

  // The whole picture against the same primitives each drawn by itself in
  // their order: every single segment as a polyline of its own.
  QImage reference = blank();
  {
    QPainter painter(&reference);
    painter.setClipRect(reference.rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    CJxScenePainter scenePainter(scene, flipped(), qRgb(0, 0, 0));
    scenePainter.SetViewHeight(kHeight);
    scenePainter.SetWindow(reference.rect());
    for (const CJxGraphicsPrimitive& p : graphics.primitives) {
      CJxEntityGraphics one;
      one.points = graphics.points;
      one.primitives.push_back(p);
      one.box = graphics.box;
      one.hasPoints = true;
      scenePainter.PaintGraphics(painter, one);
    }
  }
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      differing += batched.pixel(x, y) != reference.pixel(x, y);
  EXPECT_EQ(differing, 0) << "pixels that differ from the primitives drawn one by one";
}

} // namespace
