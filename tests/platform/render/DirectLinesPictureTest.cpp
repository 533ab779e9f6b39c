// A drawing of lines, circles, arcs and polylines with bulges, in many
// colours, drawn by the display device at its extents, zoomed in and zoomed
// far in: the picture with the lines set straight into the image's pixels
// (an RGB32 image) is the very picture QPainter draws alone (the same view
// captured into an ARGB32 image, which the painter draws by itself).
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbText.h>
#include <gtest/gtest.h>

#include <random>

using namespace RenderTest;

namespace {

OdDbDatabasePtr manyShapes()
{
  OdDbDatabasePtr db = NewDrawing();
  std::mt19937 random(31);
  std::uniform_real_distribution<double> at(0, 100), unit(0, 1);
  auto colored = [&](OdDbEntity* e, int i) {
    e->setDatabaseDefaults(db.get());
    e->setColorIndex(OdInt16(1 + i % 9));
    Append(db.get(), e);
  };
  for (int i = 0; i < 3000; ++i) {
    OdDbLinePtr l = OdDbLine::createObject();
    const OdGePoint3d a(at(random), at(random), 0);
    l->setStartPoint(a);
    l->setEndPoint(unit(random) < 0.5 ? a + OdGeVector3d(unit(random) * 8 - 4, unit(random) * 8 - 4, 0)
                                      : OdGePoint3d(at(random), at(random), 0));
    colored(l.get(), i);
  }
  for (int i = 0; i < 300; ++i) {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(at(random), at(random), 0));
    c->setRadius(0.05 + unit(random) * 10);
    colored(c.get(), i);
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(at(random), at(random), 0));
    a->setRadius(0.1 + unit(random) * 20);
    a->setStartAngle(unit(random) * 6.28);
    a->setEndAngle(unit(random) * 6.28);
    colored(a.get(), i + 1);
  }
  for (int i = 0; i < 200; ++i) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    OdGePoint2d q(at(random), at(random));
    for (unsigned v = 0; v < 12; ++v) {
      p->addVertexAt(v, q, unit(random) < 0.3 ? unit(random) * 2 - 1 : 0);
      q = OdGePoint2d(q.x + unit(random) * 6 - 3, q.y + unit(random) * 6 - 3);
    }
    p->setClosed(i % 2 == 0);
    colored(p.get(), i + 2);
  }
  return db;
}

TEST(DirectLines, ThePictureIsThePaintersOwnAtEveryZoom)
{
  OdDbDatabasePtr db = manyShapes();
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(640, 480));
  device.SetDatabase(db.get());
  struct View {
    const char* name;
    double x, y, height;
  };
  const View views[] = {{"the extents", 50, 50, 110}, {"a tenth", 43.3, 57.1, 11}, {"a thousandth", 61.7, 38.2, 0.11}};
  for (const View& v : views) {
    device.View().SetCenterAndHeight(OdGePoint2d(v.x, v.y), v.height);
    QImage direct(640, 480, QImage::Format_RGB32), painted(640, 480, QImage::Format_ARGB32);
    ASSERT_TRUE(device.Capture(direct));
    ASSERT_TRUE(device.Capture(painted));
    ASSERT_GT(PaintedPixels(direct), 300) << v.name;
    int differing = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        differing += (direct.pixel(x, y) & 0xFFFFFF) != (painted.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << v.name << ": pixels that differ from the painter's";
  }
}

// A picture larger than a few huge pages, captured again and again into
// the same image (its pages advised, then made huge, then kept), stays the
// painter's own every time.
TEST(DirectLines, ALargePictureDrawnAgainIsThePaintersOwn)
{
  OdDbDatabasePtr db = manyShapes();
  CJxDisplayDeviceImpl device;
  const int w = 2400, h = 1600;
  device.SetSize(QSize(w, h));
  device.SetDatabase(db.get());
  device.View().SetCenterAndHeight(OdGePoint2d(43.3, 57.1), 40);
  QImage painted(w, h, QImage::Format_ARGB32);
  ASSERT_TRUE(device.Capture(painted));
  ASSERT_GT(PaintedPixels(painted), 3000);
  QImage direct(w, h, QImage::Format_RGB32);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(device.Capture(direct));
    int differing = 0;
    for (int y = 0; y < h; ++y) {
      const QRgb* a = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
      const QRgb* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
      for (int x = 0; x < w; ++x)
        differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
    }
    EXPECT_EQ(differing, 0) << "round " << round << ": pixels that differ from the painter's";
  }
}

// Texts among the lines and over each other, drawn again at the same view:
// the first time the painter draws the texts, from the second time on they
// are blended from their glyphs' kept coverage, and the picture stays the
// same. (Their fonts stay below the size whose glyphs are the painter's:
// QPainter's own pixels of large glyphs change by a shade once it has
// drawn any other text, so that a first picture of them is not the
// picture of them drawn again.)
TEST(DirectLines, TextsDrawnAgainKeepThePaintersPicture)
{
  OdDbDatabasePtr db = manyShapes();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(-5, 105), unit(0, 1);
  for (int i = 0; i < 400; ++i) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setDatabaseDefaults(db.get());
    t->setPosition(OdGePoint3d(at(random), at(random), 0));
    t->setHeight(0.5 + unit(random) * 0.9);
    t->setTextString(OdString::kFormat(L"Room %d AV", i));
    t->setColorIndex(OdInt16(1 + i % 9));
    Append(db.get(), t.get());
  }
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(640, 480));
  device.SetDatabase(db.get());
  const struct {
    const char* name;
    double x, y, height;
  } views[] = {{"the extents", 50, 50, 110}, {"a fifth", 43.3, 57.1, 22}, {"a tenth", 61.7, 38.2, 11}};
  for (const auto& v : views) {
    device.View().SetCenterAndHeight(OdGePoint2d(v.x, v.y), v.height);
    QImage painted(640, 480, QImage::Format_RGB32);
    ASSERT_TRUE(device.Capture(painted));
    ASSERT_GT(PaintedPixels(painted), 300) << v.name;
    for (int round = 1; round < 4; ++round) {
      QImage direct(640, 480, QImage::Format_RGB32);
      ASSERT_TRUE(device.Capture(direct));
      int differing = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          differing += (direct.pixel(x, y) & 0xFFFFFF) != (painted.pixel(x, y) & 0xFFFFFF);
      EXPECT_EQ(differing, 0) << v.name << " (round " << round << "): pixels that differ from the painter's";
    }
  }
}

} // namespace
