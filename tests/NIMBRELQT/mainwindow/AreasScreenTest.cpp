// Hatches and regions in the drawing window: a drawing that python3-ezdxf
// writes (a red solid hatch, a green ANSI31 hatch, and a blue region whose
// modeller text is the kit's) opened in the main window, on a virtual X
// server or offscreen: the fill, the pattern's lines and the region's loop
// are on the screen where the view puts them, and nothing of them beside.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxView.h>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class AreasOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  QImage picture(QPoint& origin)
  {
    QApplication::processEvents();
    QTest::qWait(300);
    if (onRealScreen()) {
      origin = QPoint(0, 0);
      return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    origin = window->mapToGlobal(QPoint(0, 0));
    return window->grab().toImage();
  }
  static QPoint at(CJxDocumentImpl* d, double x, double y, const QPoint& origin)
  {
    return d->GetOverallWindow()->mapToGlobal(d->GetActiveJxView()->WorldToPixel(OdGePoint3d(x, y, 0)).toPoint()) -
           origin;
  }
};

// The pixels within the radius of the point that show the colour: its
// own channels at least half as bright as it, the others dark (lines at
// an angle are smoothed into the background).
int near(const QImage& image, const QPoint& at, QRgb color, int radius)
{
  auto shows = [color](QRgb p) {
    const int want[3] = {qRed(color), qGreen(color), qBlue(color)};
    const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
    for (int i = 0; i < 3; ++i)
      if (want[i] ? got[i] < want[i] / 2 : got[i] > 64)
        return false;
    return true;
  };
  int hits = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.valid(x, y) && shows(image.pixel(x, y)))
        ++hits;
  return hits;
}

TEST_F(AreasOnScreen, HatchesAndARegionAreDrawnWhereTheyLie)
{
  const QString file = dir.filePath(QStringLiteral("areas.dxf"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral(
                  "import sys, ezdxf\n"
                  "doc = ezdxf.new('R2010')\n"
                  "msp = doc.modelspace()\n"
                  "solid = msp.add_hatch(color=1)\n"
                  "solid.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)])\n"
                  "lines = msp.add_hatch(color=3)\n"
                  "lines.set_pattern_fill('ANSI31', color=3, scale=1)\n"
                  "lines.paths.add_polyline_path([(40, 0), (50, 0), (50, 10), (40, 10)])\n"
                  "r = msp.add_region(dxfattribs={'color': 5})\n"
                  "r.sat = ['700 0 1 0', '@9 Tessarine @14 drawing kit 1 @24 Thu Jan 01 00:00:00 1970',\n"
                  "         '1 9.9999999999999995e-07 1e-10', 'tessarine-loops 1 0 0 1', 'loop 4',\n"
                  "         'line 20 0 0 30 0 0', 'line 30 0 0 30 10 0', 'line 30 10 0 20 10 0',\n"
                  "         'line 20 10 0 20 0 0', 'End-of-ACIS-data']\n"
                  "doc.set_modelspace_vport(height=30, center=(25, 5))\n"
                  "doc.saveas(sys.argv[1])\n"),
                file});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(file), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  QPoint origin;
  const QImage image = picture(origin);
  const QRgb red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  // The solid fill, inside and nowhere around.
  EXPECT_GT(near(image, at(d, 5, 5, origin), red, 3), 40);
  EXPECT_GT(near(image, at(d, 1, 9, origin), red, 2), 20);
  EXPECT_EQ(near(image, at(d, 5, 12, origin), red, 3), 0);
  EXPECT_EQ(near(image, at(d, 15, 5, origin), red, 5), 0);
  // The region's sides, and its inside left clear.
  EXPECT_GT(near(image, at(d, 25, 0, origin), blue, 2), 0);
  EXPECT_GT(near(image, at(d, 30, 5, origin), blue, 2), 0);
  EXPECT_GT(near(image, at(d, 20, 5, origin), blue, 2), 0);
  EXPECT_EQ(near(image, at(d, 25, 5, origin), blue, 5), 0);
  // ANSI31's lines (45 degrees, 3.175 apart) inside the square, none out.
  const QPoint c = at(d, 45, 5, origin);
  const int spacing = std::abs(at(d, 48.175, 5, origin).x() - c.x());
  EXPECT_GT(near(image, c, green, spacing), 4);
  EXPECT_EQ(near(image, at(d, 45, 12, origin), green, 4), 0);
  EXPECT_EQ(near(image, at(d, 53, 5, origin), green, 4), 0);
}

// A linear gradient from red to blue along x over a square: red at its
// left side, blue at its right, a blend of both between, nothing outside.
TEST_F(AreasOnScreen, GradientHatchIsDrawnWhereItLies)
{
  const QString file = dir.filePath(QStringLiteral("gradient.dxf"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, ezdxf\n"
                               "doc = ezdxf.new('R2010')\n"
                               "msp = doc.modelspace()\n"
                               "h = msp.add_hatch()\n"
                               "h.set_gradient((255, 0, 0), (0, 0, 255), rotation=0, centered=0, name='LINEAR')\n"
                               "h.paths.add_polyline_path([(0, 0), (20, 0), (20, 10), (0, 10)])\n"
                               "doc.set_modelspace_vport(height=30, center=(10, 5))\n"
                               "doc.saveas(sys.argv[1])\n"),
                file});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(file), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  QPoint origin;
  const QImage image = picture(origin);
  const QRgb red = 0xFF0000, blue = 0x0000FF, purple = 0xC000C0;
  EXPECT_GT(near(image, at(d, 0.5, 5, origin), red, 2), 10);
  EXPECT_EQ(near(image, at(d, 0.5, 5, origin), blue, 2), 0);
  EXPECT_GT(near(image, at(d, 19.5, 5, origin), blue, 2), 10);
  EXPECT_EQ(near(image, at(d, 19.5, 5, origin), red, 2), 0);
  EXPECT_GT(near(image, at(d, 10, 5, origin), purple, 2), 10);
  EXPECT_EQ(near(image, at(d, 10, 5, origin), red, 2), 0);
  EXPECT_EQ(near(image, at(d, 10, 12, origin), purple, 3), 0);
  EXPECT_EQ(near(image, at(d, 10, 12, origin), blue, 3), 0);
  EXPECT_EQ(near(image, at(d, 23, 5, origin), blue, 3), 0);
}

} // namespace
