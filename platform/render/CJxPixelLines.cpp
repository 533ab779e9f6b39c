#include "CJxPixelLines.h"
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <emmintrin.h>

namespace {

// Coordinates in 1/64 pixels, cut toward zero as the painter cuts them.
inline int sixtyFourths(double v) { return int(v * 64.); }

// a / b in 16.16 fixed point, as the painter divides.
inline int fixedDiv(int a, int b)
{
  if (std::abs(a) > 0x7fff)
    return int(qint64(a) * (1 << 16) / b);
  return a * (1 << 16) / b;
}

inline int swapCaps(int caps) { return ((caps & 1) << 1) | ((caps & 2) >> 1); }

} // namespace

bool CJxPixelLines::Begin(QPainter& painter)
{
  m_bits = nullptr;
  if (!painter.isActive() || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster)
    return false;
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image)
    return false;
  QImage* image = static_cast<QImage*>(device);
  if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
      || image->devicePixelRatio() != 1.0 || image->isNull())
    return false;
  if (painter.renderHints() & (QPainter::Antialiasing | QPainter::Qt4CompatiblePainting))
    return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
      || painter.combinedTransform().type() != QTransform::TxNone)
    return false;
  const QRect whole = image->rect();
  m_clip = whole;
  if (painter.hasClipping()) {
    // One rectangle on whole pixels, as the painter keeps a clip set by a
    // rectangle; any other shape is left to the painter.
    const QRegion region = painter.clipRegion();
    const QRectF bounds = painter.clipBoundingRect();
    if (region.rectCount() != 1 || QRectF(region.boundingRect()) != bounds)
      return false;
    m_clip &= region.boundingRect();
  }
  // The pixels the painter draws into: it detached them when it began, and
  // asking for them again must not detach them from under it.
  m_bits = reinterpret_cast<quint32*>(const_cast<uchar*>(image->constBits()));
  m_stride = image->bytesPerLine() / 4;
  m_rgb32 = image->format() == QImage::Format_RGB32;
  m_xmin = whole.left() - 1;
  m_xmax = whole.right() + 2;
  m_ymin = whole.top() - 1;
  m_ymax = whole.bottom() + 2;
  return true;
}

bool CJxPixelLines::UsePen(QPainter& painter)
{
  if (!m_bits)
    return false;
  const QPen& pen = painter.pen();
  if (pen.style() != Qt::SolidLine || pen.widthF() != 0 || pen.capStyle() == Qt::FlatCap
      || pen.brush().style() != Qt::SolidPattern || !pen.brush().transform().isIdentity())
    return false;
  const QColor c = pen.color();
  if (c.spec() != QColor::Rgb || c.alpha() != 255 || c.rgba64() != QRgba64::fromArgb32(c.rgba()))
    return false;
  m_color = c.rgba();
  return true;
}

void CJxPixelLines::Lines(const QLineF* lines, int count)
{
  m_last = Pixel();
  m_lastDir = kNone;
  m_lastAxisAligned = false;
  for (int i = 0; i < count; ++i) {
    // Each segment by itself, with both caps.
    const QPointF a = lines[i].p1(), b = lines[i].p2();
    if (a == b) {
      point(a);
      continue;
    }
    m_last = Pixel();
    segment(a.x(), a.y(), b.x(), b.y(), kCapBegin | kCapEnd);
  }
}

void CJxPixelLines::Polyline(const QPointF* points, int count)
{
  if (count < 2)
    return;
  m_last = Pixel();
  m_lastDir = kNone;
  m_lastAxisAligned = false;
  const QPointF& first = points[0];
  const QPointF& end = points[count - 1];
  const bool closed = first.x() == end.x() && first.y() == end.y();
  int caps = closed ? kNoCaps : kCapBegin;
  if (closed) {
    const QPointF& before = count > 2 ? points[count - 2] : end;
    lastOf(before.x(), before.y(), first.x(), first.y());
  }
  QPointF p = first;
  for (int i = 1; i < count; ++i) {
    const QPointF& q = points[i];
    if (!closed && i == count - 1)
      caps |= kCapEnd;
    // A segment too short to draw anything leaves the next one to start
    // where it started, so that runs of tiny segments leave no gaps.
    const bool drawn = segment(p.x(), p.y(), q.x(), q.y(), caps);
    if (drawn || i == 1 || i == count - 1)
      p = q;
    caps = kNoCaps;
  }
}

void CJxPixelLines::Blend(const uchar* coverage, int w, int h, int x, int y) const
{
  if (m_bits)
    Blend(m_bits, m_stride, m_clip, m_color, coverage, w, h, x, y);
}

// Per channel c * a / 255 rounded as the painter rounds it,
// (t + (t >> 8) + 0x80) >> 8 with t = c * a, eight channels at a time in
// 16-bit lanes; (c, 255) gives c and (c, 0) gives 0, so that a pixel of no
// coverage keeps its colour and one of full coverage takes the pen's.
static inline __m128i byteMul(__m128i channels, __m128i alphas)
{
  const __m128i t = _mm_mullo_epi16(channels, alphas);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

void CJxPixelLines::Blend(quint32* bits, int stride, const QRect& clip, quint32 color, const uchar* coverage, int w,
                          int h, int x, int y)
{
  const QRect r = QRect(x, y, w, h) & clip;
  if (r.isEmpty())
    return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i pen = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);   // two pixels' channels
  for (int py = r.top(); py <= r.bottom(); ++py) {
    const uchar* row = coverage + qint64(py - y) * w;
    quint32* dst = bits + qint64(py) * stride;
    int px = r.left();
    const int end = r.right() + 1;
    for (; px + 4 <= end; px += 4) {
      const uchar* a = row + (px - x);
      quint32 four;
      std::memcpy(&four, a, 4);
      if (!four)
        continue;
      if (four == 0xFFFFFFFFu) {
        dst[px] = dst[px + 1] = dst[px + 2] = dst[px + 3] = color;
        continue;
      }
      // Each pixel's coverage over its four channels.
      __m128i cov = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);   // a0 a1 a2 a3 (16 bits)
      cov = _mm_unpacklo_epi16(cov, cov);                                  // a0 a0 a1 a1 a2 a2 a3 a3
      const __m128i covLo = _mm_unpacklo_epi32(cov, cov);                  // a0 x4, a1 x4
      const __m128i covHi = _mm_unpackhi_epi32(cov, cov);                  // a2 x4, a3 x4
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + px));
      const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
      const __m128i lo = _mm_add_epi16(byteMul(pen, covLo), byteMul(dLo, _mm_sub_epi16(full, covLo)));
      const __m128i hi = _mm_add_epi16(byteMul(pen, covHi), byteMul(dHi, _mm_sub_epi16(full, covHi)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + px), _mm_packus_epi16(lo, hi));
    }
    for (; px < end; ++px) {
      const uint a = row[px - x];
      if (!a)
        continue;
      const __m128i cov = _mm_set1_epi16(short(a));
      const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[px])), zero);
      const __m128i v = _mm_add_epi16(byteMul(pen, cov), byteMul(d, _mm_sub_epi16(full, cov)));
      dst[px] = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    }
  }
}

void CJxPixelLines::point(const QPointF& at)
{
  const int x = qRound(at.x()), y = qRound(at.y());
  if (m_clip.contains(x, y))
    m_bits[qint64(y) * m_stride + x] = m_color;
}

bool CJxPixelLines::clip(double& x1, double& y1, double& x2, double& y2)
{
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return true;
  if (x1 < m_xmin) {
    if (x2 <= m_xmin)
      goto away;
    y1 += (y2 - y1) / (x2 - x1) * (m_xmin - x1);
    x1 = m_xmin;
  } else if (x1 > m_xmax) {
    if (x2 >= m_xmax)
      goto away;
    y1 += (y2 - y1) / (x2 - x1) * (m_xmax - x1);
    x1 = m_xmax;
  }
  if (x2 < m_xmin) {
    m_last.x = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (m_xmin - x2);
    x2 = m_xmin;
  } else if (x2 > m_xmax) {
    m_last.x = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (m_xmax - x2);
    x2 = m_xmax;
  }
  if (y1 < m_ymin) {
    if (y2 <= m_ymin)
      goto away;
    x1 += (x2 - x1) / (y2 - y1) * (m_ymin - y1);
    y1 = m_ymin;
  } else if (y1 > m_ymax) {
    if (y2 >= m_ymax)
      goto away;
    x1 += (x2 - x1) / (y2 - y1) * (m_ymax - y1);
    y1 = m_ymax;
  }
  if (y2 < m_ymin) {
    m_last.x = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (m_ymin - y2);
    y2 = m_ymin;
  } else if (y2 > m_ymax) {
    m_last.x = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (m_ymax - y2);
    y2 = m_ymax;
  }
  return false;
away:
  m_last.x = INT_MIN;
  return true;
}

void CJxPixelLines::lastOf(double rx1, double ry1, double rx2, double ry2)
{
  m_last = Pixel();
  if (clip(rx1, ry1, rx2, ry2))
    return;
  int x1 = sixtyFourths(rx1), y1 = sixtyFourths(ry1), x2 = sixtyFourths(rx2), y2 = sixtyFourths(ry2);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (dx < dy) {
    const bool swapped = y1 > y2;
    if (swapped) {
      std::swap(y1, y2);
      std::swap(x1, x2);
    }
    const int xinc = fixedDiv(x2 - x1, y2 - y1);
    int x = x1 * (1 << 10);
    const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
    const int round = xinc > 0 ? 32 : 0;
    if (y != ys) {
      x += (y * (1 << 6) + round - y1) * xinc >> 6;
      if (swapped) {
        m_last = Pixel{x >> 16, y};
        m_lastDir = kUp;
      } else {
        m_last = Pixel{(x + (ys - y - 1) * xinc) >> 16, ys - 1};
        m_lastDir = kDown;
      }
      m_lastAxisAligned = std::abs(xinc) < (1 << 14);
    }
  } else {
    if (!dx)
      return;
    const bool swapped = x1 > x2;
    if (swapped) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int yinc = fixedDiv(y2 - y1, x2 - x1);
    int y = y1 * (1 << 10);
    const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
    const int round = yinc > 0 ? 32 : 0;
    if (x != xs) {
      y += (x * (1 << 6) + round - x1) * yinc >> 6;
      if (swapped) {
        m_last = Pixel{x, y >> 16};
        m_lastDir = kLeft;
      } else {
        m_last = Pixel{xs - 1, (y + (xs - x - 1) * yinc) >> 16};
        m_lastDir = kRight;
      }
      m_lastAxisAligned = std::abs(yinc) < (1 << 14);
    }
  }
}

// The pixels (x >> 16, y) for y from y to ys, x stepping by xinc.
void CJxPixelLines::column(int x, int xinc, int y, int ys)
{
  if (y < m_clip.top()) {
    x += (m_clip.top() - y) * xinc;
    y = m_clip.top();
  }
  ys = std::min(ys, m_clip.bottom() + 1);
  const unsigned left = unsigned(m_clip.left()), width = unsigned(m_clip.width());
  quint32* row = m_bits + qint64(y) * m_stride;
  for (; y < ys; ++y, x += xinc, row += m_stride) {
    const int px = x >> 16;
    if (unsigned(px) - left < width)
      row[px] = m_color;
  }
}

// The pixels (x, y >> 16) for x from x to xs, y stepping by yinc.
void CJxPixelLines::row(int y, int yinc, int x, int xs)
{
  if (x < m_clip.left()) {
    y += (m_clip.left() - x) * yinc;
    x = m_clip.left();
  }
  xs = std::min(xs, m_clip.right() + 1);
  const unsigned top = unsigned(m_clip.top()), height = unsigned(m_clip.height());
  for (; x < xs; ++x, y += yinc) {
    const int py = y >> 16;
    if (unsigned(py) - top < height)
      m_bits[qint64(py) * m_stride + x] = m_color;
  }
}

bool CJxPixelLines::segment(double rx1, double ry1, double rx2, double ry2, int caps)
{
  bool drawn = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
  if (clip(rx1, ry1, rx2, ry2))
    return true;
  int x1 = sixtyFourths(rx1), y1 = sixtyFourths(ry1), x2 = sixtyFourths(rx2), y2 = sixtyFourths(ry2);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  Pixel last = m_last;
  if (dx < dy) {
    // Steep: one pixel a row.
    int dir = kDown;
    const bool swapped = y1 > y2;
    if (swapped) {
      std::swap(y1, y2);
      std::swap(x1, x2);
      caps = swapCaps(caps);
      dir = kUp;
    }
    const int xinc = fixedDiv(x2 - x1, y2 - y1);
    int x = x1 * (1 << 10);
    // Turning back on itself, the segment gets the cap of a fresh start.
    if ((m_lastDir ^ kVertical) == dir)
      caps |= swapped ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
      y1 -= 32;
      x -= xinc >> 1;
    }
    if (caps & kCapEnd)
      y2 += 32;
    int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
    const int round = xinc > 0 ? 32 : 0;
    // A start rounded past the pixel the segment before ended on starts on it.
    if ((caps & kCapBegin) && m_last.y == y + 1)
      ++y;
    if (y != ys) {
      x += (y * (1 << 6) + round - y1) * xinc >> 6;
      Pixel first{x >> 16, y};
      last = Pixel{(x + (ys - y - 1) * xinc) >> 16, ys - 1};
      if (swapped)
        std::swap(first, last);
      const bool axisAligned = std::abs(xinc) < (1 << 14);
      if (m_last.x > INT_MIN) {
        if (first.x == m_last.x && first.y == m_last.y) {
          // The joint's pixel is drawn once.
          if (swapped)
            --ys;
          else {
            ++y;
            x += xinc;
          }
        } else if (m_lastDir != dir
                   && ((axisAligned && m_lastAxisAligned && m_last.x != first.x && m_last.y != first.y)
                       || std::abs(m_last.x - first.x) > 1 || std::abs(m_last.y - first.y) > 1)) {
          // A gap at the joint gets its pixel.
          if (swapped)
            ++ys;
          else {
            --y;
            x -= xinc;
          }
        } else if (m_lastDir == dir && std::abs(m_last.x - first.x) <= 1 && std::abs(m_last.y - first.y) > 1) {
          // Going on the same way past a step: half a step over.
          x += xinc >> 1;
          if (swapped)
            last.x = x >> 16;
          else
            last.x = (x + (ys - y - 1) * xinc) >> 16;
        }
      }
      m_lastDir = dir;
      m_lastAxisAligned = axisAligned;
      // A joint's pixel taken off a one-pixel segment leaves that pixel.
      column(x, xinc, y, std::max(ys, y + 1));
      drawn = true;
    }
  } else {
    // Shallow: one pixel a column.
    if (!dx)
      return true;
    int dir = kRight;
    const bool swapped = x1 > x2;
    if (swapped) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      caps = swapCaps(caps);
      dir = kLeft;
    }
    const int yinc = fixedDiv(y2 - y1, x2 - x1);
    int y = y1 * (1 << 10);
    if ((m_lastDir ^ kHorizontal) == dir)
      caps |= swapped ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
      x1 -= 32;
      y -= yinc >> 1;
    }
    if (caps & kCapEnd)
      x2 += 32;
    int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
    const int round = yinc > 0 ? 32 : 0;
    if ((caps & kCapBegin) && m_last.x == x + 1)
      ++x;
    if (x != xs) {
      y += (x * (1 << 6) + round - x1) * yinc >> 6;
      Pixel first{x, y >> 16};
      last = Pixel{xs - 1, (y + (xs - x - 1) * yinc) >> 16};
      if (swapped)
        std::swap(first, last);
      const bool axisAligned = std::abs(yinc) < (1 << 14);
      if (m_last.x > INT_MIN) {
        if (first.x == m_last.x && first.y == m_last.y) {
          if (swapped)
            --xs;
          else {
            ++x;
            y += yinc;
          }
        } else if (m_lastDir != dir
                   && ((axisAligned && m_lastAxisAligned && m_last.x != first.x && m_last.y != first.y)
                       || std::abs(m_last.x - first.x) > 1 || std::abs(m_last.y - first.y) > 1)) {
          if (swapped)
            ++xs;
          else {
            --x;
            y -= yinc;
          }
        } else if (m_lastDir == dir && std::abs(m_last.x - first.x) <= 1 && std::abs(m_last.y - first.y) > 1) {
          y += yinc >> 1;
          if (swapped)
            last.y = y >> 16;
          else
            last.y = (y + (xs - x - 1) * yinc) >> 16;
        }
      }
      m_lastDir = dir;
      m_lastAxisAligned = axisAligned;
      row(y, yinc, x, std::max(xs, x + 1));
      drawn = true;
    }
  }
  m_last = last;
  return drawn;
}
