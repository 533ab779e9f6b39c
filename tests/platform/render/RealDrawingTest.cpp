// A drawing written by another program (python3-ezdxf) read by the kit and
// drawn: entities in planes turned over lie where that program put them,
// the hatch the kit does not model is not drawn.
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RenderTest;

namespace {

TEST(RealDrawing, TurnedPlanesLieWhereTheWriterPutThemAndTheHatchIsNotDrawn)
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
  // No red anywhere: the hatch is left out.
  bool red = false;
  for (int y = 0; y < image.height() && !red; ++y)
    for (int x = 0; x < image.width() && !red; ++x)
      red = (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
  EXPECT_FALSE(red);
  // The note in green below (5, 9).
  EXPECT_TRUE(ColorNear(image, at(5.3, 8.75), 0x00FF00, 6));
}

} // namespace
