// A sheet in the drawing window, on the screen (a virtual X server through
// run_on_xvfb.sh, or offscreen): a drawing ezdxf writes whose sheet S1 has
// a viewport at 1:2 and one clipped by a circle, over a model of a red
// square and a picture at brightness 70 cut to its left half. The model
// shows at each viewport's scale, cut to the circle, the picture lighter
// than its file and only its left half; the picture of the screen is saved
// beside the tests.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxView.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class SheetOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  QPoint onScreen(CJxDocumentImpl* d, double x, double y) const
  {
    const QPoint local = d->GetActiveJxView()->WorldToPixel(OdGePoint3d(x, y, 0)).toPoint();
    return onRealScreen() ? d->GetOverallWindow()->mapToGlobal(local) : local;
  }
};

TEST_F(SheetOnScreen, ViewportsShowTheModelAtTheirScalesAndThePictureAtItsBrightnessAndClip)
{
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(QColor(100, 100, 100));
  ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("pic.png"))));
  const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sys, ezdxf\n"
                          "doc = ezdxf.new('R2010', units=4)\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_solid([(0, 0), (100, 0), (0, 100), (100, 100)], dxfattribs={'color': 1})\n"
                          "pic = doc.add_image_def('pic.png', size_in_pixel=(200, 100))\n"
                          "image = msp.add_image(pic, insert=(0, 105), size_in_units=(80, 40))\n"
                          "image.dxf.brightness = 70\n"
                          "image.set_boundary_path([(-0.5, -0.5), (99.5, 99.5)])\n"
                          "doc.layouts.rename('Layout1', 'S1')\n"
                          "s1 = doc.layouts.get('S1')\n"
                          "s1.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                          "s1.add_viewport(center=(80, 105), size=(100, 100), view_center_point=(50, 50),\n"
                          "                view_height=200)\n"
                          "circle = s1.add_circle((220, 105), 40)\n"
                          "vp = s1.add_viewport(center=(220, 105), size=(100, 100), view_center_point=(50, 50),\n"
                          "                     view_height=100)\n"
                          "vp.dxf.clipping_boundary_handle = circle.dxf.handle\n"
                          "vp.dxf.flags = vp.dxf.flags | 65536\n"
                          "doc.layouts.set_active_layout('S1')\n"
                          "doc.header['$TILEMODE'] = 0\n"
                          "doc.saveas(sys.argv[1])\n"),
           path});
  ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_NE(d->GetJxDatabase()->getActiveLayoutBTRId(), d->GetJxDatabase()->getModelSpaceId()) << "S1 is shown";
  CJxView* v = d->GetActiveJxView();
  v->setView(OdGePoint3d(150, 105, 1), OdGePoint3d(150, 105, 0), OdGeVector3d(0, 1, 0),
             220.0 * v->GetWidth() / v->GetHeight(), 220);
  QTest::qWait(100);
  QApplication::processEvents();
  QTest::qWait(200);
  const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                      : d->GetOverallWindow()->grab().toImage();
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("sheet-viewports.png"));
  if (image.save(png))
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  std::fflush(stdout);

  auto colourAt = [&](double x, double y) {
    const QPoint at = onScreen(d, x, y);
    return image.valid(at) ? image.pixel(at) & 0xFFFFFFu : 0x1000000u;
  };
  struct Probe {
    const char* what;
    double x, y;
    bool red;
  };
  const Probe probes[] = {
    // The model's (50, 50) at the viewport's centre (80, 105).
    {"the model's (50, 50) at 1:2", 80, 105, true},
    {"the model's (96, 50) at 1:2", 103, 105, true},
    {"the model's (-10, 50) at 1:2", 50, 105, false},
    {"the model's (110, 50) at 1:2", 110, 105, false},
    {"the model's (50, 4) at 1:2", 80, 82, true},
    {"the model's (50, -10) at 1:2", 80, 75, false},
    {"the middle of the circle", 220, 105, true},
    {"inside the circle near its edge", 255, 105, true},
    {"the clipped viewport's corner outside the circle", 176, 61, false},
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(colourAt(probe.x, probe.y) == 0xFF0000u, probe.red) << probe.what;
  // The picture: grey 100 in its file, lighter at brightness 70, on the
  // sheet from 55 to 95 across (the model's 0 to 80 at 1:2), its right half
  // cut away.
  const QRgb lit = colourAt(60, 140);
  EXPECT_GT(qRed(lit), 150) << std::hex << lit;
  EXPECT_EQ(qRed(lit), qBlue(lit));
  EXPECT_NE(colourAt(90, 140), lit) << "the right half is clipped";
}

} // namespace
