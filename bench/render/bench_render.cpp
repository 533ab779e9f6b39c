// Drawing the benchmark drawing (bench/dxf: 100,000 lines, circles, arcs,
// polylines, texts and inserts) into a 1920x1080 image at its extents with
// the display device, against a bare QPainter loop over the same segments
// taken from a flat array in the same run (each segment mapped from
// drawing to pixel coordinates, the pen changed when the colour changes,
// one drawLine); and the same view zoomed into a hundredth of the drawing
// (a tenth of its width and height), against the full drawing. The
// segments are those the device draws, caught by a paint engine that
// records them. Prints the times (medians) and their ratios; for the
// zoomed view also what it holds, the device's own share of the time (the
// same drawing into a recorder instead of pixels), the bare loop over its
// segments, and every hundredth of the drawing in turn. Each draw is
// checked: the scene holds every entity, every capture succeeds and puts
// lines into the image, the bare loop too, the zoomed view holds some of
// the segments but not all. Goals: the full redraw within 3 times the bare
// loop; the zoomed one within its share of what the full view draws (the
// larger of its share of the segments and of the pixels of line, never
// below a tenth) of the full redraw beside it; the grid switched on or off
// and the window painted within a quarter of the full redraw (it is laid
// under the picture kept; nothing of the drawing is drawn again). A miss
// fails the run.
//
//   bench_render [--entities N] [--runs N] [--smoke]      (--smoke: 2,000 entities, one run)
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include <CJxDisplayDeviceImpl.h>
#include <CJxScenePainter.h>
#include <OdKit.h>
#include <OdResBuf.h>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Segment {
  double x0, y0, x1, y1;   // drawing coordinates
  QRgb color;
};

// A paint engine that draws nothing and keeps every segment it is given,
// in pixels, with the pen's colour; what is not a segment it counts.
class SegmentRecorder : public QPaintEngine {
public:
  SegmentRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyPen)
      m_color = state.pen().color().rgb();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++others; }
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF* lines, int count) override
  {
    for (int i = 0; i < count; ++i)
      add(lines[i].p1(), lines[i].p2());
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
  {
    for (int i = 0; i + 1 < count; ++i)
      add(points[i], points[i + 1]);
    if (mode != PolylineMode && count > 2)
      add(points[count - 1], points[0]);
  }
  void drawPoints(const QPointF* points, int count) override
  {
    for (int i = 0; i < count; ++i)
      add(points[i], points[i]);
  }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++others; }
  void drawPath(const QPainterPath&) override { ++others; }

  std::vector<std::pair<QLineF, QRgb>> pixels;
  int others = 0;

private:
  void add(const QPointF& a, const QPointF& b) { pixels.emplace_back(QLineF(a, b), m_color); }
  QRgb m_color = 0;
};

class RecordingDevice : public QPaintDevice {
public:
  RecordingDevice(int w, int h) : m_w(w), m_h(h) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  SegmentRecorder& engine() { return m_engine; }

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
  mutable SegmentRecorder m_engine;
};

// The bare loop: every segment mapped to pixels and drawn by itself.
void bareLoop(QImage& image, const std::vector<Segment>& segments, const CJxScenePainter::PixelMap& map)
{
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  QRgb current = 1;
  for (const Segment& s : segments) {
    if (s.color != current) {
      current = s.color;
      p.setPen(QPen(QColor(current), 0));
    }
    p.drawLine(QPointF(map.originX + s.x0 * map.scale, map.originY - s.y0 * map.scale),
               QPointF(map.originX + s.x1 * map.scale, map.originY - s.y1 * map.scale));
  }
}

// Draws the device's view into the recorder.
void record(CJxDisplayDeviceImpl& device, RecordingDevice& recording)
{
  QPainter p(&recording);
  const int w = device.GetWidth(), h = device.GetHeight();
  CJxScenePainter painter(device.Scene(), device.View().GetPixelMap(), device.GetBackgroundColor());
  painter.SetViewHeight(h);
  painter.SetWindow(QRect(0, 0, w, h));
  painter.Paint(p, QRect(0, 0, w, h));
}

std::vector<Segment> segmentsOf(RecordingDevice& recording, const CJxScenePainter::PixelMap& map)
{
  std::vector<Segment> segments;
  segments.reserve(recording.engine().pixels.size());
  for (const auto& s : recording.engine().pixels) {
    const QPointF a = map.Unmap(s.first.p1()), b = map.Unmap(s.first.p2());
    segments.push_back(Segment{a.x(), a.y(), b.x(), b.y(), s.second});
  }
  return segments;
}

// The pixels of the image that are not the background's colour.
long drawnPixels(const QImage& image, QRgb background)
{
  long drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      drawn += (line[x] & 0xFFFFFF) != (background & 0xFFFFFF);
  }
  return drawn;
}

double lengthOf(RecordingDevice& recording)
{
  double length = 0;
  for (const auto& s : recording.engine().pixels)
    length += s.first.length();
  return length;
}

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int entities = smoke ? 2000 : 100000;
  int runs = smoke ? 1 : 7;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc) entities = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--entities N] [--runs N] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    OdDbDatabasePtr db = BenchDrawing::Make(services, entities);
    const int w = 1920, h = 1080;
    CJxDisplayDeviceImpl device;
    device.SetSize(QSize(w, h));
    device.SetDatabase(db.get());
    auto t = Clock::now();
    device.Scene();
    const double build = secondsSince(t);
    device.ZoomExtents();
    const CJxScenePainter::PixelMap map = device.View().GetPixelMap();

    // The segments the device draws at the extents, in a flat array.
    RecordingDevice recording(w, h);
    record(device, recording);
    const std::vector<Segment> segments = segmentsOf(recording, map);

    QImage image(w, h, QImage::Format_RGB32), bare(w, h, QImage::Format_RGB32);
    std::vector<double> full, loop, zoomed;
    bool captured = true;
    for (int r = 0; r < runs; ++r) {
      t = Clock::now();
      captured = device.Capture(image) && captured;
      full.push_back(secondsSince(t));
      t = Clock::now();
      bareLoop(bare, segments, map);
      loop.push_back(secondsSince(t));
    }
    JxBench::Check(device.Scene().Count() == size_t(entities),
                   "the scene holds " + std::to_string(device.Scene().Count()) + " of " + std::to_string(entities)
                     + " entities");
    JxBench::Check(!segments.empty(), "the device drew no segment at the extents");
    JxBench::Check(captured && drawnPixels(image, device.GetBackgroundColor()) > 0,
                   "full redraw at extents: the capture drew nothing");
    JxBench::Check(drawnPixels(bare, qRgb(0, 0, 0)) > 0, "bare QPainter loop: it drew nothing");
    const double f = median(full), b = median(loop);
    std::printf("drawing: %d entities, scene of %zu made in %.1f ms\n", entities, device.Scene().Count(), build * 1e3);
    std::printf("at the extents: %zu segments, %.1f million pixels of line\n", segments.size(), lengthOf(recording) / 1e6);
    std::printf("bare QPainter loop:       %8.1f ms\n", b * 1e3);
    JxBench::AtMost("full redraw at extents", f * 1e3, "bare QPainter loop", b * 1e3, 3);

    // The grid (every 10 units, thinned out where too dense, beyond the
    // limits) switched on and off over the picture the device keeps: each
    // switch and the paint of the window that follows, against the full
    // redraw. The grid lies under the drawing; nothing of the drawing is
    // drawn again.
    {
      auto setShort = [&](const wchar_t* name, int value) { db->setSysVar(name, OdResBuf::newRb(5003, value)); };
      OdResBufPtr unit = OdResBuf::newRb(5002, OdGePoint3d(10, 10, 0));
      db->setSysVar(L"GRIDUNIT", unit.get());
      setShort(L"GRIDDISPLAY", 3);
      QImage window(w, h, QImage::Format_RGB32);
      auto paint = [&]() {
        QPainter painter(&window);
        device.Paint(painter, window.rect());
      };
      paint();
      const long plain = drawnPixels(window, device.GetBackgroundColor());
      std::vector<double> switches;
      bool gridShown = true;
      for (int r = 0; r < runs * 2; ++r) {
        const bool on = r % 2 == 0;
        t = Clock::now();
        setShort(L"GRIDMODE", on ? 1 : 0);
        paint();
        switches.push_back(secondsSince(t));
        const long drawn = drawnPixels(window, device.GetBackgroundColor());
        gridShown = gridShown && (on ? drawn > plain : drawn == plain);
      }
      JxBench::Check(gridShown, "grid switched: the window did not show it on and take it away off");
      JxBench::AtMost("grid switched and the window painted", median(switches) * 1e3, "full redraw at extents",
                      f * 1e3, 0.25);
    }

    // A tenth of the width and height about the middle of the drawing.
    // The zoomed view and the full one take turns, round by round, and
    // each round's zoomed time is set against the full one next to it, so
    // that what else the machine does weighs on both alike; the ratio is
    // the median of those of the rounds.
    const OdGePoint2d center = device.View().GetCenter();
    const double height = device.View().GetViewHeight();
    std::vector<double> ratios, beside;
    bool zoomedCaptured = true;
    QImage fullAgain(w, h, QImage::Format_RGB32);
    for (int r = 0; r < std::max(runs, 3) * 3; ++r) {
      device.View().SetCenterAndHeight(center, height);
      t = Clock::now();
      captured = device.Capture(fullAgain) && captured;
      const double fr = secondsSince(t);
      beside.push_back(fr);
      device.View().SetCenterAndHeight(center, height / 10);
      t = Clock::now();
      zoomedCaptured = device.Capture(image) && zoomedCaptured;
      const double zr = secondsSince(t);
      zoomed.push_back(zr);
      ratios.push_back(zr / fr);
    }
    JxBench::Check(captured && drawnPixels(fullAgain, device.GetBackgroundColor()) > 0,
                   "full redraw beside the zoomed one: the capture drew nothing");
    JxBench::Check(zoomedCaptured && drawnPixels(image, device.GetBackgroundColor()) > 0,
                   "zoomed to 1/100: the capture drew nothing");
    const double z = median(zoomed);
    const double zr = median(ratios);
    // What that view holds, what the device itself spends on it (drawing
    // into a recorder instead of pixels) and what QPainter needs for its
    // segments alone.
    RecordingDevice zoomedRecording(w, h);
    std::vector<double> own;
    for (int r = 0; r < runs; ++r) {
      RecordingDevice scratch(w, h);
      t = Clock::now();
      record(device, scratch);
      own.push_back(secondsSince(t));
    }
    record(device, zoomedRecording);
    std::vector<Segment> zoomedSegments = segmentsOf(zoomedRecording, device.View().GetPixelMap());
    JxBench::Check(!zoomedSegments.empty() && zoomedSegments.size() < segments.size(),
                   "zoomed to 1/100: the view holds " + std::to_string(zoomedSegments.size()) + " of "
                     + std::to_string(segments.size()) + " segments");
    t = Clock::now();
    bareLoop(bare, zoomedSegments, device.View().GetPixelMap());
    const double zb = secondsSince(t);
    // What the zoomed view must draw, as a share of the full view's: its
    // segments and its pixels of line; the bound is the larger share, and
    // never below a tenth.
    const double segmentShare = double(zoomedSegments.size()) / double(std::max<size_t>(segments.size(), 1));
    const double pixelShare = lengthOf(zoomedRecording) / std::max(lengthOf(recording), 1.0);
    const double bound = std::max({0.1, segmentShare, pixelShare});
    std::printf("zoomed to 1/100, middle: it holds %zu segments (%.3f of the full view's), %.1f million pixels of "
                "line (%.3f), %d texts\n",
                zoomedSegments.size(), segmentShare, lengthOf(zoomedRecording) / 1e6, pixelShare,
                zoomedRecording.engine().others);
    char bounded[64];
    std::snprintf(bounded, sizeof bounded, "%.3f", bound);
    JxBench::AtMost("zoomed to 1/100, middle", z * 1e3, "the full redraw beside it", median(beside) * 1e3,
                    std::atof(bounded), zr);
    std::printf("  %.3f of the median full redraw of the rounds before; the device's own work %.1f ms,\n", z / f,
                median(own) * 1e3);
    std::printf("  the bare loop over those segments %.1f ms\n", zb * 1e3);

    // Every hundredth of the drawing in turn.
    const CJxScene::Box all = device.Scene().Extents();
    std::vector<double> tiles;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        const double x = all.minX + (all.maxX - all.minX) * (i + 0.5) / 10;
        const double y = all.minY + (all.maxY - all.minY) * (j + 0.5) / 10;
        device.View().SetCenterAndHeight(OdGePoint2d(x, y), height / 10);
        t = Clock::now();
        captured = device.Capture(image) && captured;
        tiles.push_back(secondsSince(t));
      }
    JxBench::Check(captured, "zoomed to each hundredth: a capture failed");
    double sum = 0;
    for (double v : tiles)
      sum += v;
    std::printf("zoomed to 1/100, each of the 100 hundredths: mean %.1f ms (%.3f of the full redraw), "
                "fastest %.1f ms, slowest %.1f ms\n",
                sum / tiles.size() * 1e3, sum / tiles.size() / f, *std::min_element(tiles.begin(), tiles.end()) * 1e3,
                *std::max_element(tiles.begin(), tiles.end()) * 1e3);
  }
  odUninitialize();
  return JxBench::Status();
}
