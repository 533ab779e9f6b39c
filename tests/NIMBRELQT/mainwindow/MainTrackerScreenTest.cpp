// The drawing window with no command running, driven as a user drives it:
// on a virtual X server with xdotool (offscreen with Qt's own events). A
// click on a line selects it and shows its grips (the screen shows the
// grip squares); a click on the end grip and one at (20,5) stretch the
// line (the saved drawing, read by ezdxf, says so); Escape empties the
// selection; one wheel notch zooms by the step ZOOMFACTOR sets, and U
// gives the view back.
#include "ShellFixture.h"
#include "CJxMainSelectionSet.h"
#include <CJxDisplayDeviceImpl.h>
#include <CJxView.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPanGesture>
#include <QWheelEvent>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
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

class MainTrackerOnScreen : public ShellTest {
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
    path = dir.filePath(QStringLiteral("line.dxf"));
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
  // A left click at the drawing point: the X server's pointer, else Qt's.
  void click(CJxDocumentImpl* d, const OdGePoint3d& p)
  {
    const QPoint local = pixelOf(d, p);
    if (onRealScreen()) {
      const QPoint global = view(d)->mapToGlobal(local);
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                               QString::number(global.y())}),
                0);
      QTest::qWait(150);
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}), 0);
    } else {
      QTest::mouseMove(view(d), local);
      QTest::mouseClick(view(d), Qt::LeftButton, Qt::NoModifier, local);
    }
  }
  void key(const char* name, Qt::Key qtKey)
  {
    if (onRealScreen())
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(name)}), 0);
    else
      QTest::keyClick(commandLine(), qtKey);
  }
  // Waits until the condition holds, at most the time given.
  static bool waitFor(const std::function<bool()>& ready, int ms = 5000)
  {
    for (int i = 0; i < ms / 10 && !ready(); ++i)
      QTest::qWait(10);
    return ready();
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
  QPoint onScreen(CJxDocumentImpl* d, const OdGePoint3d& p) const
  {
    return onRealScreen() ? view(d)->mapToGlobal(pixelOf(d, p)) : pixelOf(d, p);
  }

  QString path;
};

int bluePixelsNear(const QImage& image, const QPoint& at, int radius)
{
  int n = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == 0x0000FF)
        ++n;
  return n;
}

TEST_F(MainTrackerOnScreen, AClickSelectsAGripStretchesEscapeClears)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  ASSERT_NE(main, nullptr);
  const QImage before = screen(d, "maintracker-before.png");
  EXPECT_EQ(bluePixelsNear(before, onScreen(d, OdGePoint3d(0, 0, 0)), 4), 0);

  click(d, OdGePoint3d(5, 0, 0));
  ASSERT_TRUE(waitFor([&]() { return main->GetLength() == 1; })) << "the click selected nothing";
  EXPECT_TRUE(d->IsQuiescent());
  // The grips: squares at both ends and the middle.
  const QImage selected = screen(d, "maintracker-selected.png");
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(10, 0, 0)})
    EXPECT_GT(bluePixelsNear(selected, onScreen(d, p), 4), 20) << "no grip at " << p.x;

  // The end grip, then the point it goes to: the stretch waits in its own
  // loop, so the second click comes from a timer while it waits.
  QTimer second;
  QObject::connect(&second, &QTimer::timeout, [&]() {
    if (d->IsQuiescent() || !promptOf(d).toQString().contains(QLatin1String("stretch")))
      return;
    second.stop();
    // Offscreen a press sent while the first is handled reaches no prompt:
    // the point is typed there.
    if (onRealScreen()) {
      click(d, OdGePoint3d(20, 5, 0));
    } else {
      QTest::keyClicks(commandLine(), QStringLiteral("20,5"));
      QTest::keyClick(commandLine(), Qt::Key_Return);
    }
  });
  second.start(50);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
  safety.start(15000);
  click(d, OdGePoint3d(10, 0, 0));
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && !second.isActive(); }, 15000)) << "the stretch did not end";
  EXPECT_TRUE(safety.isActive()) << "the stretch was cancelled";
  safety.stop();
  JxSendCommand(true, d, nullptr, 5005, L"_QSAVE", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  // A click lands on a pixel: the end is (20,5) within one pixel's size.
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  EXPECT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "l = list(ezdxf.readfile(sys.argv[1]).modelspace())[0]\n"
                                  "d = float(sys.argv[2])\n"
                                  "ok = abs(l.dxf.start[0]) < 1e-9 and abs(l.dxf.start[1]) < 1e-9 and "
                                  "abs(l.dxf.end[0] - 20) <= d and abs(l.dxf.end[1] - 5) <= d\n"
                                  "print('stretched' if ok else 'not: %r %r' % (l.dxf.start, l.dxf.end))\n"),
                   {path, QString::number(pixel)}),
            QStringLiteral("stretched"));

  // Escape with no command running empties the selection and its grips go.
  ASSERT_EQ(main->GetLength(), 1);
  key("Escape", Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&]() { return main->IsEmpty(); })) << "Escape left the selection";
  const QImage cleared = screen(d, "maintracker-cleared.png");
  EXPECT_EQ(bluePixelsNear(cleared, onScreen(d, OdGePoint3d(0, 0, 0)), 4), 0);
}

TEST_F(MainTrackerOnScreen, AWheelNotchZoomsByTheStepAndUndoGivesTheViewBack)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  JxSendCommand(true, d, nullptr, 5005, L"ZOOMFACTOR", 5005, L"60", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  const double height = d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble();
  ASSERT_NEAR(height, 30, 1e-9);
  window->ShowPropertiesWindow(true);
  QApplication::processEvents();
  const QPoint at = pixelOf(d, OdGePoint3d(10, 2.5, 0));
  if (onRealScreen()) {
    const QPoint global = view(d)->mapToGlobal(at);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                             QString::number(global.y())}),
              0);
    QTest::qWait(150);
    // Button 4 turns the wheel forward one notch: in, the view 0.8 as high.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("4")}), 0);
  } else {
    QWheelEvent wheel(QPointF(at), QPointF(view(d)->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(d), &wheel);
  }
  ASSERT_TRUE(waitFor([&]() { return std::fabs(d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble() - height) > 1e-9; }))
    << "the wheel zoomed nothing";
  EXPECT_NEAR(d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble(), height * 0.8, 1e-6);
  // The turn gave the properties window the focus; what is typed then
  // still goes into the command line.
  QWidget* properties = window->GetPropertiesWindow();
  ASSERT_TRUE(properties->isVisible());
  {
    EXPECT_TRUE(waitFor([&]() { return properties->hasFocus(); })) << "the properties window has no focus";
    if (onRealScreen())
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("LI")}), 0);
    else
      QTest::keyClicks(properties, QStringLiteral("LI"));
    EXPECT_TRUE(waitFor([&]() { return window->GetInput() == CJxString(L"LI"); }))
      << "typed after the wheel: \"" << window->GetInput().toQString().toStdString() << "\"";
    EXPECT_TRUE(commandLine()->hasFocus());
    QTest::keyClick(commandLine(), Qt::Key_Escape);
  }
  JxSendCommand(true, d, nullptr, 5005, L"_U", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  EXPECT_NEAR(d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble(), height, 1e-9);
  EXPECT_NEAR(d->GetActiveJxView()->fieldHeight(), height, 1e-9);
}

// A Shift click toggles: the selected line leaves the set, and comes back
// with the next Shift click; a plain click keeps it.
TEST_F(MainTrackerOnScreen, AShiftClickTogglesTheLine)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  const QPoint at = pixelOf(d, OdGePoint3d(2, 0, 0));
  auto clickAt = [&](Qt::KeyboardModifiers modifiers) {
    QTest::mouseMove(view(d), at);
    QTest::mouseClick(view(d), Qt::LeftButton, modifiers, at);
    // Past the double-click time, so that the next press is a click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  };
  const struct {
    Qt::KeyboardModifiers modifiers;
    int selected;
  } clicks[] = {{Qt::NoModifier, 1}, {Qt::NoModifier, 1}, {Qt::ShiftModifier, 0}, {Qt::ShiftModifier, 1}};
  for (const auto& c : clicks) {
    clickAt(c.modifiers);
    EXPECT_EQ(main->GetLength(), c.selected) << (c.modifiers ? "Shift" : "plain");
    EXPECT_TRUE(d->IsQuiescent());
  }
  EXPECT_FALSE(main->IsToggleMode()) << "the toggle outlived the pick";
}

// A trackpad's magnification zooms at the pointer by ZOOMFACTOR's step
// scaled to the gesture (60: a gesture of 1.5 zooms in by 1.1, one of 0.5
// out by 0.9), undone with the zooms next to them; one that means a scale
// of zero or less zooms nothing.
TEST_F(MainTrackerOnScreen, ATrackpadMagnificationZoomsAtThePointer)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  JxSendCommand(true, d, nullptr, 5005, L"ZOOMFACTOR", 5005, L"60", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  auto viewSize = [d]() { return d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble(); };
  ASSERT_NEAR(viewSize(), 30, 1e-9);
  const QPoint at = pixelOf(d, OdGePoint3d(5, 0, 0));
  auto magnify = [&](double value) {
    QNativeGestureEvent gesture(Qt::ZoomNativeGesture, nullptr, QPointF(at), QPointF(at),
                                QPointF(view(d)->mapToGlobal(at)), value, 1, 0);
    QApplication::sendEvent(view(d), &gesture);
    QApplication::processEvents();
  };
  const struct {
    double value;
    double scale; // of the view's height
  } steps[] = {{0.5, 1 / 1.1}, {-0.5, 1 / 0.9}, {-6.0, 1}, {0.0, 1}};
  double expected = 30;
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "gesture " << step.value);
    const OdGePoint3d under = d->GetActiveJxView()->PixelToWorld(QPointF(at) + QPointF(0.5, 0.5));
    magnify(step.value);
    expected *= step.scale;
    EXPECT_NEAR(viewSize(), expected, 1e-6);
    // The point under the pointer stays there.
    const OdGePoint3d still = d->GetActiveJxView()->PixelToWorld(QPointF(at) + QPointF(0.5, 0.5));
    EXPECT_NEAR(still.x, under.x, 1e-6);
    EXPECT_NEAR(still.y, under.y, 1e-6);
  }
  // Zooms one after another are one step, as the wheel's are.
  JxSendCommand(true, d, nullptr, 5005, L"_U", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  EXPECT_NEAR(viewSize(), 30, 1e-9);
}

// Two fingers on a trackpad move the drawing with them, pixel for pixel,
// each pan a step that U takes back; a move smaller than the tolerance
// pans nothing and records nothing.
TEST_F(MainTrackerOnScreen, ATrackpadPanMovesTheDrawingWithTheFingers)
{
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  auto center = [d]() { return d->GetJxDatabase()->getSysVar(L"VIEWCTR")->getPoint3d(); };
  const OdGePoint3d start = center();
  const QPoint at = pixelOf(d, OdGePoint3d(5, 0, 0));
  QTest::mouseMove(view(d), at);
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  auto pan = [&](const QPointF& offset) {
    QPanGesture* gesture = new QPanGesture;
    gesture->setLastOffset(QPointF());
    gesture->setOffset(offset);
    QGestureEvent event(QList<QGesture*>{gesture});
    QApplication::sendEvent(view(d), &event);
    QApplication::processEvents();
    delete gesture;
  };
  pan(QPointF(1e-12, 0));
  EXPECT_NEAR(center().distanceTo(start), 0, 1e-12) << "a move below the tolerance panned";
  pan(QPointF(40, -20));
  EXPECT_NEAR(center().x, start.x - 40 * pixel, 1e-6);
  EXPECT_NEAR(center().y, start.y - 20 * pixel, 1e-6) << "screen y grows downwards";
  JxSendCommand(true, d, nullptr, 5005, L"_U", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  EXPECT_NEAR(center().x, start.x, 1e-9);
  EXPECT_NEAR(center().y, start.y, 1e-9);
}

// A selected line dragged with the left button held leaves the view as a
// platform drag and, dropped back into the window, moves there.
TEST_F(MainTrackerOnScreen, ASelectionDraggedAndDroppedMoves)
{
  if (!onRealScreen())
    GTEST_SKIP() << "a platform drag needs an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  click(d, OdGePoint3d(2, 0, 0));
  ASSERT_TRUE(waitFor([&]() { return main->GetLength() == 1; }));
  const OdDbObjectId original = main->GetId(0);
  // Past the double-click time, so that the press starts a drag.
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  const QPoint from = view(d)->mapToGlobal(pixelOf(d, OdGePoint3d(2, 0, 0)));
  const QPoint to = view(d)->mapToGlobal(pixelOf(d, OdGePoint3d(2, 10, 0)));
  // The drag runs its own loop: the pointer is moved by a detached xdotool.
  const QString moves = QStringLiteral("mousemove %1 %2 mousedown 1 sleep 0.3 mousemove %3 %2 sleep 0.3 "
                                       "mousemove %4 %5 sleep 0.3 mousemove %4 %6 sleep 0.5 mouseup 1")
                          .arg(from.x()).arg(from.y()).arg(from.x() + 8).arg(to.x()).arg(to.y()).arg(to.y() + 1);
  ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), moves.split(QLatin1Char(' '))));
  auto movedLine = [&]() -> OdDbLinePtr {
    OdDbBlockTableRecordPtr ms =
      OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (it->objectId() != original)
        if (OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject().get()))
          return l;
    return OdDbLinePtr();
  };
  ASSERT_TRUE(waitFor([&]() { return !movedLine().isNull() && d->IsQuiescent(); }, 15000)) << "nothing was dropped";
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  OdDbLinePtr moved = movedLine();
  // The drag's base point is where the pointer first moved with the button
  // held, a few pixels from the press.
  EXPECT_NEAR(moved->startPoint().x, 0, 10 * pixel);
  EXPECT_NEAR(moved->startPoint().y, 10, 10 * pixel);
  EXPECT_NEAR(moved->endPoint().x - moved->startPoint().x, 10, 1e-9);
  EXPECT_TRUE(original.isErased()) << "a move takes the dragged line away";
}

} // namespace
