#pragma once
// Draws the graphics of a scene onto a painter at a zoom: arcs flattened
// finely enough for the pixels they cover, segments clipped before they
// reach the painter (so that far-away points cannot overflow it), texts in
// their fonts (or as their boxes when too small to read), point symbols
// after PDMODE and PDSIZE, line weights when the drawing shows them, the
// foreground colour chosen against the background.
#include "CJxPixelLines.h"
#include "CJxPlotStyleTable.h"
#include "CJxScene.h"
#include <QColor>
#include <functional>
#include <QLineF>
#include <QFont>
#include <unordered_set>
#include <QPen>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

class CJxScenePainter {
public:
  // From drawing to pixel coordinates: x grows to the right, y down.
  struct PixelMap {
    double scale = 1;                 // pixels per drawing unit
    double originX = 0, originY = 0;  // the pixel of the drawing's origin
    QPointF Map(const QPointF& p) const { return QPointF(originX + p.x() * scale, originY - p.y() * scale); }
    QPointF Unmap(const QPointF& q) const { return QPointF((q.x() - originX) / scale, (originY - q.y()) / scale); }
    // The drawing box a pixel rectangle shows.
    CJxScene::Box BoxOf(const QRectF& pixels) const;
    QRectF PixelsOf(const CJxScene::Box& box) const;
  };

  CJxScenePainter(const CJxScene& scene, const PixelMap& map, QRgb background);
  // The height of the window, for point symbols sized after the view.
  void SetViewHeight(int pixels) { m_viewHeight = pixels; }
  // The window drawn into (the area by default): segments are clipped to
  // it widened, the same whatever part of it is drawn.
  void SetWindow(const QRect& window) { m_window = window; }
  // Dots per inch of the device, for line weights.
  void SetDotsPerInch(double dpi) { m_dpi = dpi; }
  // Entities left out of the picture (none by default).
  void SetLeftOut(const std::unordered_set<OdDbStub*>* ids) { m_leftOut = ids && !ids->empty() ? ids : nullptr; }
  // Asked now and then while a long Paint runs: true stops it, what was
  // drawn so far staying drawn (Abandoned then answers true, and StoppedAt
  // the first record of the area not drawn).
  void SetAbandonCheck(std::function<bool()> check) { m_abandonCheck = std::move(check); }
  bool Abandoned() const { return m_abandoned; }
  size_t StoppedAt() const { return m_stoppedAt; }
  // A Paint of the same area over the same records goes on from that record
  // of it, where an earlier one stopped (0, the default: from the first).
  void SetStartAt(size_t record) { m_startAt = record; }
  // The pens of a plot style table instead of the entities' own (none by
  // default); the table outlives the painter.
  void SetPlotStyles(const CJxPlotStyleTable* styles) { m_styles = styles; }
  // Whether line weights are drawn: as the drawing's LWDISPLAY says (-1,
  // the default), or not (0) or so (1) whatever it says, as a print does.
  void SetLineWeights(int shown) { m_lineWeights = shown; }
  // Draws what meets the area (which it does not fill).
  void Paint(QPainter& painter, const QRect& area);
  // Draws graphics that are not the scene's (a tracker's preview).
  void PaintGraphics(QPainter& painter, const CJxEntityGraphics& graphics);
  // The pixels the graphics cover, with room for their line weight and
  // point symbols.
  QRect PixelBox(const CJxEntityGraphics& graphics) const;
  QRect PixelBox(const CJxScene::Area& area) const;
  QRgb Foreground() const { return m_foreground; }
  // Draws the text with its baseline from the point in the painter's font,
  // as QPainter::drawText does; texts drawn before are not laid out again.
  static void DrawText(QPainter& painter, const QPointF& at, const QString& text);
  // Draws the text as DrawText does (the same pixels) from its glyphs'
  // kept coverage when it was drawn at the same fraction of a pixel in the
  // same font before, straight into the pixels the lines' drawer was begun
  // on, in its pen's colour; false when it drew nothing (the text is then
  // for DrawText), as on its first time there.
  static bool StampText(QPainter& painter, const CJxPixelLines& direct, const QPointF& at, const QString& text);

private:
  void begin(QPainter& painter, const QRect& area);
  void paintRecord(const CJxEntityGraphics& g);
  void use(std::uint32_t color, std::int16_t weight);
  void strokePixels(const QPointF* points, size_t count, bool closed);
  // Draws the segments kept for the pen in one call.
  void flushLines();
  void fillPixels(const QPointF* points, size_t count);
  void paintConic(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p);
  void paintText(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p);
  // Blends a text drawn at the same place before from its glyphs' kept
  // masks, the painter's very pixels; false when it is left to the painter.
  bool stampText(const QPointF& at, const QString& text);
  void paintPoint(const QPointF& at);
  void paintImage(const CJxEntityGraphics& g, const CJxGraphicsPrimitive& p);
  void paintInfinite(const QPointF& base, const QPointF& direction, bool bothWays);
  int weightPixels(std::int16_t weight) const;
  bool lineWeightsShown() const;
  double pointSize() const;

  const CJxScene& m_scene;
  PixelMap m_map;
  QRgb m_background;
  QRgb m_foreground;
  int m_viewHeight = 0;
  QRect m_window;
  double m_dpi = 96;
  const std::unordered_set<OdDbStub*>* m_leftOut = nullptr;
  std::function<bool()> m_abandonCheck;
  bool m_abandoned = false;
  size_t m_startAt = 0;
  size_t m_stoppedAt = 0;
  const CJxPlotStyleTable* m_styles = nullptr;
  int m_lineWeights = -1;
  // The pen of a named table for the entity drawn, and whether it changed
  // since the painter's pen was set.
  const CJxPlotStyleTable::Pen* m_namedPen = nullptr;
  bool m_penChanged = false;
  QPainter* m_painter = nullptr;
  QRectF m_guard;
  // What the painter holds now.
  std::uint32_t m_color = 1;
  int m_weight = -1;
  bool m_brushSet = false;
  int m_fontIndex = -1, m_fontSize = -1, m_fontStretch = 100;
  std::vector<QPointF> m_pixels, m_run, m_clipA, m_clipB;
  // Single segments of the pen not drawn yet: the painter draws a list of
  // segments in one call the same pixels as each by itself, at a fraction
  // of the cost of a call each. Anything else drawn, and a change of pen,
  // draws them first, so that the order of what is drawn stays.
  std::vector<QLineF> m_lines;
  // Lines of a cosmetic pen drawn straight into the image's pixels, the
  // painter's very pixels, when the painter and its pen allow.
  CJxPixelLines m_direct;
  bool m_directPainter = false, m_directPen = false;
  // Whether texts may be blended from kept glyphs: the view was drawn lately.
  bool m_stampTexts = false;
};
