// A drawing written by another program (python3-ezdxf) read by the kit and
// drawn: entities in planes turned over lie where that program put them,
// its solid hatch is filled where it lies. Hatches and regions of the kit
// drawn: pattern lines only between a boundary and its island, a region's
// loop, and the draw-order table deciding which fill lies on top.
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHatch.h>
#include <OdDbLine.h>
#include <OdDbArc.h>
#include <OdDbRegion.h>
#include <OdDbSortentsTable.h>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RenderTest;

namespace {

TEST(RealDrawing, TurnedPlanesLieWhereTheWriterPutThemAndTheHatchIsFilledWhereItLies)
{
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("made.dxf"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(TS_SOURCE_DIR "/tests/platform/render/make_drawing.py"), file});
  ASSERT_TRUE(python.waitForFinished(60000)) << "python3 did not finish";
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  OdDbDatabasePtr db = Services().readFile(OdString(file.toStdWString().c_str()));
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(400, 400));
  device.SetDatabase(db.get());
  // From (-5, 0) to (10, 15), 26.67 pixels a unit.
  device.View().SetCenterAndHeight(OdGePoint2d(2.5, 7.5), 15);
  QImage image(400, 400, QImage::Format_RGB32);
  ASSERT_TRUE(device.Capture(image));
  auto at = [&](double x, double y) { return device.View().WorldToPixel(OdGePoint3d(x, y, 0)); };
  // The circle about (-2, 5).
  EXPECT_TRUE(ColorNear(image, at(-1, 5), kAnyColor, 1));
  EXPECT_TRUE(ColorNear(image, at(-3, 5), kAnyColor, 1));
  EXPECT_FALSE(ColorNear(image, at(3, 5), kAnyColor, 3));
  // The arc from (-3, 1) over the upper left to (-2, 2).
  EXPECT_TRUE(ColorNear(image, at(-2 - 0.7071, 1 + 0.7071), kAnyColor, 1));
  EXPECT_FALSE(ColorNear(image, at(-2 + 0.7071, 1 - 0.7071), kAnyColor, 3));
  // The polyline from (-1, 8) to (-4, 8).
  EXPECT_TRUE(ColorNear(image, at(-2.5, 8), kAnyColor, 1));
  EXPECT_FALSE(ColorNear(image, at(2.5, 8), kAnyColor, 3));
  // The red fill of the hatch from (6, 1) to (9, 4), and no red outside.
  EXPECT_TRUE(ColorNear(image, at(7.5, 2.5), 0xFF0000, 0));
  EXPECT_TRUE(ColorNear(image, at(6.2, 3.8), 0xFF0000, 0));
  EXPECT_FALSE(ColorNear(image, at(5.5, 2.5), 0xFF0000, 3));
  EXPECT_FALSE(ColorNear(image, at(7.5, 4.5), 0xFF0000, 3));
  // The note in green below (5, 9).
  EXPECT_TRUE(ColorNear(image, at(5.3, 8.75), 0x00FF00, 6));
}

OdDbHatchPtr square(double x0, double y0, double size, bool solid, double island = 0)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  if (solid)
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
  else {
    // Lines at 45 degrees a unit apart.
    OdHatchPattern lines(1);
    lines[0].m_dLineAngle = 0.785398163397448;
    lines[0].m_patternOffset = OdGeVector2d(-0.7071067811865476, 0.7071067811865476);
    h->setPattern(OdDbHatch::kUserDefined, OdString(L"_USER"), 0, 1, lines);
  }
  auto loop = [&](double x, double y, double s) {
    OdGePoint2dArray v{OdGePoint2d(x, y), OdGePoint2d(x + s, y), OdGePoint2d(x + s, y + s), OdGePoint2d(x, y + s)};
    h->appendLoop(1, v, OdGeDoubleArray());
  };
  loop(x0, y0, size);
  if (island > 0)
    loop(x0 + (size - island) / 2, y0 + (size - island) / 2, island);
  return h;
}

// A pattern of 45 degree lines over a square of 8 with an island of 4 in
// its middle: lines in the ring, none in the island, none outside. A region
// of a square with a half-disc side shows its loop. Two overlapping fills:
// the one brought to the top of the draw order shows where they overlap.
TEST(RealDrawing, HatchesRegionsAndDrawOrderOfTheKit)
{
  OdDbDatabasePtr db = NewDrawing();
  auto put = [&](OdDbEntity* e, int color) {
    e->setDatabaseDefaults(db.get());
    e->setColorIndex(OdInt16(color));
    return Append(db.get(), e);
  };
  put(square(0, 0, 8, false, 4).get(), 3);
  std::vector<OdDbRegionPtr> regions;
  auto line = [](double x0, double y0, double x1, double y1) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x0, y0, 0));
    l->setEndPoint(OdGePoint3d(x1, y1, 0));
    return OdDbEntityPtr(l);
  };
  OdDbArcPtr side = OdDbArc::createObject();
  side->setCenter(OdGePoint3d(14, 2, 0));
  side->setRadius(2);
  side->setStartAngle(-1.5707963267948966);
  side->setEndAngle(1.5707963267948966);
  ASSERT_EQ(OdDbRegion::createFromCurves({line(10, 0, 14, 0), OdDbEntityPtr(side), line(14, 4, 10, 4), line(10, 4, 10, 0)},
                                         regions),
            eOk);
  ASSERT_EQ(regions.size(), 1u);
  put(regions[0].get(), 5);
  const OdDbObjectId red = put(square(0, 10, 4, true).get(), 1);
  put(square(2, 12, 4, true).get(), 4);
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbSortentsTablePtr order = model->getSortentsTable(OdDb::kForWrite, true);
    ASSERT_EQ(order->moveToTop(OdDbObjectIdArray{red}), eOk);
  }

  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(400, 400));
  device.SetDatabase(db.get());
  // From (-1, -1) to (19, 19), 20 pixels a unit.
  device.View().SetCenterAndHeight(OdGePoint2d(9, 9), 20);
  QImage image(400, 400, QImage::Format_RGB32);
  ASSERT_TRUE(device.Capture(image));
  auto at = [&](double x, double y) { return device.View().WorldToPixel(OdGePoint3d(x, y, 0)); };
  const QRgb green = 0x00FF00;
  // Along the ring's bottom strip some line crosses every unit; the
  // island and what lies around the square stay clear.
  int ring = 0;
  for (double x = 0.5; x < 8; x += 1)
    ring += ColorNear(image, at(x, 1), green, 10) ? 1 : 0;
  EXPECT_EQ(ring, 8);
  EXPECT_FALSE(ColorNear(image, at(4, 4), green, 30)) << "the island is left out";
  EXPECT_FALSE(ColorNear(image, at(-0.6, 4), green, 4));
  EXPECT_FALSE(ColorNear(image, at(4, 8.6), green, 4));
  // The region: its straight sides and the top of its round one.
  const QRgb blue = 0x0000FF;
  EXPECT_TRUE(ColorNear(image, at(12, 0), blue, 1));
  EXPECT_TRUE(ColorNear(image, at(10, 2), blue, 1));
  EXPECT_TRUE(ColorNear(image, at(16, 2), blue, 1));
  EXPECT_FALSE(ColorNear(image, at(12, 2), blue, 4)) << "a region shows its loop";
  // Red, moved to the top, covers the cyan square where they overlap.
  EXPECT_TRUE(ColorNear(image, at(3, 13), 0xFF0000, 0));
  EXPECT_TRUE(ColorNear(image, at(5, 15), 0x00FFFF, 0));
  // Sent to the bottom while shown, red goes under again.
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbSortentsTablePtr order = model->getSortentsTable(OdDb::kForWrite, false);
    ASSERT_EQ(order->moveToBottom(OdDbObjectIdArray{red}), eOk);
  }
  ASSERT_TRUE(device.Capture(image));
  EXPECT_TRUE(ColorNear(image, at(3, 13), 0x00FFFF, 0));
  EXPECT_TRUE(ColorNear(image, at(1, 11), 0xFF0000, 0));
}

} // namespace
