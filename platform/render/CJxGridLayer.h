#pragma once
// The grid of a view as a layer under the drawing: its lines laid out in
// the window's pixels from the drawing's grid settings (thinned out where
// too dense when the grid is adaptive, none where it is not), drawn once
// into an image of their own while they stay the same, and laid under a
// picture of the drawing by giving the grid's colour to the pixels that
// show the background. What it costs depends on the window's pixels, never
// on the drawing's entities.
#include "CJxSnapGrid.h"
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <vector>

class CJxGridLayer {
public:
  // The lines of one family in pixels: the pixels q with
  // normal . q + offset = k for every whole multiple k of step; every
  // major-th of them is a major line.
  struct PixelFamily {
    QPointF normal;
    double offset = 0, step = 1;
    int major = 5;
    bool operator==(const PixelFamily& o) const
    {
      return normal == o.normal && offset == o.offset && step == o.step && major == o.major;
    }
  };
  struct Lines {
    QSize size;
    std::vector<PixelFamily> families;
    QRectF clip;           // the window, within the limits when the grid keeps to them
    QPainterPath outline;  // the viewport worked in, when the grid is drawn through one
    QRgb minor = 0, major = 0, background = 0;
    bool IsEmpty() const { return families.empty() || clip.isEmpty(); }
    bool operator==(const Lines& o) const
    {
      return size == o.size && families == o.families && clip == o.clip && outline == o.outline &&
             minor == o.minor && major == o.major && background == o.background;
    }
  };

  // Lays out the grid of the settings in a window of the size: the plane
  // of the grid's points meets the window at origin (its point 0,0) and
  // its x and y axes run to xEnd (1,0) and yEnd (0,1). With limits the
  // grid stays inside that rectangle of pixels; with an outline, inside it.
  // Empty when the grid is off or too dense to show.
  static Lines Layout(const CJxSnapGrid& grid, const QPointF& origin, const QPointF& xEnd, const QPointF& yEnd,
                      const QRectF* limits, const QPainterPath* outline, const QSize& size, QRgb background);
  // The colours of the grid's lines against a background.
  static QRgb MinorColor(QRgb background);
  static QRgb MajorColor(QRgb background);

  // Draws the lines into the layer when they changed; true when they did
  // (every picture laid over it must be composed anew).
  bool Prepare(const Lines& lines);
  const Lines& Current() const { return m_lines; }
  // Into the rectangle of target: the picture's pixels, and the grid's
  // where the picture shows the background. Target and picture are RGB32
  // images of the layer's size (target may be the picture itself).
  void Compose(const QImage& picture, QImage& target, const QRect& rect) const;
  // Lets the layer's image go.
  void Release();

private:
  Lines m_lines;
  QImage m_layer;
  bool m_drawn = false;
};
