// What the vector recorder keeps of a painting: outlines and fills in its
// pixels with their colours, the painter's transform applied, cut to the
// painter's clip, a clip given up with the state it was set in.
#include <JxVectorRecorder.h>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

// The outlines recorded, in order.
QList<QPolygonF> outlines(JxVectorRecorder const& r)
{
  QList<QPolygonF> out;
  for (JxVectorRecorder::Item const& item : r.items())
    if (!item.filled)
      out += item.polygons;
  return out;
}

TEST(VectorRecorder, OutlinesAndFillsInPixelsWithTheirColours)
{
  JxVectorRecorder r(QSize(200, 100), 96, 96);
  QPainter p(&r);
  p.fillRect(QRectF(0, 0, 200, 100), Qt::white);
  p.translate(10, 20);
  p.scale(2, 2);
  p.setPen(QPen(QColor(255, 0, 0), 0));
  p.drawLine(QPointF(0, 0), QPointF(50, 0));
  p.end();
  ASSERT_EQ(r.items().size(), 2);
  EXPECT_TRUE(r.items()[0].filled);
  EXPECT_EQ(r.items()[0].colour, qRgb(255, 255, 255));
  EXPECT_FALSE(r.items()[1].filled);
  EXPECT_EQ(r.items()[1].colour, qRgb(255, 0, 0));
  ASSERT_EQ(outlines(r).size(), 1);
  EXPECT_EQ(outlines(r)[0], (QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(110, 20)})));
}

// A line across a clip rectangle keeps its middle; one across two
// viewports (two clips in turn) a piece in each; after the clip is
// restored away, the whole line.
TEST(VectorRecorder, OutlinesAreCutToTheClip)
{
  JxVectorRecorder r(QSize(300, 100), 96, 96);
  QPainter p(&r);
  p.setPen(QPen(Qt::black, 0));
  for (QRectF const& view : {QRectF(50, 0, 50, 100), QRectF(200, 0, 50, 100)}) {
    p.save();
    p.setClipRect(view, Qt::IntersectClip);
    p.drawLine(QPointF(0, 50), QPointF(300, 50));
    p.restore();
  }
  p.drawLine(QPointF(0, 10), QPointF(300, 10));
  p.end();
  const QList<QPolygonF> lines = outlines(r);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], (QPolygonF(QVector<QPointF>{QPointF(50, 50), QPointF(100, 50)})));
  EXPECT_EQ(lines[1], (QPolygonF(QVector<QPointF>{QPointF(200, 50), QPointF(250, 50)})));
  EXPECT_EQ(lines[2], (QPolygonF(QVector<QPointF>{QPointF(0, 10), QPointF(300, 10)})));
}

} // namespace
