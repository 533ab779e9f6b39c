#include "CJxScenePainter.h"
#include "JxLongWork.h"
#include "CJxPlotStyleTable.h"
#include "CJxColorPalette.h"
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const double kTwoPi = 6.283185307179586;
// How far a flattened arc may stray from the true one, in pixels.
const double kChordTolerance = 0.3;
// Texts whose capitals are lower than this many pixels are drawn as their
// boxes: no font shows them legibly.
const double kSmallestText = 3.0;
// Segments are clipped to the window widened by this many pixels and by
// half the widest line.
const double kGuard = 2;
// How many records ahead of the one drawn its graphics are fetched.
const size_t kRecordsAhead = 8;

enum { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

int outcode(const QPointF& p, const QRectF& r)
{
  int c = 0;
  if (p.x() < r.left()) c |= kLeft;
  else if (p.x() > r.right()) c |= kRight;
  if (p.y() < r.top()) c |= kTop;
  else if (p.y() > r.bottom()) c |= kBottom;
  return c;
}

// Liang and Barsky's clipping of the line a + t (b - a), t in [lo, hi], to
// the rectangle; false when nothing of it is inside.
bool clipLine(QPointF& a, QPointF& b, const QRectF& r, double lo = 0, double hi = 1)
{
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      lo = std::max(lo, t);
    else
      hi = std::min(hi, t);
    if (lo > hi)
      return false;
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + lo * dx, a0.y() + lo * dy);
  b = QPointF(a0.x() + hi * dx, a0.y() + hi * dy);
  return true;
}

// Sutherland and Hodgman's clipping of a polygon to one edge of the rectangle.
void clipEdge(const std::vector<QPointF>& in, std::vector<QPointF>& out, int edge, const QRectF& r)
{
  out.clear();
  auto inside = [&](const QPointF& p) {
    switch (edge) {
    case 0: return p.x() >= r.left();
    case 1: return p.x() <= r.right();
    case 2: return p.y() >= r.top();
    default: return p.y() <= r.bottom();
    }
  };
  auto cross = [&](const QPointF& a, const QPointF& b) {
    double t;
    switch (edge) {
    case 0: t = (r.left() - a.x()) / (b.x() - a.x()); break;
    case 1: t = (r.right() - a.x()) / (b.x() - a.x()); break;
    case 2: t = (r.top() - a.y()) / (b.y() - a.y()); break;
    default: t = (r.bottom() - a.y()) / (b.y() - a.y()); break;
    }
    return QPointF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t);
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const QPointF& a = in[i];
    const QPointF& b = in[(i + 1) % in.size()];
    const bool ia = inside(a), ib = inside(b);
    if (ia)
      out.push_back(a);
    if (ia != ib)
      out.push_back(cross(a, b));
  }
}

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Texts laid out once into their glyphs: laying a text out (finding its
// scripts and fonts, shaping it) costs more than drawing its glyphs, and a
// view draws the same texts in the same fonts again and again.
struct GlyphsKey {
  QFont font;
  int dpi;
  QString text;
  bool operator==(const GlyphsKey& other) const
  {
    return dpi == other.dpi && text == other.text && font == other.font;
  }
};

uint qHash(const GlyphsKey& key, uint seed = 0)
{
  return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.dpi);
}

// Whether QPainter lays the text out as a text layout's one line does and
// draws nothing but its glyphs: left-to-right text without tabs, breaks or
// objects, in a font without lines or spacing of its own.
bool laidOutAlike(const QString& text, const QFont& font)
{
  if (font.underline() || font.overline() || font.strikeOut() || font.letterSpacing() != 0
      || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
    return false;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= 0x0590)
      return false;
  }
  return true;
}

constexpr int kKeptLayouts = 4096;

// The glyphs of the text in the painter's font, their baseline at y 0.
const QList<QGlyphRun>& glyphsOf(QPainter& painter, const QString& text)
{
  thread_local QHash<GlyphsKey, QList<QGlyphRun>> layouts;
  QPaintDevice* device = painter.device();
  const GlyphsKey key{painter.font(), device ? device->logicalDpiY() : 0, text};
  auto found = layouts.constFind(key);
  if (found != layouts.constEnd())
    return found.value();
  if (layouts.size() >= kKeptLayouts)
    layouts.clear();
  QTextLayout layout(text, key.font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setNumColumns(text.size());
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  const QPointF baseline(0, line.ascent());
  for (QGlyphRun& run : runs) {
    QVector<QPointF> positions = run.positions();
    for (QPointF& at : positions)
      at -= baseline;
    run.setPositions(positions);
  }
  return layouts.insert(key, runs).value();
}

// A text's glyphs as coverage masks, kept for a text drawn again at the
// same place within a pixel (a view drawn again as it was): the glyphs are
// blended into the image from the masks, without the painter's glyph runs.
// Each mask is what the painter sets for its glyph alone, white on black,
// at that fraction of a pixel, and the whole is checked once against the
// painter's own drawing of the text over a pattern before it is used.
struct StampKey {
  GlyphsKey glyphs;
  double fx, fy;   // the fraction of a pixel the text is drawn at
  int hints;       // the painter's render hints
  bool operator==(const StampKey& other) const
  {
    return fx == other.fx && fy == other.fy && hints == other.hints && glyphs == other.glyphs;
  }
};

uint qHash(const StampKey& key, uint seed = 0)
{
  return qHash(key.glyphs, seed) ^ ::qHash(key.fx, seed) ^ (::qHash(key.fy, seed) * 31u);
}

struct GlyphMask {
  int x = 0, y = 0, w = 0, h = 0;   // from the whole pixel the text is drawn at
  std::vector<uchar> coverage;
};

struct Stamp {
  bool usable = false;
  std::vector<GlyphMask> glyphs;
  QRect box;   // around every mask
  int pixelSize = 0;
  size_t bytes = 0;
};

// Masks are kept up to this many bytes in all, then dropped together.
constexpr size_t kKeptStampBytes = size_t(32) << 20;
// Fonts from this pixel size on are left to the painter: it fills large
// glyphs as outlines, whose pixels shift with where they lie beyond a whole
// pixel (drawn over a picture, some from 52 pixels on differed by a shade).
constexpr int kLargestCachedGlyph = 44;
// Texts larger than this (in pixels, the box of their glyphs) are left to
// the painter.
constexpr int kLargestStamp = 1 << 20;

std::shared_ptr<const Stamp> makeStamp(QPainter& painter, const QList<QGlyphRun>& runs, double fx, double fy,
                                       QRgb color)
{
  auto stamp = std::make_shared<Stamp>();
  QRectF bounds;
  int pixelSize = 0;
  for (const QGlyphRun& run : runs) {
    const QRawFont font = run.rawFont();
    pixelSize = std::max(pixelSize, int(std::ceil(font.pixelSize())));
    const QVector<quint32> indexes = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    for (int i = 0; i < indexes.size() && i < positions.size(); ++i)
      bounds |= font.boundingRect(indexes[i]).translated(positions[i]);
  }
  if (bounds.isEmpty() || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height())
      || pixelSize >= kLargestCachedGlyph)
    return stamp;
  stamp->pixelSize = pixelSize;
  const int margin = 4 + pixelSize / 4;
  const int ox = margin - int(std::floor(bounds.left())), oy = margin - int(std::floor(bounds.top()));
  const int w = int(std::ceil(bounds.width())) + 2 * margin + 2, h = int(std::ceil(bounds.height())) + 2 * margin + 2;
  if (w <= 0 || h <= 0 || qint64(w) * h > kLargestStamp)
    return stamp;
  const QPointF at(fx + ox, fy + oy);
  // Each glyph by itself, white on black: its blue is its coverage.
  QImage scratch(w, h, QImage::Format_RGB32);
  scratch.fill(0xFF000000u);
  QPainter sp(&scratch);
  sp.setRenderHints(painter.renderHints());
  sp.setPen(QPen(QColor(255, 255, 255), 0));
  for (const QGlyphRun& run : runs) {
    const QVector<quint32> indexes = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    for (int i = 0; i < indexes.size() && i < positions.size(); ++i) {
      QGlyphRun one;
      one.setRawFont(run.rawFont());
      one.setFlags(run.flags());
      one.setGlyphIndexes(QVector<quint32>{indexes[i]});
      one.setPositions(QVector<QPointF>{positions[i]});
      sp.drawGlyphRun(at, one);
      // Only about the glyph's own box: the rest of the scratch is black.
      const QRect near = (run.rawFont().boundingRect(indexes[i]).translated(positions[i] + at).toAlignedRect()
                            .adjusted(-margin, -margin, margin, margin))
                         & scratch.rect();
      int left = w, right = -1, top = h, bottom = -1;
      for (int y = near.top(); y <= near.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = near.left(); x <= near.right(); ++x)
          if (line[x] != 0xFF000000u) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      }
      if (right < 0)
        continue;
      // Coverage at the edge of what was looked at may go on beyond it.
      if (left == near.left() || top == near.top() || right == near.right() || bottom == near.bottom())
        return stamp;
      GlyphMask mask;
      mask.x = left - ox;
      mask.y = top - oy;
      mask.w = right - left + 1;
      mask.h = bottom - top + 1;
      mask.coverage.resize(size_t(mask.w) * size_t(mask.h));
      for (int y = top; y <= bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        for (int x = left; x <= right; ++x) {
          // Grey, as white on black over a black pixel can only be.
          const QRgb v = line[x];
          if (qRed(v) != qBlue(v) || qGreen(v) != qBlue(v))
            return stamp;
          mask.coverage[size_t(y - top) * size_t(mask.w) + size_t(x - left)] = uchar(qBlue(v));
          line[x] = 0xFF000000u;
        }
      }
      stamp->bytes += mask.coverage.size();
      stamp->box |= QRect(mask.x, mask.y, mask.w, mask.h);
      stamp->glyphs.push_back(std::move(mask));
    }
  }
  sp.end();
  // The masks blended over a pattern against the painter's drawing of the
  // text over the same pattern, in the pen's colour.
  QImage painted(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(painted.scanLine(y));
    for (int x = 0; x < w; ++x)
      line[x] = qRgb((x * 37 + y * 11) & 255, (x * 13 ^ y * 7) & 255, ((x + y) * 5) & 255);
  }
  QImage blended = painted.copy();
  {
    QPainter pp(&painted);
    pp.setRenderHints(painter.renderHints());
    pp.setPen(QPen(QColor(color), 0));
    for (const QGlyphRun& run : runs)
      pp.drawGlyphRun(at, run);
  }
  quint32* bits = reinterpret_cast<quint32*>(blended.bits());
  for (const GlyphMask& mask : stamp->glyphs)
    CJxPixelLines::Blend(bits, blended.bytesPerLine() / 4, blended.rect(), 0xFF000000u | color, mask.coverage.data(),
                         mask.w, mask.h, mask.x + ox, mask.y + oy);
  stamp->usable = painted == blended;
  return stamp;
}

} // namespace

CJxScene::Box CJxScenePainter::PixelMap::BoxOf(const QRectF& pixels) const
{
  const QPointF a = Unmap(pixels.topLeft()), b = Unmap(pixels.bottomRight());
  CJxScene::Box box;
  box.Add(a.x(), a.y());
  box.Add(b.x(), b.y());
  return box;
}

QRectF CJxScenePainter::PixelMap::PixelsOf(const CJxScene::Box& box) const
{
  if (!box.IsValid())
    return QRectF();
  const QPointF a = Map(QPointF(box.minX, box.maxY)), b = Map(QPointF(box.maxX, box.minY));
  return QRectF(a, b);
}

CJxScenePainter::CJxScenePainter(const CJxScene& scene, const PixelMap& map, QRgb background)
    : m_scene(scene), m_map(map), m_background(background & 0xFFFFFFu),
      m_foreground(CJxColorPalette::Foreground(background))
{
}

bool CJxScenePainter::lineWeightsShown() const
{
  return m_lineWeights < 0 ? m_scene.GetSettings().lineWeights : m_lineWeights != 0;
}

int CJxScenePainter::weightPixels(std::int16_t weight) const
{
  if (!lineWeightsShown() || weight <= 0)
    return 0;
  const double px = weight * m_dpi / 2540.0;
  return px < 1.5 ? 0 : int(std::lround(px));
}

double CJxScenePainter::pointSize() const
{
  const double size = m_scene.GetSettings().pointSize;
  if (size > 0)
    return size * m_map.scale;
  if (size < 0)
    return -size / 100.0 * m_viewHeight;
  return 0.05 * m_viewHeight;
}

QRect CJxScenePainter::PixelBox(const CJxEntityGraphics& g) const
{
  return PixelBox(CJxScene::Area{g.box, g.widestWeight, g.hasPoints});
}

QRect CJxScenePainter::PixelBox(const CJxScene::Area& area) const
{
  if (!area.box.IsValid())
    return QRect();
  // Far beyond any window: what matters of it is on screen. Clamped side by
  // side, as a box without width or height (a line along an axis, a point)
  // is no empty area here and QRectF's intersection would drop it.
  const QRectF pixels = m_map.PixelsOf(area.box).normalized();
  const double kFar = 1e7;
  const double left = std::max(pixels.left(), -kFar), right = std::min(pixels.right(), kFar);
  const double top = std::max(pixels.top(), -kFar), bottom = std::min(pixels.bottom(), kFar);
  if (!(left <= right && top <= bottom))
    return QRect();
  const QRectF r(QPointF(left, top), QPointF(right, bottom));
  double margin = weightPixels(area.weight) / 2.0 + 2;
  if (area.points)
    margin += pointSize() / 2 + 1;
  return r.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

void CJxScenePainter::use(std::uint32_t color, std::int16_t weight)
{
  const int w = weightPixels(m_styles ? m_styles->Weight(color, weight, m_namedPen) : weight);
  if (color == m_color && w == m_weight && !m_penChanged)
    return;
  flushLines();
  m_color = color;
  m_weight = w;
  m_penChanged = false;
  const QColor c(m_styles ? m_styles->Color(color, m_foreground, m_namedPen)
                          : color ? QRgb(color) : (0xFF000000u | m_foreground));
  QPen pen(c);
  pen.setWidth(w);
  if (w > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  m_painter->setPen(pen);
  m_directPen = m_directPainter && m_direct.UsePen(*m_painter);
  if (m_brushSet)
    m_painter->setBrush(c);
}

void CJxScenePainter::begin(QPainter& painter, const QRect& area)
{
  m_painter = &painter;
  m_lines.clear();
  m_color = 1;
  m_weight = -1;
  m_namedPen = nullptr;
  m_penChanged = true;
  m_brushSet = false;
  m_fontIndex = m_fontSize = -1;
  m_fontStretch = 100;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  m_directPainter = m_direct.Begin(painter);
  m_directPen = false;
  const double widest = lineWeightsShown() ? 2.11 * m_dpi / 25.4 : 0;
  const double guard = kGuard + widest / 2;
  m_guard = QRectF(m_window.isNull() ? area : m_window).adjusted(-guard, -guard, guard, guard);
}

void CJxScenePainter::PaintGraphics(QPainter& painter, const CJxEntityGraphics& graphics)
{
  begin(painter, painter.viewport());
  paintRecord(graphics);
  flushLines();
  m_painter = nullptr;
}

void CJxScenePainter::Paint(QPainter& painter, const QRect& area)
{
  begin(painter, area);
  // Texts are kept for blending only in a view drawn lately at the very
  // same zoom and place: a view panned or zoomed puts them elsewhere
  // within their pixels, and looking them up would only cost.
  thread_local PixelMap recent[4];
  thread_local int next = 0;
  m_stampTexts = false;
  for (const PixelMap& m : recent)
    m_stampTexts = m_stampTexts
                   || (m.scale == m_map.scale && m.originX == m_map.originX && m.originY == m_map.originY);
  if (!m_stampTexts) {
    recent[next] = m_map;
    next = (next + 1) % 4;
  }
  // What reaches into the area from outside: line weights and point symbols.
  const double widest = lineWeightsShown() ? 2.11 * m_dpi / 25.4 : 0;
  const double guard = kGuard + widest / 2;
  const double reach = guard + pointSize();
  std::vector<const CJxScene::Record*> records;
  m_scene.Query(m_map.BoxOf(QRectF(area).adjusted(-reach, -reach, reach, reach)), records);
  // The records lie apart in memory, a zoomed view's far apart: each is
  // fetched a few records ahead, its primitives and points a little later,
  // so that drawing one does not wait for memory.
  const size_t count = records.size();
  JxLongWork work(m_abandonCheck);
  m_stoppedAt = count;
  for (size_t i = std::min(m_startAt, count); i < count; ++i) {
    if (work.Abandoned(i - m_startAt)) {
      m_stoppedAt = i;
      break;
    }
    if (i + kRecordsAhead < count)
      __builtin_prefetch(&records[i + kRecordsAhead]->graphics);
    if (i + kRecordsAhead / 2 < count) {
      const CJxEntityGraphics& next = records[i + kRecordsAhead / 2]->graphics;
      __builtin_prefetch(next.primitives.data());
      __builtin_prefetch(next.points.data());
    }
    const CJxScene::Record* record = records[i];
    if (m_leftOut && m_leftOut->count(record->id))
      continue;
    // A named table's pen is the entity's plot style's.
    if (m_styles && m_styles->IsNamed()) {
      const CJxPlotStyleTable::Pen* pen = m_styles->EntityPen(record->id);
      m_penChanged = m_penChanged || pen != m_namedPen;
      m_namedPen = pen;
    }
    paintRecord(record->graphics);
  }
  flushLines();
  m_abandoned = work.WasAbandoned();
  m_painter = nullptr;
}

void CJxScenePainter::paintRecord(const CJxEntityGraphics& g)
{
  for (const CJxGraphicsPrimitive& p : g.primitives) {
    switch (p.kind) {
    case CJxGraphicsPrimitive::kPolyline:
    case CJxGraphicsPrimitive::kPolygon: {
      m_pixels.resize(p.count);
      for (std::uint32_t i = 0; i < p.count; ++i)
        m_pixels[i] = m_map.Map(g.points[p.first + i]);
      use(p.color, p.weight);
      if (p.kind == CJxGraphicsPrimitive::kPolygon)
        fillPixels(m_pixels.data(), m_pixels.size());
      else
        strokePixels(m_pixels.data(), m_pixels.size(), p.closed);
      break;
    }
    case CJxGraphicsPrimitive::kConic:
      use(p.color, p.weight);
      paintConic(g, p);
      break;
    case CJxGraphicsPrimitive::kText:
      paintText(g, p);
      break;
    case CJxGraphicsPrimitive::kPoint:
      use(p.color, p.weight);
      paintPoint(m_map.Map(g.points[p.first]));
      break;
    case CJxGraphicsPrimitive::kRay:
    case CJxGraphicsPrimitive::kXline: {
      use(p.color, p.weight);
      const QPointF d = g.points[p.first + 1];
      paintInfinite(m_map.Map(g.points[p.first]), QPointF(d.x() * m_map.scale, -d.y() * m_map.scale),
                    p.kind == CJxGraphicsPrimitive::kXline);
      break;
    }
    case CJxGraphicsPrimitive::kImage:
      paintImage(g, p);
      break;
    }
  }
}

void CJxScenePainter::strokePixels(const QPointF* points, size_t count, bool closed)
{
  if (count == 0)
    return;
  if (count == 1) {
    if (finite(points[0]) && outcode(points[0], m_guard) == 0) {
      flushLines();
      m_painter->drawPoint(points[0]);
    }
    return;
  }
  m_run.clear();
  auto flush = [&]() {
    if (m_run.size() == 2 && m_run[0] != m_run[1]) {
      // A single segment waits for the next ones of its pen.
      m_lines.emplace_back(m_run[0], m_run[1]);
    } else if (m_run.size() >= 2) {
      flushLines();
      if (m_directPen && m_run.size() <= size_t(CJxPixelLines::kLongestPolyline))
        m_direct.Polyline(m_run.data(), int(m_run.size()));
      else
        m_painter->drawPolyline(m_run.data(), int(m_run.size()));
    }
    m_run.clear();
  };
  const size_t segments = closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    QPointF a = points[i], b = points[(i + 1) % count];
    if (!finite(a) || !finite(b)) {
      flush();
      continue;
    }
    const int ca = outcode(a, m_guard), cb = outcode(b, m_guard);
    if (ca & cb) {
      flush();
      continue;
    }
    if ((ca | cb) == 0) {
      if (m_run.empty())
        m_run.push_back(a);
      m_run.push_back(b);
      continue;
    }
    if (!clipLine(a, b, m_guard)) {
      flush();
      continue;
    }
    if (ca) {
      flush();
      m_run.push_back(a);
    } else if (m_run.empty()) {
      m_run.push_back(a);
    }
    m_run.push_back(b);
    if (cb)
      flush();
  }
  flush();
}

void CJxScenePainter::flushLines()
{
  if (m_lines.empty())
    return;
  if (m_directPen)
    m_direct.Lines(m_lines.data(), int(m_lines.size()));
  else
    m_painter->drawLines(m_lines.data(), int(m_lines.size()));
  m_lines.clear();
}

void CJxScenePainter::fillPixels(const QPointF* points, size_t count)
{
  if (count < 3)
    return;
  if (!m_brushSet) {
    m_brushSet = true;
    m_painter->setBrush(m_painter->pen().color());
  }
  int all = ~0, any = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!finite(points[i]))
      return;
    const int c = outcode(points[i], m_guard);
    all &= c;
    any |= c;
  }
  if (all)
    return;
  flushLines();
  if (!any) {
    m_painter->drawPolygon(points, int(count));
    return;
  }
  m_clipA.assign(points, points + count);
  for (int edge = 0; edge < 4 && m_clipA.size() >= 3; ++edge) {
    clipEdge(m_clipA, m_clipB, edge, m_guard);
    m_clipA.swap(m_clipB);
  }
  if (m_clipA.size() >= 3)
    m_painter->drawPolygon(m_clipA.data(), int(m_clipA.size()));
}

void CJxScenePainter::paintConic(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p)
{
  const double s = m_map.scale;
  const QPointF c = m_map.Map(g.points[p.first]);
  const QPointF wa = g.points[p.first + 1], wb = g.points[p.first + 2];
  const QPointF a(wa.x() * s, -wa.y() * s), b(wb.x() * s, -wb.y() * s);
  const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
  const double reach = la + lb;
  if (!finite(c) || c.x() + reach < m_guard.left() || c.x() - reach > m_guard.right() || c.y() + reach < m_guard.top() ||
      c.y() - reach > m_guard.bottom())
    return;
  const double r = std::max(la, lb);
  const double sweep = p.t1 - p.t0;
  int steps;
  if (r <= 1)
    steps = 4;
  else {
    const double step = 2 * std::acos(std::max(-1.0, 1 - kChordTolerance / r));
    steps = int(std::ceil(std::fabs(sweep) / std::max(step, 1e-6)));
  }
  steps = std::max(2, std::min(steps, 8192));
  m_pixels.resize(size_t(steps) + 1);
  const double d = sweep / steps;
  const double cd = std::cos(d), sd = std::sin(d);
  double ct = std::cos(p.t0), st = std::sin(p.t0);
  for (int i = 0; i <= steps; ++i) {
    m_pixels[size_t(i)] = QPointF(c.x() + a.x() * ct + b.x() * st, c.y() + a.y() * ct + b.y() * st);
    const double nc = ct * cd - st * sd;
    st = st * cd + ct * sd;
    ct = nc;
  }
  if (p.closed)
    m_pixels.back() = m_pixels.front();
  strokePixels(m_pixels.data(), m_pixels.size(), false);
}

void CJxScenePainter::paintText(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p)
{
  flushLines();
  const CJxGraphicsText& t = g.texts[size_t(p.text)];
  const QTransform toPixels = t.toDrawing * QTransform(m_map.scale, 0, 0, -m_map.scale, m_map.originX, m_map.originY);
  const QPointF up = toPixels.map(QPointF(0, t.height)) - toPixels.map(QPointF(0, 0));
  const double capPixels = std::hypot(up.x(), up.y());
  // A text (a piece of a long one) wholly outside the area is not laid out:
  // the box of its glyphs, with room for glyphs that reach beyond it.
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const QPointF& corner : {QPointF(0, -t.descent), QPointF(t.advance, -t.descent), QPointF(t.advance, t.ascent),
                                QPointF(0, t.ascent)}) {
    const QPointF q = toPixels.map(corner);
    left = std::min(left, q.x());
    right = std::max(right, q.x());
    top = std::min(top, q.y());
    bottom = std::max(bottom, q.y());
  }
  const double room = capPixels;
  if (right + room < m_guard.left() || left - room > m_guard.right() || bottom + room < m_guard.top() ||
      top - room > m_guard.bottom())
    return;
  use(p.color, 0);
  if (m_scene.GetSettings().quickText || capPixels < kSmallestText) {
    const QPointF box[4] = {toPixels.map(QPointF(0, 0)), toPixels.map(QPointF(t.advance, 0)),
                            toPixels.map(QPointF(t.advance, t.height)), toPixels.map(QPointF(0, t.height))};
    strokePixels(box, 4, true);
    return;
  }
  const CJxTextFonts& fonts = m_scene.Fonts();
  const CJxTextFonts::Font& font = fonts.GetFont(t.font);
  const int size = std::max(1, int(std::lround(capPixels / font.capRatio)));
  // Upright text is drawn by the glyph cache at a whole pixel size (and
  // stretched for its width factor); any other placing through a transform.
  const bool upright = std::fabs(toPixels.m12()) < 1e-9 && std::fabs(toPixels.m21()) < 1e-9 && toPixels.m11() > 0 &&
                       toPixels.m22() < 0;
  const int stretch = upright ? int(std::lround(100 * toPixels.m11() / -toPixels.m22())) : 100;
  if (size != m_fontSize || t.font != m_fontIndex || stretch != m_fontStretch) {
    QFont f = fonts.PaintFont(t.font, size);
    if (stretch != 100)
      f.setStretch(std::max(1, std::min(4000, stretch)));
    m_painter->setFont(f);
    m_fontSize = size;
    m_fontIndex = t.font;
    m_fontStretch = stretch;
  }
  if (upright) {
    const QPointF at = toPixels.map(QPointF(0, 0));
    if (!stampText(at, t.text))
      DrawText(*m_painter, at, t.text);
    return;
  }
  const double k = t.height / (size * font.capRatio);
  m_painter->setTransform(QTransform::fromScale(k, -k) * toPixels);
  DrawText(*m_painter, QPointF(0, 0), t.text);
  m_painter->resetTransform();
}

bool CJxScenePainter::stampText(const QPointF& at, const QString& text)
{
  return m_stampTexts && m_directPen && StampText(*m_painter, m_direct, at, text);
}

bool CJxScenePainter::StampText(QPainter& painter, const CJxPixelLines& direct, const QPointF& at, const QString& text)
{
  if (!direct.CanBlend() || text.isEmpty() || !finite(at) || std::fabs(at.x()) > 1e6 || std::fabs(at.y()) > 1e6
      || !laidOutAlike(text, painter.font()))
    return false;
  thread_local QHash<StampKey, std::shared_ptr<const Stamp>> stamps;
  thread_local size_t keptBytes = 0;
  const double left = std::floor(at.x()), top = std::floor(at.y());
  QPaintDevice* device = painter.device();
  const StampKey key{GlyphsKey{painter.font(), device ? device->logicalDpiY() : 0, text}, at.x() - left,
                     at.y() - top, int(painter.renderHints())};
  auto found = stamps.find(key);
  if (found == stamps.end()) {
    // Drawn here once: kept only when drawn here again.
    if (stamps.size() >= kKeptLayouts * 4 || keptBytes > kKeptStampBytes) {
      stamps.clear();
      keptBytes = 0;
    }
    stamps.insert(key, nullptr);
    return false;
  }
  if (!found.value()) {
    found.value() = makeStamp(painter, glyphsOf(painter, text), key.fx, key.fy, painter.pen().color().rgb());
    keptBytes += found.value()->bytes;
  }
  const Stamp& stamp = *found.value();
  const int x = int(left), y = int(top);
  if (!stamp.usable)
    return false;
  // Nothing of it shows: the painter draws nothing either. Cut by the
  // clip's right or bottom side, the painter draws what is inside; near its
  // left or top side, it is left to the painter, which cuts those at the
  // image's edge its own way.
  const int guard = 2;
  const QRect box = stamp.box.translated(x, y).adjusted(-guard, -guard, guard, guard);
  const QRect& clip = direct.Clip();
  if (!box.intersects(clip))
    return true;
  // The painter's cell of a glyph reaches further than its coverage.
  if (box.left() < clip.left() + 4 + stamp.pixelSize / 8 || box.top() < clip.top() + 4 + stamp.pixelSize / 8)
    return false;
  for (const GlyphMask& mask : stamp.glyphs)
    direct.Blend(mask.coverage.data(), mask.w, mask.h, x + mask.x, y + mask.y);
  return true;
}

void CJxScenePainter::DrawText(QPainter& painter, const QPointF& at, const QString& text)
{
  if (text.isEmpty() || !laidOutAlike(text, painter.font())) {
    painter.drawText(at, text);
    return;
  }
  // Each glyph lands where drawText puts it: its position in the line (a
  // whole number of 1/64 pixels) plus the point, rounded as drawText
  // rounds it.
  for (const QGlyphRun& run : glyphsOf(painter, text))
    painter.drawGlyphRun(at, run);
}

void CJxScenePainter::paintPoint(const QPointF& at)
{
  const int mode = m_scene.GetSettings().pointMode;
  const double size = pointSize(), h = size / 2;
  if (!finite(at) || outcode(at, m_guard.adjusted(-h, -h, h, h)))
    return;
  flushLines();
  switch (mode & 7) {
  case 0: m_painter->drawPoint(at); break;
  case 2:
    m_painter->drawLine(QPointF(at.x() - h, at.y()), QPointF(at.x() + h, at.y()));
    m_painter->drawLine(QPointF(at.x(), at.y() - h), QPointF(at.x(), at.y() + h));
    break;
  case 3:
    m_painter->drawLine(QPointF(at.x() - h, at.y() - h), QPointF(at.x() + h, at.y() + h));
    m_painter->drawLine(QPointF(at.x() - h, at.y() + h), QPointF(at.x() + h, at.y() - h));
    break;
  case 4: m_painter->drawLine(at, QPointF(at.x(), at.y() - h)); break;
  default: break;
  }
  if (mode & 32) {
    const QBrush brush = m_painter->brush();
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawEllipse(at, h, h);
    m_painter->setBrush(brush);
  }
  if (mode & 64) {
    const QPointF box[4] = {{at.x() - h, at.y() - h}, {at.x() + h, at.y() - h}, {at.x() + h, at.y() + h}, {at.x() - h, at.y() + h}};
    strokePixels(box, 4, true);
  }
}

void CJxScenePainter::paintInfinite(const QPointF& base, const QPointF& direction, bool bothWays)
{
  const double length = std::hypot(direction.x(), direction.y());
  if (!finite(base) || !(length > 0))
    return;
  // Far enough to leave the guard from anywhere inside it.
  const double far = (std::fabs(base.x()) + std::fabs(base.y()) + m_guard.width() + m_guard.height()) / length + 1;
  QPointF a = base, b = base + direction * far;
  if (!clipLine(a, b, m_guard, bothWays ? -1.0 : 0.0, 1.0))
    return;
  flushLines();
  m_painter->drawLine(a, b);
}

void CJxScenePainter::paintImage(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p)
{
  if (p.first >= g.images.size())
    return;
  const CJxGraphicsImage& image = g.images[p.first];
  const QTransform toPixels =
    image.toDrawing * QTransform(m_map.scale, 0, 0, -m_map.scale, m_map.originX, m_map.originY);
  if (!toPixels.isInvertible() || !std::isfinite(toPixels.determinant()) || !(image.opacity > 0))
    return;
  // Only the pixels of the picture that reach into the guard are handed to
  // the painter, so that a picture zoomed far in stays within its range.
  const QRectF whole(0, 0, image.picture.width(), image.picture.height());
  const QRectF seen = toPixels.inverted().mapRect(m_guard).intersected(whole);
  if (seen.isEmpty())
    return;
  const QRectF source = QRectF(seen.toAlignedRect()).intersected(whole);
  flushLines();
  m_painter->save();
  if (!image.clip.empty()) {
    m_clipA.clear();
    for (const QPointF& q : image.clip) {
      const QPointF at = m_map.Map(q);
      if (!finite(at)) {
        m_painter->restore();
        return;
      }
      m_clipA.push_back(at);
    }
    for (int edge = 0; edge < 4 && m_clipA.size() >= 3; ++edge) {
      clipEdge(m_clipA, m_clipB, edge, m_guard);
      m_clipA.swap(m_clipB);
    }
    if (m_clipA.size() < 3) {
      m_painter->restore();
      return;
    }
    QPainterPath outline;
    outline.addPolygon(QPolygonF(QVector<QPointF>(m_clipA.begin(), m_clipA.end())));
    outline.closeSubpath();
    m_painter->setClipPath(outline, Qt::IntersectClip);
  }
  m_painter->setOpacity(m_painter->opacity() * std::min(1.0, image.opacity));
  m_painter->setTransform(toPixels, true);
  m_painter->drawImage(source, image.picture, source);
  m_painter->restore();
}
