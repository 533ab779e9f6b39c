#pragma once
// Draws one-pixel solid lines of an opaque colour straight into the pixels of
// a 32-bit image, setting the very pixels QPainter's raster engine sets for a
// cosmetic pen (width 0, square caps, no antialiasing) through drawLines and
// drawPolyline: the same fixed-point stepping, the same half-pixel caps, the
// same joins between the segments of a polyline, the same rough clipping to
// the device and the same pixel clipping. It writes each pixel once, where
// the painter reads it back to blend an opaque colour over it; on a large
// image that read is most of the painter's time.
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <climits>

class QPainter;

class CJxPixelLines {
public:
  // Whether lines the painter would draw now can be drawn here: a raster
  // painter on an RGB32 or premultiplied ARGB32 image, no transform, no
  // antialiasing, source-over at full opacity, clipped to one rectangle or
  // not at all. Pens are checked by UsePen.
  bool Begin(QPainter& painter);
  // Whether the painter's pen is one drawn here: solid, cosmetic (width 0),
  // not flat-capped, an opaque solid colour. Sets the colour drawn.
  bool UsePen(QPainter& painter);

  // As QPainter::drawLines with the pen.
  void Lines(const QLineF* lines, int count);
  // As QPainter::drawPolyline.
  void Polyline(const QPointF* points, int count);
  // The longest polyline the painter draws as it draws shorter ones.
  static constexpr int kLongestPolyline = 0xFFFF;

  // Whether Blend may be used: the image is RGB32 and the pen one drawn here.
  bool CanBlend() const { return m_bits && m_rgb32; }
  // The pixels that may be set.
  const QRect& Clip() const { return m_clip; }
  // Blends the pen's colour into the pixels by a coverage mask (w by h
  // bytes a row, 0 to 255) with its top left at the pixel (x, y), within the
  // clip: what the painter sets for a glyph of an opaque pen, each pixel
  // its colour by the coverage over what is there (the painter's rounding
  // of the products, no gamma).
  void Blend(const uchar* coverage, int w, int h, int x, int y) const;
  static void Blend(quint32* bits, int stride, const QRect& clip, quint32 color, const uchar* coverage, int w, int h,
                    int x, int y);

private:
  enum Direction { kNone = 0, kDown = 1, kUp = 2, kVertical = 3, kRight = 4, kLeft = 8, kHorizontal = 12 };
  enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };
  struct Pixel {
    int x = INT_MIN, y = INT_MIN;
  };

  // Draws one segment; false when it was shorter than a pixel and drew
  // nothing, so that a polyline's next segment starts where this one did.
  bool segment(double x1, double y1, double x2, double y2, int caps);
  // Only the last pixel and the direction of a segment: a closed
  // polyline's first segment joins its last one.
  void lastOf(double x1, double y1, double x2, double y2);
  // The rough clip to the device widened by a pixel; true when nothing of
  // the segment is left.
  bool clip(double& x1, double& y1, double& x2, double& y2);
  void point(const QPointF& at);
  void column(int x, int xinc, int y, int ys);
  void row(int y, int yinc, int x, int xs);

  quint32* m_bits = nullptr;
  int m_stride = 0;                     // pixels a row
  QRect m_clip;                         // the pixels that may be set
  double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
  quint32 m_color = 0;
  bool m_rgb32 = false;
  // Where the segment before ended, for the joins of a polyline.
  Pixel m_last;
  int m_lastDir = kNone;
  bool m_lastAxisAligned = false;
};
