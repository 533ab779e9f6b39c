#pragma once
// What one entity looks like, made once from its data and drawn at any
// zoom: polylines, filled polygons, elliptical arcs (kept whole and
// flattened for the zoom they are drawn at), texts, points and infinite
// lines, each with its colour and line weight, all in the plane of the
// view (drawing x and y), and the box around them.
#include "CJxSpatialIndex.h"
#include <QImage>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <vector>

struct CJxGraphicsPrimitive {
  enum Kind : std::uint8_t {
    kPolyline,   // points[first .. first+count), closed or open
    kPolygon,    // the same, filled
    kConic,      // centre c, vectors a and b: c + a cos t + b sin t, t from t0 to t1
    kText,       // the text texts[text]
    kPoint,      // a point symbol at points[first]
    kRay,        // from points[first] along the direction points[first+1]
    kXline,      // through points[first] along points[first+1], both ways
    kImage       // the picture images[first]
  };
  Kind kind = kPolyline;
  bool closed = false;
  // Line weight in hundredths of a millimetre; 0 draws the thinnest line.
  std::int16_t weight = 0;
  // 0xAARRGGBB with alpha 255, or 0 for the foreground colour.
  std::uint32_t color = 0;
  std::uint32_t first = 0, count = 0;
  double t0 = 0, t1 = 0;
  std::int32_t text = -1;
};

// A line of text: the glyphs of a font, placed by a map from the text's
// own plane (origin at the start of the base line, x along the text, one
// unit one drawing unit, the capitals one height high) to the drawing.
struct CJxGraphicsText {
  QString text;
  int font = 0;          // index of the font in the text fonts
  double height = 0;     // capital height
  double advance = 0;    // length along the base line at that height
  double descent = 0, ascent = 0;   // below the base line and above it
  QTransform toDrawing;
};

// A raster picture: its pixels (brightness and contrast applied), placed by
// a map from the picture's pixel coordinates (x right, y down, one unit one
// pixel) to the drawing, cut to a closed outline in drawing coordinates
// (none: the whole picture), and drawn with an opacity (its fade).
struct CJxGraphicsImage {
  QImage picture;
  QTransform toDrawing;
  std::vector<QPointF> clip;
  double opacity = 1;
};

class CJxEntityGraphics {
public:
  std::vector<CJxGraphicsPrimitive> primitives;
  std::vector<QPointF> points;
  std::vector<CJxGraphicsText> texts;
  std::vector<CJxGraphicsImage> images;
  // The box around the finite primitives.
  CJxSpatialIndex::Box box;
  // Holds rays or infinite lines, which no box bounds.
  bool unbounded = false;
  // The widest line weight, for the margin of what it covers on screen.
  std::int16_t widestWeight = 0;
  // Holds point symbols, whose size is set on screen.
  bool hasPoints = false;

  bool IsEmpty() const { return primitives.empty(); }
  void Clear()
  {
    primitives.clear();
    points.clear();
    texts.clear();
    images.clear();
    box = CJxSpatialIndex::Box();
    unbounded = false;
    widestWeight = 0;
    hasPoints = false;
  }
};
