// What the host interface draws on the screen and hears from it, in the
// drawing window driven as a user drives it (on a virtual X server with
// xdotool; offscreen with Qt's own events): a red vector of grdraw shows
// over the drawing and a redraw takes it away; a right click while a mouse
// hook wants the right button calls the hook with button 2 and the point
// under the cursor when the button comes up (its call showing on the
// command window as a command's input does), and a left one only with
// PICKFIRST 0; draggen draws the set where the scan function moves
// it with the cursor, and ends with -5002 when the function last refused.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CKRTWrapper.h"
#include "CJxMainSelectionSet.h"
#include <CJxView.h>
#include <OdDbHostAppServices.h>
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

// Moves the set by the way from (5,5) to the cursor (the line's middle 5
// below it, clear of the cursor's cross); refuses when asked.
int g_scanCalls = 0;
bool g_refuse = false;
int scan(double* point, double matrix[4][4])
{
  ++g_scanCalls;
  matrix[0][3] = point[0] - 5;
  matrix[1][3] = point[1] - 5;
  return g_refuse ? -5001 : 5100;
}

// Pixels of the colour on the segment between two screen points (one pixel
// either side).
int pixelsAlong(const QImage& image, const QPoint& from, const QPoint& to, QRgb colour)
{
  int n = 0;
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 0; i <= steps; ++i) {
    const int x = from.x() + (to.x() - from.x()) * i / std::max(1, steps);
    const int y = from.y() + (to.y() - from.y()) * i / std::max(1, steps);
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      found = image.valid(x, y + dy) && (image.pixel(x, y + dy) & 0xFFFFFF) == colour;
    n += found;
  }
  return n;
}

class HostGraphicsOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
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
  void moveTo(CJxDocumentImpl* d, const OdGePoint3d& p)
  {
    const QPoint local = pixelOf(d, p);
    if (onRealScreen()) {
      const QPoint global = view(d)->mapToGlobal(local);
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    } else {
      QTest::mouseMove(view(d), local);
    }
    QTest::qWait(150);
  }
  void leftClick(CJxDocumentImpl* d, const OdGePoint3d& p)
  {
    moveTo(d, p);
    if (onRealScreen())
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    else
      QTest::mouseClick(view(d), Qt::LeftButton, Qt::NoModifier, pixelOf(d, p));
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
  EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));
  const QString shown = d->GetOutputContent().toPlainText();
  rightClick(d, OdGePoint3d(12, 4, 0));
  ASSERT_TRUE(waitFor([] { return !g_buttons.empty(); })) << "the hook was not called";
  EXPECT_EQ(g_buttons, std::vector<int>{2});
  // Sent as a click's selection is, not hidden: the hook's call shows on
  // the command window as a command's input does.
  EXPECT_TRUE(waitFor([&] { return d->GetOutputContent().toPlainText() != shown; }))
    << d->GetOutputContent().toPlainText().toStdString();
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

// A hook that wants both buttons hears the right one when it comes up,
// not when it goes down, and the left one only while pick-first selection
// is off (with it on, a press picks).
TEST_F(HostGraphicsOnScreen, TheMouseHookHearsTheRightReleaseAndTheLeftOnlyWithoutPickFirst)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  OdDbHostAppServices* host = odDbHostServicesOf(d->GetJxDatabase());
  ASSERT_NE(host, nullptr);
  host->setPICKFIRST(true);
  g_buttons.clear();
  ASSERT_EQ(api->krt_setmousehook(mouseHook, 3), 5100);
  moveTo(d, OdGePoint3d(12, 4, 0));
  const QPoint local = pixelOf(d, OdGePoint3d(12, 4, 0));
  if (onRealScreen())
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("3")});
  else
    QTest::mousePress(view(d), Qt::RightButton, Qt::NoModifier, local);
  QTest::qWait(300);
  EXPECT_TRUE(g_buttons.empty()) << "the hook heard the right button go down";
  if (onRealScreen())
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("3")});
  else
    QTest::mouseRelease(view(d), Qt::RightButton, Qt::NoModifier, local);
  ASSERT_TRUE(waitFor([] { return !g_buttons.empty(); })) << "the hook did not hear the right button come up";
  EXPECT_EQ(g_buttons, std::vector<int>{2});
  EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));

  // Past the double-click time, so that each left click is a click of its own.
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  // On the line, so that a pick takes it and starts no window.
  leftClick(d, OdGePoint3d(5, 0, 0));
  EXPECT_TRUE(waitFor([d] { return d->GetJxMainSelectionSet()->GetLength() == 1; })) << "the left press did not pick";
  EXPECT_EQ(g_buttons, std::vector<int>{2}) << "with PICKFIRST 1 the left press picks";
  EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));
  host->setPICKFIRST(false);
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  leftClick(d, OdGePoint3d(5, 0, 0));
  EXPECT_TRUE(waitFor([] { return g_buttons.size() == 2; })) << "with PICKFIRST 0 the hook did not hear the left button";
  EXPECT_EQ(g_buttons, (std::vector<int>{2, 1}));
  EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));
  host->setPICKFIRST(true);
  api->krt_delmousehook();
  d->GetJxMainSelectionSet()->Clear();
}

TEST_F(HostGraphicsOnScreen, DraggenDrawsTheSetMovedWithTheCursorAndARefusalCancels)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  krt_name line = {0, 0}, ss = {0, 0};
  ASSERT_EQ(api->krt_entlast(line), 5100);
  ASSERT_EQ(api->krt_ssadd(line, nullptr, ss), 5100);
  g_scanCalls = 0;
  g_refuse = false;
  // The line (0,0)-(10,0) dragged with the cursor at (15,15) lies on
  // (10,10)-(20,10).
  const OdGePoint3d from(10, 10, 0), to(20, 10, 0);
  int before = -1, during = -1, refusedCalls = 0;
  bool asked = false;
  QTimer step;
  QObject::connect(&step, &QTimer::timeout, [&]() {
    if (asked || !promptOf(d).toQString().contains(QLatin1String("Where")))
      return;
    asked = true;
    step.stop();
    before = pixelsAlong(screen(d, "draggen-before.png"), onScreen(d, from), onScreen(d, to), 0xFFFFFF);
    moveTo(d, OdGePoint3d(15, 15, 0));
    during = pixelsAlong(screen(d, "draggen-moved.png"), onScreen(d, from), onScreen(d, to), 0xFFFFFF);
    g_refuse = true;
    refusedCalls = g_scanCalls;
    moveTo(d, OdGePoint3d(16, 15, 0));
    leftClick(d, OdGePoint3d(16, 15, 0));
  });
  step.start(50);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 5000); });
  safety.start(20000);
  double out[3] = {0, 0, 0};
  const int rc = api->krt_draggenW(ss, L"Where: ", 0, scan, out);
  EXPECT_TRUE(safety.isActive()) << "the drag was cancelled by the safety timer";
  safety.stop();
  ASSERT_TRUE(asked) << "the drag never waited for a point";
  const int length = std::abs(onScreen(d, to).x() - onScreen(d, from).x());
  EXPECT_EQ(before, 0);
  EXPECT_GT(during, length * 9 / 10) << "the dragged line is not where the cursor took it";
  EXPECT_GT(refusedCalls, 0);
  EXPECT_GT(g_scanCalls, refusedCalls) << "the refusing function was not called";
  EXPECT_EQ(rc, -5002);
  // The point comes back in every case; the line itself did not move.
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  EXPECT_NEAR(out[0], 16, 2 * pixel);
  EXPECT_NEAR(out[1], 15, 2 * pixel);
  api->krt_ssfree(ss);
}

// Text typed at a drag that takes any input: a keyword of the input's list
// answers -5005, other text 5005.
TEST_F(HostGraphicsOnScreen, TextTypedAtADragIsAKeywordOrOtherText)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  krt_name line = {0, 0}, ss = {0, 0};
  ASSERT_EQ(api->krt_entlast(line), 5100);
  ASSERT_EQ(api->krt_ssadd(line, nullptr, ss), 5100);
  g_refuse = false;
  const struct {
    const wchar_t* typed;
    int answer;
  } cases[] = {{L"Left", -5005}, {L"le", -5005}, {L"other", 5005}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.typed).toStdString());
    ASSERT_EQ(api->krt_initgetW(128, L"Left Right"), 5100);
    bool asked = false;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&]() {
      if (asked || !promptOf(d).toQString().contains(QLatin1String("Where")))
        return;
      asked = true;
      step.stop();
      JxSendCommand(true, d, nullptr, 5005, (std::wstring(c.typed) + L"\n").c_str(), 5000);
    });
    step.start(50);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 5000); });
    safety.start(20000);
    double out[3] = {0, 0, 0};
    const int rc = api->krt_draggenW(ss, L"Where: ", 0, scan, out);
    EXPECT_TRUE(safety.isActive()) << "the drag was cancelled by the safety timer";
    safety.stop();
    ASSERT_TRUE(asked) << "the drag never waited for a point";
    EXPECT_EQ(rc, c.answer);
  }
  api->krt_ssfree(ss);
}

// The cursor kind 1 of draggen hides the cross while the drag runs: the
// right arm of the cross, white beside the pointer in a drag that keeps
// the cursor, stays dark in one that turns it off.
TEST_F(HostGraphicsOnScreen, DraggenWithTheCursorOffHidesTheCross)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CKRTWrapper* api = d->GetKRTWrapper();
  krt_name line = {0, 0}, ss = {0, 0};
  ASSERT_EQ(api->krt_entlast(line), 5100);
  ASSERT_EQ(api->krt_ssadd(line, nullptr, ss), 5100);
  g_refuse = false;
  const OdGePoint3d at(15, 15, 0);
  for (const int cursor : {0, 1}) {
    int arm = -1;
    bool asked = false;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&]() {
      if (asked || !promptOf(d).toQString().contains(QLatin1String("Where")))
        return;
      asked = true;
      step.stop();
      moveTo(d, at);
      const QPoint p = onScreen(d, at);
      arm = pixelsAlong(screen(d, cursor ? "draggen-cursor-off.png" : "draggen-cursor-on.png"), p + QPoint(5, 0),
                        p + QPoint(11, 0), 0xFFFFFF);
      leftClick(d, at);
    });
    step.start(50);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 5000); });
    safety.start(20000);
    double out[3] = {0, 0, 0};
    const int rc = api->krt_draggenW(ss, L"Where: ", cursor, scan, out);
    EXPECT_TRUE(safety.isActive()) << "the drag was cancelled by the safety timer";
    safety.stop();
    ASSERT_TRUE(asked) << "the drag never waited for a point";
    EXPECT_EQ(rc, 5100);
    if (cursor == 0)
      EXPECT_GT(arm, 4) << "the cross is not drawn beside the pointer";
    else
      EXPECT_EQ(arm, 0) << "the cross shows although the drag turned the cursor off";
  }
  api->krt_ssfree(ss);
}

// entmod with (60 . 1) makes the line invisible: the screen no longer shows
// it, nor when everything is then selected; (60 . 0) shows it again.
TEST_F(HostGraphicsOnScreen, EntmodWithInvisibilityTakesTheLineOffTheScreen)
{
  ASSERT_TRUE(services().GetJxLISPModule()->Load()) << "the LISP engine's library is missing";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  const QPoint a = onScreen(d, OdGePoint3d(1, 0, 0)), b = onScreen(d, OdGePoint3d(9, 0, 0));
  // The pixels of the line's place that differ from the background beside it.
  auto drawn = [&](const char* name) {
    const QImage image = screen(d, name);
    const QRgb background = image.pixel(a + QPoint(0, -40)) & 0xFFFFFF;
    int n = 0;
    for (int x = a.x(); x <= b.x(); ++x) {
      bool differs = false;
      for (int dy = -1; dy <= 1 && !differs; ++dy)
        differs = image.valid(x, a.y() + dy) && (image.pixel(x, a.y() + dy) & 0xFFFFFF) != background;
      n += differs;
    }
    return n;
  };
  auto lisp = [&](const wchar_t* expression) {
    JxSendCommand(true, d, nullptr, 5005, expression, 5000);
    EXPECT_TRUE(waitFor([d] { return d->IsQuiescent(); }));
  };
  const int length = b.x() - a.x() + 1;
  ASSERT_GT(length, 100);
  EXPECT_GT(drawn("entmod-visible.png"), length * 9 / 10);
  lisp(L"(entmod (append (entget (entlast)) (list (cons 60 1))))");
  EXPECT_LT(drawn("entmod-invisible.png"), length / 10);
  lisp(L"(sssetfirst nil (ssget \"_X\"))");
  EXPECT_LT(drawn("entmod-invisible-selected.png"), length / 10);
  lisp(L"(sssetfirst nil nil)");
  lisp(L"(entmod (subst (cons 60 0) (assoc 60 (entget (entlast))) (entget (entlast))))");
  EXPECT_GT(drawn("entmod-shown-again.png"), length * 9 / 10);
}
