// What the host interface draws on the screen and hears from it, in the
// drawing window driven as a user drives it (on a virtual X server with
// xdotool; offscreen with Qt's own events): a red vector of grdraw shows
// over the drawing and a redraw takes it away; a right click while a mouse
// hook wants the right button calls the hook with button 2 and the point
// under the cursor.
#include "ShellFixture.h"
#include "CKRTWrapper.h"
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

QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

std::vector<int> g_buttons;
OdGePoint3d g_point;
int mouseHook(int button, const double* point, const double*)
{
  g_buttons.push_back(button);
  g_point = OdGePoint3d(point[0], point[1], point[2]);
  return 5100;
}

class HostGraphicsOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = new CJxMainWindowImpl(nullptr, Qt::WindowFlags());
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // A drawing of one line (0,0)-(10,0) written by ezdxf, shown with (10,2.5)
  // in the middle and 30 units high.
  CJxDocumentImpl* openLine()
  {
    const QString path = dir.filePath(QStringLiteral("line.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                              "doc.saveas(sys.argv[1])\n"),
                               {path});
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(10, 2.5, 1), OdGePoint3d(10, 2.5, 0), OdGeVector3d(0, 1, 0),
               30.0 * v->GetWidth() / v->GetHeight(), 30);
    QTest::qWait(100);
    return d;
  }
  QWidget* view(CJxDocumentImpl* d) const { return d->GetOverallWindow(); }
  QPoint pixelOf(CJxDocumentImpl* d, const OdGePoint3d& p) const
  {
    return d->GetActiveJxView()->WorldToPixel(p).toPoint();
  }
  QPoint onScreen(CJxDocumentImpl* d, const OdGePoint3d& p) const
  {
    return onRealScreen() ? view(d)->mapToGlobal(pixelOf(d, p)) : pixelOf(d, p);
  }
  QImage screen(CJxDocumentImpl* d, const char* name)
  {
    QApplication::processEvents();
    QTest::qWait(200);
    const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                        : view(d)->grab().toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    if (image.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return image;
  }
  // A right click at the drawing point: the X server's pointer, else Qt's.
  void rightClick(CJxDocumentImpl* d, const OdGePoint3d& p)
  {
    const QPoint local = pixelOf(d, p);
    if (onRealScreen()) {
      const QPoint global = view(d)->mapToGlobal(local);
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                               QString::number(global.y())}),
                0);
      QTest::qWait(150);
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")}), 0);
    } else {
      QTest::mouseMove(view(d), local);
      QTest::mouseClick(view(d), Qt::RightButton, Qt::NoModifier, local);
    }
  }
  static bool waitFor(const std::function<bool()>& ready, int ms = 5000)
  {
    for (int i = 0; i < ms / 10 && !ready(); ++i)
      QTest::qWait(10);
    return ready();
  }
};

// Pure red pixels on the segment between two screen points, sampled at
// each of its pixels (one pixel either side).
int redPixelsAlong(const QImage& image, const QPoint& from, const QPoint& to)
{
  int n = 0;
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 0; i <= steps; ++i) {
    const int x = from.x() + (to.x() - from.x()) * i / std::max(1, steps);
    const int y = from.y() + (to.y() - from.y()) * i / std::max(1, steps);
    bool red = false;
    for (int dy = -1; dy <= 1 && !red; ++dy)
      red = image.valid(x, y + dy) && (image.pixel(x, y + dy) & 0xFFFFFF) == 0xFF0000;
    n += red;
  }
  return n;
}

} // namespace

TEST_F(HostGraphicsOnScreen, AGrdrawVectorShowsRedUntilTheRedraw)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  const OdGePoint3d a(2, 5, 0), b(18, 5, 0);
  const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  const int length = std::abs(onScreen(d, b).x() - onScreen(d, a).x());
  ASSERT_GT(length, 100);
  EXPECT_EQ(redPixelsAlong(screen(d, "grdraw-before.png"), onScreen(d, a), onScreen(d, b)), 0);

  ASSERT_EQ(api->krt_grdraw(from, to, 1, 0), 5100);
  EXPECT_GT(redPixelsAlong(screen(d, "grdraw-drawn.png"), onScreen(d, a), onScreen(d, b)), length * 9 / 10);

  ASSERT_EQ(api->krt_redraw(nullptr, 0), 5100);
  EXPECT_EQ(redPixelsAlong(screen(d, "grdraw-redrawn.png"), onScreen(d, a), onScreen(d, b)), 0);
}

TEST_F(HostGraphicsOnScreen, ARightClickReachesTheMouseHookWithButtonTwo)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  g_buttons.clear();
  ASSERT_EQ(api->krt_setmousehook(mouseHook, 2), 5100);
  rightClick(d, OdGePoint3d(12, 4, 0));
  ASSERT_TRUE(waitFor([] { return !g_buttons.empty(); })) << "the hook was not called";
  EXPECT_EQ(g_buttons, std::vector<int>{2});
  // The point under the cursor, within a pixel or two.
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  EXPECT_NEAR(g_point.x, 12, 2 * pixel);
  EXPECT_NEAR(g_point.y, 4, 2 * pixel);
  EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));
  // A mask without the right button leaves the click to the view.
  api->krt_setmousehook(mouseHook, 1);
  rightClick(d, OdGePoint3d(12, 4, 0));
  QTest::qWait(300);
  EXPECT_EQ(g_buttons.size(), 1u);
  api->krt_delmousehook();
}
