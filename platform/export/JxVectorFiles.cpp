#include "JxVectorFiles.h"
#include "JxVectorRecorder.h"
#include <OdCmEntityColor.h>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>
// libEMF's GDI declarations last: their macros stay out of the headers above.
#include <libEMF/emf.h>

namespace JxVectorFiles {

namespace {

// The metafile's pen or brush of the moment, made again only when it changes.
class GdiObjects {
public:
  explicit GdiObjects(HDC dc)
    : m_dc(dc)
  {
  }
  ~GdiObjects()
  {
    for (HGDIOBJ o : {m_pen, m_brush})
      if (o)
        DeleteObject(o);
  }
  GdiObjects(GdiObjects const&) = delete;
  GdiObjects& operator=(GdiObjects const&) = delete;

  void pen(int style, COLORREF colour, int width)
  {
    if (m_pen && style == m_penStyle && colour == m_penColour && width == m_penWidth)
      return;
    swap(m_pen, CreatePen(style, width, colour));
    m_penStyle = style;
    m_penColour = colour;
    m_penWidth = width;
  }
  void brush(COLORREF colour)
  {
    if (m_brush && colour == m_brushColour)
      return;
    swap(m_brush, CreateSolidBrush(colour));
    m_brushColour = colour;
  }

private:
  void swap(HGDIOBJ& held, HGDIOBJ made)
  {
    if (!made)
      return;
    SelectObject(m_dc, made);
    if (held)
      DeleteObject(held);
    held = made;
  }

  HDC m_dc;
  HGDIOBJ m_pen = 0, m_brush = 0;
  int m_penStyle = -1, m_penWidth = -1;
  COLORREF m_penColour = 0, m_brushColour = 0;
};

COLORREF colourRef(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

POINT pointOf(QPointF const& p)
{
  POINT out;
  out.x = LONG(std::lround(p.x()));
  out.y = LONG(std::lround(p.y()));
  return out;
}

// The metafile written to a file of its own (libEMF writes by name), then
// its bytes.
QByteArray emfBytes(JxVectorRecorder const& drawing)
{
  QTemporaryDir dir;
  if (!dir.isValid())
    return QByteArray();
  const QString file = dir.filePath(QStringLiteral("drawing.emf"));
  // The frame in hundredths of a millimetre.
  RECT frame;
  frame.left = frame.top = 0;
  frame.right = LONG(std::lround(drawing.size().width() * 2540.0 / drawing.dpiX()));
  frame.bottom = LONG(std::lround(drawing.size().height() * 2540.0 / drawing.dpiY()));
  static const char kDescription[] = "Tessarine\0Drawing\0";
  HDC dc = CreateEnhMetaFileA(0, QFile::encodeName(file).constData(), &frame, kDescription);
  if (!dc)
    return QByteArray();
  {
    GdiObjects objects(dc);
    for (JxVectorRecorder::Item const& item : drawing.items()) {
      std::vector<POINT> points;
      std::vector<INT> counts;
      for (QPolygonF const& polygon : item.polygons) {
        counts.push_back(INT(polygon.size()));
        for (QPointF const& p : polygon)
          points.push_back(pointOf(p));
      }
      if (counts.empty())
        continue;
      if (item.filled) {
        objects.pen(PS_NULL, 0, 0);
        objects.brush(colourRef(item.colour));
        SetPolyFillMode(dc, item.rule == Qt::WindingFill ? WINDING : ALTERNATE);
        PolyPolygon(dc, points.data(), counts.data(), UINT(counts.size()));
      } else {
        objects.pen(PS_SOLID, colourRef(item.colour), int(std::lround(item.width)));
        const POINT* at = points.data();
        for (INT n : counts) {
          Polyline(dc, at, n);
          at += n;
        }
      }
    }
  }
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (!metafile)
    return QByteArray();
  DeleteEnhMetaFile(metafile);
  QFile written(file);
  return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// The slide's words, in the byte order its test number tells (ours: least
// significant byte first).
class SlideWords {
public:
  void byte(unsigned v) { m_bytes.append(char(v & 0xFF)); }
  void word(unsigned v)
  {
    byte(v);
    byte(v >> 8);
  }
  void dword(unsigned long v)
  {
    word(unsigned(v & 0xFFFF));
    word(unsigned(v >> 16));
  }
  QByteArray const& bytes() const { return m_bytes; }

private:
  QByteArray m_bytes;
};

} // namespace

bool WriteEmf(JxVectorRecorder const& drawing, QIODevice& out)
{
  const QByteArray bytes = emfBytes(drawing);
  return !bytes.isEmpty() && out.write(bytes) == bytes.size();
}

bool WriteSlide(JxVectorRecorder const& drawing, QIODevice& out)
{
  const int w = drawing.size().width(), h = drawing.size().height();
  // Vector coordinates are words below 0x8000.
  if (w < 1 || h < 1 || w > 0x8000 || h > 0x8000)
    return false;
  const int highX = w - 1, highY = h - 1;
  SlideWords s;
  static const char kId[] = "AutoCAD Slide\r\n\x1a";
  for (char c : QByteArray(kId, int(sizeof kId)))
    s.byte(unsigned(c));   // the id and its closing NUL
  s.byte(56);              // type
  s.byte(2);               // level
  s.word(unsigned(highX));
  s.word(unsigned(highY));
  // Width over height of the physical picture, times ten million.
  const double aspect = (double(w) / drawing.dpiX()) / (double(h) / drawing.dpiY());
  s.dword((unsigned long)(std::lround(aspect * 1e7)));
  s.word(0);               // no hardware fill: areas go as outlines
  s.word(0x1234);          // test number, telling the byte order
  auto x = [&](double v) { return unsigned(std::clamp(long(std::lround(v)), 0L, long(highX))); };
  // Slide coordinates run up from the lower left.
  auto y = [&](double v) { return unsigned(std::clamp(long(highY - std::lround(v)), 0L, long(highY))); };
  int colour = -1;
  for (JxVectorRecorder::Item const& item : drawing.items()) {
    if (item.filled && (item.colour & 0xFFFFFF) == 0xFFFFFF)
      continue;
    const int aci = OdCmEntityColor::lookUpACI(OdUInt8(qRed(item.colour)), OdUInt8(qGreen(item.colour)),
                                               OdUInt8(qBlue(item.colour)));
    if (aci != colour) {
      s.word(0xFF00u | unsigned(aci & 0xFF));
      colour = aci;
    }
    for (QPolygonF const& polygon : item.polygons)
      for (int i = 1; i < polygon.size(); ++i) {
        s.word(x(polygon[i - 1].x()));
        s.word(y(polygon[i - 1].y()));
        s.word(x(polygon[i].x()));
        s.word(y(polygon[i].y()));
      }
  }
  s.word(0xFC00);          // end of file
  return out.write(s.bytes()) == s.bytes().size();
}

} // namespace JxVectorFiles
