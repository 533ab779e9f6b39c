#pragma once
// A paint device that keeps what is painted on it as vectors in its own
// pixels: each outline as a polyline with its pen's colour and width, each
// filled area as polygons with its brush's colour, both cut to the
// painter's clip. The vector formats written from a layout (EMF, slides)
// take their records from it. Pictures painted on it are left out: those
// formats get the drawing's vectors.
#include <QList>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRgb>
#include <memory>

class JxVectorRecorder : public QPaintDevice {
public:
  struct Item {
    bool filled = false;   // polygons of a filled area, else one outline each
    QRgb colour = 0;       // opaque
    double width = 0;      // outline width in pixels; 0 the thinnest
    Qt::FillRule rule = Qt::OddEvenFill;
    QList<QPolygonF> polygons;
  };

  // A device of the size in pixels at the resolution (dots per inch).
  JxVectorRecorder(QSize const& size, int dpiX, int dpiY);
  ~JxVectorRecorder() override;

  QPaintEngine* paintEngine() const override;
  QList<Item> const& items() const { return m_items; }
  QSize size() const { return m_size; }
  int dpiX() const { return m_dpiX; }
  int dpiY() const { return m_dpiY; }

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  class Engine;
  friend class Engine;
  QSize m_size;
  int m_dpiX, m_dpiY;
  QList<Item> m_items;
  std::unique_ptr<Engine> m_engine;
};
