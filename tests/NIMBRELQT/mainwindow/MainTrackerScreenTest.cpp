// The drawing window with no command running, driven as a user drives it:
// on a virtual X server with xdotool (offscreen with Qt's own events). A
// click on a line selects it and shows its grips (the screen shows the
// grip squares); a click on the end grip and one at (20,5) stretch the
// line (the saved drawing, read by ezdxf, says so); Escape empties the
// selection; one wheel notch zooms by the step ZOOMFACTOR sets, and U
// gives the view back. Typed commands with clicks while they ask: a click
// two pixels from the line's end lands on the end while the running object
// snaps are on (the screen shows the marker), on a typed override's point
// for one pick, and where it is once the status bar's switch is off; Enter
// after a pick on empty space that Escape ended repeats the last command;
// ZOOM, its alias Z, DELETE and QSAVE typed run their commands; while
// DELETE asks, a Shift+click takes out the line a click took (with PICKADD
// 0 a click replaces what it holds and a Shift+click adds), and with
// PICKDRAG 1 a window is pressed, dragged and ended where the button comes
// up. On a sheet
// a click into a viewport makes it current (CVPORT) without a selection, a
// double click on the paper outside goes back to the paper and one inside
// a viewport into the model through it, where a typed LINE lands; there
// clicked points, the running snap and a window selection are the model's
// seen through the viewport. On the sample plan's sheet, made current by
// its tab, the first viewport shows the whole plan; worked in through it,
// ZOOM Window, the wheel and a middle-button pan change the viewport's view
// and leave the sheet's. On the sheet's paper a pick and a window take the
// sheet's entities, not the model's seen through a viewport.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxCommandContextImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainTracker.h"
#include "CJxStatusBarImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxTabBar.h"
#include <QFileInfo>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDraggingPreview.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxView.h>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPanGesture>
#include <QWheelEvent>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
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
    path = dir.filePath(QStringLiteral("line.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                              "doc.saveas(sys.argv[1])\n"),
                               {path});
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    return openAt(10, 2.5, 30);
  }
  // Opens the drawing at path in the active window, shown the height
  // given about the point; null when it did not open.
  CJxDocumentImpl* openAt(double x, double y, double height)
  {
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(x, y, 1), OdGePoint3d(x, y, 0), OdGeVector3d(0, 1, 0), height * v->GetWidth() / v->GetHeight(),
               height);
    QTest::qWait(200);
    return d;
  }
  // A drawing that ezdxf writes with the code given, which adds to the
  // model (doc.modelspace()) and to the sheet S1 (s1, 297 by 210 mm) that
  // it shows, 220 high about (150, 105); null when it did not open.
  CJxDocumentImpl* openSheet(const QString& code)
  {
    path = dir.filePath(QStringLiteral("sheet.dxf"));
    const QString made = python(QStringLiteral("import sys, ezdxf\n"
                                               "doc = ezdxf.new('R2010', units=4)\n"
                                               "doc.layouts.rename('Layout1', 'S1')\n"
                                               "s1 = doc.layouts.get('S1')\n"
                                               "s1.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n") +
                                  code +
                                  QStringLiteral("doc.layouts.set_active_layout('S1')\n"
                                                 "doc.header['$TILEMODE'] = 0\n"
                                                 "doc.saveas(sys.argv[1])\n"),
                                {path});
    EXPECT_TRUE(made.isEmpty()) << made.toStdString();
    CJxDocumentImpl* d = openAt(150, 105, 220);
    if (d)
      EXPECT_NE(d->GetJxDatabase()->getActiveLayoutBTRId(), d->GetJxDatabase()->getModelSpaceId()) << "S1 is shown";
    return d;
  }
  QWidget* view(CJxDocumentImpl* d) const { return d->GetOverallWindow(); }
  QPoint pixelOf(CJxDocumentImpl* d, const OdGePoint3d& p) const
  {
    return d->GetActiveJxView()->WorldToPixel(p).toPoint();
  }
  // The pixel of a point of the sheet shown, whatever viewport is worked in.
  static QPoint paperPixel(CJxDocumentImpl* d, double x, double y)
  {
    auto* device = dynamic_cast<CJxDisplayDeviceImpl*>(d->GetJxDisplayDevice());
    return device ? device->View().GetPixelMap().Map(QPointF(x, y)).toPoint() : QPoint();
  }
  QPoint paperOnScreen(CJxDocumentImpl* d, double x, double y) const
  {
    return view(d)->mapToGlobal(paperPixel(d, x, y));
  }
  // A double click of the X server's pointer at the point of the sheet.
  bool doubleClickPaper(CJxDocumentImpl* d, double x, double y) const
  {
    const QPoint at = paperOnScreen(d, x, y);
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.15"), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
  }
  // A left click at the drawing point: the X server's pointer, else Qt's.
  void click(CJxDocumentImpl* d, const OdGePoint3d& p) { clickPixel(d, pixelOf(d, p)); }
  void clickPixel(CJxDocumentImpl* d, const QPoint& local)
  {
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
  // xdotool with the arguments; false when it failed.
  static bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }
  // Text typed and Enter, as a user types a command or an answer.
  static bool enter(const QString& text)
  {
    return (text.isEmpty() ||
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--"), text})) &&
           xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  }
  // A prompt of a command that holds the words waits in the drawing.
  static bool asking(CJxDocumentImpl* d, const char* words)
  {
    return !d->IsQuiescent() && promptOf(d).toQString().contains(QLatin1String(words));
  }
  // A click into the command line gives it the keyboard, as a user's does.
  bool focusCommandLine() const
  {
    const QPoint at = commandLine()->mapToGlobal(commandLine()->rect().center());
    const bool clicked = xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                  QStringLiteral("click"), QStringLiteral("1")});
    waitFor([this]() { return commandLine()->hasFocus(); }, 2000);
    return clicked && commandLine()->hasFocus();
  }
  // The pointer moved onto the pixel of the view from a little away, so
  // that the view hears a move even when it rested there.
  bool pointerTo(CJxDocumentImpl* d, const QPoint& local) const
  {
    const QPoint global = view(d)->mapToGlobal(local);
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x() + 12), QString::number(global.y() + 12),
                    QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mousemove"),
                    QString::number(global.x()), QString::number(global.y())});
  }
  // How many lines model space holds.
  static int linesOf(CJxDocumentImpl* d)
  {
    int n = 0;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (!OdDbLine::cast(it->objectId().openObject().get()).isNull())
        ++n;
    return n;
  }
  // The lines of model space but the drawing's first.
  static std::vector<OdDbLinePtr> drawnLines(CJxDocumentImpl* d)
  {
    std::vector<OdDbLinePtr> lines;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    bool first = true;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject().get())) {
        if (!first)
          lines.push_back(l);
        first = false;
      }
    return lines;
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

  // Escape with no command running empties the selection and its grips
  // go; a command repeated after _REPEAT repeats no more.
  ASSERT_EQ(main->GetLength(), 1);
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(d);
  ASSERT_NE(context, nullptr);
  context->SetMultipleActive(true);
  key("Escape", Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&]() { return main->IsEmpty(); })) << "Escape left the selection";
  EXPECT_FALSE(context->IsMultipleActive()) << "Escape left the repetition on";
  const QImage cleared = screen(d, "maintracker-cleared.png");
  EXPECT_EQ(bluePixelsNear(cleared, onScreen(d, OdGePoint3d(0, 0, 0)), 4), 0);

  // Saved, the drawing holds the stretched line.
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
  // While the drag runs its loop, the view shows a preview of the line at
  // the pointer, made when the drag started and gone when it ends.
  auto* points = dynamic_cast<CJxInputPointManagerImpl*>(d->GetJxUserIO());
  ASSERT_NE(points, nullptr);
  auto* tracker = dynamic_cast<CJxMainTracker*>(points->GetMainTracker());
  ASSERT_NE(tracker, nullptr);
  int previews = 0;
  OdGePoint3d previewStart(1e9, 1e9, 0);
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&]() {
    const CJxDraggingPreview* preview = tracker->GetDraggingPreview();
    if (!preview || preview->GetNumEntities() != 1)
      return;
    ++previews;
    if (OdDbLinePtr copy = OdDbLine::cast(preview->GetEntity(0)))
      previewStart = copy->startPoint();
  });
  sample.start(20);
  // The drawing file the drag carries, as the drop sees it.
  struct DropSpy : QObject {
    QString file;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::Drop)
        if (const QMimeData* data = static_cast<QDropEvent*>(e)->mimeData())
          if (data->urls().size() == 1)
            file = data->urls().first().toLocalFile();
      return false;
    }
  } spy;
  qApp->installEventFilter(&spy);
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
  sample.stop();
  EXPECT_GT(previews, 0) << "no preview while the line was dragged";
  EXPECT_NEAR(previewStart.x, moved->startPoint().x, 2 * pixel) << "the preview was not at the pointer";
  EXPECT_NEAR(previewStart.y, moved->startPoint().y, 2 * pixel) << "the preview was not at the pointer";
  EXPECT_EQ(tracker->GetDraggingPreview(), nullptr) << "the preview outlives the drag";
  qApp->removeEventFilter(&spy);
  // The drawing written for the drag stays after it, for a drop side that
  // reads it late: ezdxf reads the dragged line there.
  ASSERT_FALSE(spy.file.isEmpty()) << "the drop saw no file";
  EXPECT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                  "print(' '.join('%g,%g' % (e.dxf.end.x - e.dxf.start.x, e.dxf.end.y - e.dxf.start.y)"
                                  " for e in doc.modelspace().query('LINE')))\n"),
                   {spy.file}),
            QStringLiteral("10,0"));
}

// Geometry dragged from another program over the view: the view draws the
// entities of the drawing the drag carries, placed from its INSBASE at the
// pointer (the drawing's line runs from INSBASE (100,100) to (110,110): the
// screen shows it from the pointer up and to the right).
TEST_F(MainTrackerOnScreen, GeometryDraggedFromAnotherProgramIsDrawnFromItsBaseAtThePointer)
{
  if (!onRealScreen())
    GTEST_SKIP() << "a platform drag needs an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  const QString dragged = dir.filePath(QStringLiteral("dragged.dxf"));
  const QString made = python(QStringLiteral("import sys, ezdxf\n"
                                             "doc = ezdxf.new('R2010')\n"
                                             "doc.header['$INSBASE'] = (100, 100, 0)\n"
                                             "doc.modelspace().add_line((100, 100), (110, 110))\n"
                                             "doc.saveas(sys.argv[1])\n"),
                              {dragged});
  ASSERT_TRUE(made.isEmpty()) << made.toStdString();
  QProcess source;
  source.start(QStringLiteral(TS_BIN_DIR "/drag_source"),
               {dragged, QStringLiteral("1150"), QStringLiteral("700"), QStringLiteral("geometry")});
  ASSERT_TRUE(source.waitForStarted(10000));
  ASSERT_TRUE(waitFor([&]() { return source.canReadLine() || source.state() == QProcess::NotRunning; }, 10000));
  ASSERT_TRUE(source.readLine().startsWith("READY")) << source.readAllStandardError().toStdString();
  QTest::qWait(300);
  const OdGePoint3d at(5, 8, 0), to(15, 18, 0);
  const QPoint pointer = view(d)->mapToGlobal(pixelOf(d, at));
  const QImage before = screen(d, "foreign-drag-before.png");
  const QString moves = QStringLiteral("mousemove 1200 750 mousedown 1 sleep 0.3 mousemove 1180 740 sleep 0.3 "
                                       "mousemove %1 %2 sleep 0.3 mousemove %3 %2 sleep 3 mouseup 1")
                          .arg(pointer.x() + 4).arg(pointer.y()).arg(pointer.x());
  ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), moves.split(QLatin1Char(' '))));
  ASSERT_TRUE(waitFor([&]() { return QCursor::pos() == pointer; }, 10000)) << "the pointer never came over the view";
  QTest::qWait(800);
  const QImage during = screen(d, "foreign-drag-during.png");
  // The pixels along the line's place, leaving out the third next to the
  // pointer (the cursor and the drag's picture): how many the drag changed.
  const QPoint from = view(d)->mapToGlobal(pixelOf(d, at)), end = view(d)->mapToGlobal(pixelOf(d, to));
  int along = 0, changed = 0;
  for (int i = 35; i <= 100; ++i) {
    const QPoint p = from + (end - from) * i / 100;
    bool differs = false;
    for (int dx = -1; dx <= 1 && !differs; ++dx)
      for (int dy = -1; dy <= 1 && !differs; ++dy)
        differs = before.valid(p + QPoint(dx, dy)) &&
                  (before.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) != (during.pixel(p + QPoint(dx, dy)) & 0xFFFFFF);
    ++along;
    changed += differs;
  }
  waitFor([&]() { return source.state() == QProcess::NotRunning; }, 10000);
  if (source.state() != QProcess::NotRunning) {
    source.kill();
    source.waitForFinished(3000);
  }
  EXPECT_GT(changed, along * 8 / 10) << changed << " of " << along << " pixels along the line changed";
  // Nothing of the drag was taken into the drawing.
  EXPECT_EQ(linesOf(d), 1);
}

// Pixels of the column that differ from the background, in the rows
// about the point but those of the line and the cursor's arm beside it.
int markerPixels(const QImage& image, const QPoint& at, int dx)
{
  const QRgb background = image.pixel(at + QPoint(60, -60)) & 0xFFFFFF;
  int n = 0;
  for (int dy : {-4, -3, 3, 4})
    if (image.valid(at + QPoint(dx, dy)) && (image.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) != background)
      ++n;
  return n;
}

// LINE typed with OSMODE 37: the pointer two pixels from the line's end
// shows the snap marker there and the click starts the line at the end
// itself; MID typed first takes the middle for that one click; with the
// status bar's switch off the click starts the line where it was.
TEST_F(MainTrackerOnScreen, ARunningSnapTakesTheEndAClickLandsBeside)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks that answer a prompt need an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();
  // Set as a user sets it, through a change the status bar hears.
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"0", 5000);
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"37", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && host->getOSMODE() == 37; }));
  ASSERT_TRUE(focusCommandLine());
  const QPoint end = pixelOf(d, OdGePoint3d(10, 0, 0));
  const QPoint beside = end + QPoint(2, 1);
  // One line: LINE, an override or none, the click beside the end, the
  // second point typed. The marker's pixels beside the end are counted.
  auto drawOne = [&](const QString& override, int& marker) {
    marker = -1;
    const size_t before = drawnLines(d).size();
    std::vector<Step> steps = {
      {[&]() { return asking(d, "first point"); },
       [&]() {
         if (!override.isEmpty())
           EXPECT_TRUE(enter(override));
       }},
      {[&]() { return override.isEmpty() || asking(d, "of"); },
       [&]() {
         EXPECT_TRUE(pointerTo(d, beside));
         waitFor([&]() { return d->GetJxUserIOImpl()->GetOsnapPoint() != nullptr; }, 1500);
         const QImage image = screen(d, override.isEmpty() ? "snap-end.png" : "snap-override.png");
         const QPoint at = onScreen(d, OdGePoint3d(10, 0, 0));
         marker = std::max({markerPixels(image, at, -6), markerPixels(image, at, -5), markerPixels(image, at, -4)});
         EXPECT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
       }},
      {[&]() { return asking(d, "next point"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("20,10"))); }},
      {[&]() { return asking(d, "next point") && drawnLines(d).size() == before + 1; },
       [&]() { EXPECT_TRUE(enter(QString())); }},
      {[&]() { return d->IsQuiescent(); }, []() {}},
    };
    Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("LINE"))); }, 15000);
    const std::vector<OdDbLinePtr> lines = drawnLines(d);
    return lines.empty() ? OdGePoint3d(-1, -1, -1) : lines.back()->startPoint();
  };
  int marker = 0;
  const OdGePoint3d snapped = drawOne(QString(), marker);
  EXPECT_TRUE(snapped.isEqualTo(OdGePoint3d(10, 0, 0), OdGeTol(1e-9))) << snapped.x << "," << snapped.y;
  EXPECT_GE(marker, 3) << "no snap marker at the end";

  const OdGePoint3d middle = drawOne(QStringLiteral("MID"), marker);
  EXPECT_TRUE(middle.isEqualTo(OdGePoint3d(5, 0, 0), OdGeTol(1e-9))) << middle.x << "," << middle.y;
  EXPECT_EQ(host->getOSMODE(), 37);

  QToolButton* snaps = window->GetStatusBarImpl()->GetModeButton(QStringLiteral("ESNAP"));
  ASSERT_NE(snaps, nullptr);
  ASSERT_TRUE(snaps->isChecked());
  const QPoint button = snaps->mapToGlobal(snaps->rect().center());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                       QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(waitFor([&]() { return (host->getOSMODE() & 0x4000) != 0; })) << "the switch left the snaps on";
  ASSERT_TRUE(focusCommandLine());
  const OdGePoint3d raw = drawOne(QString(), marker);
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  EXPECT_GT(raw.distanceTo(OdGePoint3d(10, 0, 0)), pixel) << "snapped with the switch off";
  EXPECT_LT(raw.distanceTo(OdGePoint3d(10, 0, 0)), 4 * pixel) << "not where the click was";
  EXPECT_EQ(marker, 0) << "a marker with the snaps off";
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"37", 5000);
}

// While DELETE asks for objects the running object snap (END) places the
// points of a fence, as it does a command's points, and shows its marker
// at the line's end beside the pointer; a pick and a window's corner take
// the pointer's own point: no snap there.
TEST_F(MainTrackerOnScreen, AFencesPointsSnapWhereAPickAndAWindowCornerDoNot)
{
  if (!onRealScreen())
    GTEST_SKIP() << "the pointer over a prompt needs an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"1", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && host->getOSMODE() == 1; }));
  ASSERT_TRUE(focusCommandLine());
  const QPoint beside = pixelOf(d, OdGePoint3d(10, 0, 0)) + QPoint(3, 2);
  // Whether the snap finds the end with the pointer beside it.
  auto snapsBeside = [&](const char* picture) {
    EXPECT_TRUE(pointerTo(d, beside));
    const bool found = waitFor([&]() { return d->GetJxUserIOImpl()->GetOsnapPoint() != nullptr; }, 1500);
    const QImage image = screen(d, picture);
    const QPoint at = onScreen(d, OdGePoint3d(10, 0, 0));
    const int marker = std::max({markerPixels(image, at, -6), markerPixels(image, at, -5), markerPixels(image, at, -4)});
    return found && marker >= 3;
  };
  bool atPick = true, atCorner = true, atFence = false, atNextFence = false;
  std::vector<Step> steps = {
    {[&]() { return asking(d, "objects"); },
     [&]() {
       atPick = snapsBeside("select-pick.png");
       EXPECT_TRUE(enter(QStringLiteral("W")));
     }},
    {[&]() { return asking(d, "first corner"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("20,20"))); }},
    {[&]() { return asking(d, "opposite corner"); },
     [&]() {
       atCorner = snapsBeside("select-corner.png");
       EXPECT_TRUE(enter(QStringLiteral("30,30")));
     }},
    {[&]() { return asking(d, "objects"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("F"))); }},
    {[&]() { return asking(d, "crossline start"); },
     [&]() {
       atFence = snapsBeside("select-fence-start.png");
       EXPECT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
     }},
    {[&]() { return asking(d, "next crossline"); },
     [&]() {
       EXPECT_TRUE(pointerTo(d, pixelOf(d, OdGePoint3d(5, 8, 0))));
       atNextFence = snapsBeside("select-fence-next.png");
       key("Escape", Qt::Key_Escape);
     }},
    {[&]() { return d->IsQuiescent() || asking(d, "objects"); }, [&]() { key("Escape", Qt::Key_Escape); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("DELETE"))); }, 20000);
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"37", 5000);
  EXPECT_FALSE(atPick) << "a pick snapped";
  EXPECT_FALSE(atCorner) << "a window's corner snapped";
  EXPECT_TRUE(atFence) << "the fence's first point did not snap";
  EXPECT_TRUE(atNextFence) << "the fence's next point did not snap";
  EXPECT_EQ(linesOf(d), 1);
}

// A click on empty space opens a selection window; Escape ends it, and
// Enter then repeats LINE, the last command, which the Edit menu offers.
TEST_F(MainTrackerOnScreen, EnterAfterAPickOnEmptySpaceRepeatsTheLastCommand)
{
  if (!onRealScreen())
    GTEST_SKIP() << "keys and clicks through the X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(focusCommandLine());
  bool repeated = false;
  std::vector<Step> steps = {
    {[&]() { return asking(d, "first point"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("0,10"))); }},
    {[&]() { return asking(d, "next point"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("5,10"))); }},
    {[&]() { return asking(d, "next point") && drawnLines(d).size() == 1; }, [&]() { EXPECT_TRUE(enter(QString())); }},
    {[&]() { return d->IsQuiescent() && drawnLines(d).size() == 1; },
     [&]() {
       QTest::qWait(QApplication::doubleClickInterval() + 50);
       EXPECT_TRUE(pointerTo(d, pixelOf(d, OdGePoint3d(15, 12, 0))) &&
                   xdotool({QStringLiteral("click"), QStringLiteral("1")}));
     }},
    {[&]() { return asking(d, "opposite corner"); },
     [&]() { EXPECT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")})); }},
    {[&]() { return d->IsQuiescent(); },
     [&]() {
       EXPECT_TRUE(focusCommandLine());
       screen(d, "repeat-before-enter.png");
       EXPECT_TRUE(enter(QString()));
     }},
    {[&]() { return asking(d, "first point"); },
     [&]() {
       repeated = true;
       screen(d, "repeat-line.png");
       EXPECT_TRUE(enter(QStringLiteral("0,12")));
     }},
    {[&]() { return asking(d, "next point"); }, [&]() { EXPECT_TRUE(enter(QStringLiteral("5,12"))); }},
    {[&]() { return asking(d, "next point") && drawnLines(d).size() == 2; }, [&]() { EXPECT_TRUE(enter(QString())); }},
    {[&]() { return d->IsQuiescent() && drawnLines(d).size() == 2; }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("LINE"))); }, 20000);
  if (!repeated)
    screen(d, "repeat-failed.png");
  EXPECT_TRUE(repeated) << "Enter did not repeat LINE; prompt: " << promptOf(d).toQString().toStdString();
  EXPECT_EQ(d->GetLastCommandName(false), CJxString(L"LINE"));
}

// While DELETE asks for objects, a click on the line takes it and a
// Shift+click on it takes it out again: Enter then erases nothing.
TEST_F(MainTrackerOnScreen, AShiftClickWhileACommandSelectsTakesTheLineOut)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks that answer a prompt need an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(focusCommandLine());
  const QPoint on = pixelOf(d, OdGePoint3d(3, 0, 0));
  auto held = [&]() {
    CJxSelectionSet* set = d->GetJxUserIOImpl()->GetJxCurrentSelectionSet();
    return set && set != d->GetJxMainSelectionSet() ? set->GetLength() : -1;
  };
  auto clickAt = [&](Qt::KeyboardModifiers modifiers) {
    // Past the double-click time, so that the press is a click of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(view(d), on);
    QTest::mouseClick(view(d), Qt::LeftButton, modifiers, on);
  };
  std::vector<Step> steps = {
    {[&]() { return asking(d, "objects"); }, [&]() { clickAt(Qt::NoModifier); }},
    {[&]() { return asking(d, "objects") && held() == 1; }, [&]() { clickAt(Qt::ShiftModifier); }},
    {[&]() { return asking(d, "objects") && held() == 0; }, [&]() { EXPECT_TRUE(enter(QString())); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("DELETE"))); }, 15000);
  EXPECT_EQ(linesOf(d), 1) << "the line was erased; " << held() << " held at \""
                           << promptOf(d).toQString().toStdString() << "\"";
}

// With PICKADD 0 a click replaces what DELETE holds, but a Shift+click
// adds: the two lines clicked, the second with Shift, are both erased.
TEST_F(MainTrackerOnScreen, WithPickAddOffAShiftClickAdds)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks that answer a prompt need an X server";
  path = dir.filePath(QStringLiteral("two.dxf"));
  const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                            "doc = ezdxf.new('R2010')\n"
                                            "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                            "doc.modelspace().add_line((0, 5), (10, 5))\n"
                                            "doc.modelspace().add_line((0, 10), (10, 10))\n"
                                            "doc.saveas(sys.argv[1])\n"),
                             {path});
  ASSERT_TRUE(out.isEmpty()) << out.toStdString();
  CJxDocumentImpl* d = openAt(10, 2.5, 30);
  ASSERT_NE(d, nullptr);
  OdDbHostAppServices* host = odDbHostServicesOf(d->GetJxDatabase());
  ASSERT_NE(host, nullptr);
  const int pickAdd = host->getPICKADD();
  host->setPICKADD(0);
  ASSERT_TRUE(focusCommandLine());
  auto held = [&]() {
    CJxSelectionSet* set = d->GetJxUserIOImpl()->GetJxCurrentSelectionSet();
    return set && set != d->GetJxMainSelectionSet() ? set->GetLength() : -1;
  };
  auto clickAt = [&](const OdGePoint3d& p, Qt::KeyboardModifiers modifiers) {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint on = pixelOf(d, p);
    QTest::mouseMove(view(d), on);
    QTest::mouseClick(view(d), Qt::LeftButton, modifiers, on);
  };
  std::vector<Step> steps = {
    {[&]() { return asking(d, "objects"); }, [&]() { clickAt(OdGePoint3d(3, 0, 0), Qt::NoModifier); }},
    // A plain click replaces the first line by the third.
    {[&]() { return asking(d, "objects") && held() == 1; }, [&]() { clickAt(OdGePoint3d(3, 10, 0), Qt::NoModifier); }},
    {[&]() { return asking(d, "objects") && held() == 1; }, [&]() { clickAt(OdGePoint3d(3, 5, 0), Qt::ShiftModifier); }},
    {[&]() { return asking(d, "objects") && held() == 2; }, [&]() { EXPECT_TRUE(enter(QString())); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("DELETE"))); }, 15000);
  host->setPICKADD(pickAdd);
  EXPECT_EQ(linesOf(d), 1) << held() << " held at \"" << promptOf(d).toQString().toStdString() << "\"";
}

// With PICKDRAG 1 a window is pressed at one corner, dragged and released
// at the other: the release ends it, and DELETE erases the line inside.
TEST_F(MainTrackerOnScreen, WithPickDragAWindowEndsWhereTheButtonComesUp)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks that answer a prompt need an X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  JxSendCommand(true, d, nullptr, 5005, L"PICKDRAG", 5005, L"1", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && services().GetHostAppServicesImpl()->getPICKDRAG() == 1; }));
  ASSERT_TRUE(focusCommandLine());
  const QPoint from = pixelOf(d, OdGePoint3d(-2, -2, 0));
  const QPoint to = pixelOf(d, OdGePoint3d(12, 2, 0));
  auto held = [&]() {
    CJxSelectionSet* set = d->GetJxUserIOImpl()->GetJxCurrentSelectionSet();
    return set && set != d->GetJxMainSelectionSet() ? set->GetLength() : -1;
  };
  std::vector<Step> steps = {
    {[&]() { return asking(d, "objects"); },
     [&]() {
       QTest::qWait(QApplication::doubleClickInterval() + 50);
       QTest::mouseMove(view(d), from);
       QTest::mousePress(view(d), Qt::LeftButton, Qt::NoModifier, from);
     }},
    {[&]() { return !asking(d, "objects"); },
     [&]() {
       QTest::mouseMove(view(d), (from + to) / 2);
       QTest::mouseMove(view(d), to);
       QTest::mouseRelease(view(d), Qt::LeftButton, Qt::NoModifier, to);
     }},
    {[&]() { return asking(d, "objects") && held() == 1; },
     [&]() {
       screen(d, "pickdrag-window.png");
       EXPECT_TRUE(enter(QString()));
     }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("DELETE"))); }, 15000);
  EXPECT_EQ(linesOf(d), 0) << "the window did not take the line; " << held() << " held at \""
                           << promptOf(d).toQString().toStdString() << "\"";
  JxSendCommand(true, d, nullptr, 5005, L"PICKDRAG", 5005, L"0", 5000);
}

// ZOOM typed zooms, Z does too; a click selects the line, DELETE typed
// erases it; QSAVE typed saves the drawing (ezdxf reads it back).
TEST_F(MainTrackerOnScreen, CommandsTypedByTheirNamesAndAliasesRun)
{
  if (!onRealScreen())
    GTEST_SKIP() << "keys through the X server";
  CJxDocumentImpl* d = openLine();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(focusCommandLine());
  auto center = [d]() { return d->GetJxDatabase()->getSysVar(L"VIEWCTR")->getPoint3d(); };
  OdGePoint3d afterZoom, afterZ;
  const QDateTime written = QFileInfo(path).lastModified();
  QTest::qWait(1100);  // a save shows in the file's time
  // Each answer typed once its prompt shows, as a user types it.
  auto answer = [&](const char* prompt, const char* text) {
    return Step{[d, prompt]() { return asking(d, prompt); },
                [text]() { EXPECT_TRUE(enter(QString::fromLatin1(text))); }};
  };
  std::vector<Step> steps = {
    answer("corner of window", "W"),
    answer("first corner", "-2,-10"),
    answer("opposite corner", "12,10"),
    {[&]() { return d->IsQuiescent() && !center().isEqualTo(OdGePoint3d(10, 2.5, 0)); },
     [&]() {
       afterZoom = center();
       EXPECT_TRUE(enter(QStringLiteral("Z")));
     }},
    answer("corner of window", "W"),
    answer("first corner", "0,-2"),
    answer("opposite corner", "10,8"),
    {[&]() { return d->IsQuiescent() && !center().isEqualTo(afterZoom); },
     [&]() {
       afterZ = center();
       screen(d, "typed-zoom.png");
       click(d, OdGePoint3d(3, 0, 0));
     }},
    {[&]() { return d->IsQuiescent() && d->GetJxMainSelectionSet()->GetLength() == 1; },
     [&]() { EXPECT_TRUE(enter(QStringLiteral("DELETE"))); }},
    {[&]() { return d->IsQuiescent() && d->GetJxMainSelectionSet()->IsEmpty(); },
     [&]() { EXPECT_TRUE(enter(QStringLiteral("QSAVE"))); }},
    {[&]() { return d->IsQuiescent() && QFileInfo(path).lastModified() != written; }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("ZOOM"))); }, 20000);
  if (afterZoom.isEqualTo(OdGePoint3d()))
    screen(d, "typed-failed.png");
  EXPECT_TRUE(afterZoom.isEqualTo(OdGePoint3d(5, 0, 0), OdGeTol(1e-6))) << afterZoom.x << "," << afterZoom.y;
  EXPECT_TRUE(afterZ.isEqualTo(OdGePoint3d(5, 3, 0), OdGeTol(1e-6))) << afterZ.x << "," << afterZ.y;
  EXPECT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "print(len(ezdxf.readfile(sys.argv[1]).modelspace().query('LINE')))\n"),
                   {path}),
            QStringLiteral("0"));
}

// A sheet S1 that ezdxf writes, over a model of a small red square: a
// viewport A at 1:2 about the model's (50, 50) centred at (80, 105) on the
// paper, and B at 1:1 about the same point centred at (220, 105), each 100
// square. The single click, the double click and a typed LINE, as a user
// clicks and types them.
TEST_F(MainTrackerOnScreen, AClickOnASheetMakesItsViewportCurrentWhereTypedCommandsDraw)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks and keys through the X server";
  CJxDocumentImpl* d = openSheet(QStringLiteral("doc.modelspace().add_solid([(0, 0), (20, 0), (0, 20), (20, 20)],\n"
                                                "                           dxfattribs={'color': 1})\n"
                                                "for x, h in [(80, 200), (220, 100)]:\n"
                                                "    s1.add_viewport(center=(x, 105), size=(100, 100),\n"
                                                "                    view_center_point=(50, 50), view_height=h)\n"));
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  // The viewports' numbers, A's and B's, as the drawing holds them.
  std::vector<int> numbers;
  {
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
      if (OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get()))
        if (vp->number() != 1)
          numbers.push_back(vp->number());
  }
  ASSERT_EQ(numbers.size(), 2u);
  const int a = numbers[0], b = numbers[1];
  ASSERT_NE(a, b);
  auto cvport = [db]() { return int(db->getSysVar(L"CVPORT")->getInt16()); };
  ASSERT_EQ(cvport(), 1) << "the sheet opens on its paper";
  struct Gesture {
    const char* what;
    bool twice;
    double x, y;
    int cvport;
  };
  const Gesture gestures[] = {
    {"a click inside B", false, 250, 80, b},
    {"a click inside A", false, 60, 80, a},
    {"a click on the paper while the model is worked in", false, 150, 190, a},
    {"a double click on the paper outside them", true, 150, 190, 1},
    {"a double click inside A", true, 60, 80, a},
  };
  for (const Gesture& g : gestures) {
    if (g.twice)
      EXPECT_TRUE(doubleClickPaper(d, g.x, g.y));
    else
      clickPixel(d, paperPixel(d, g.x, g.y));
    EXPECT_TRUE(waitFor([&]() { return cvport() == g.cvport; }, 30000)) << g.what << ": CVPORT " << cvport();
    QTest::qWait(150);
    EXPECT_TRUE(d->IsQuiescent()) << g.what << " starts no window selection: " << promptOf(d).toQString().toStdString();
    EXPECT_TRUE(d->GetJxMainSelectionSet()->IsEmpty()) << g.what;
    if (!d->IsQuiescent())
      key("Escape", Qt::Key_Escape);
  }
  screen(d, "sheet-viewport-current.png");
  // A LINE typed with its points: in the model, seen through both
  // viewports.
  ASSERT_TRUE(focusCommandLine());
  auto answer = [&](const char* prompt, const char* text) {
    return Step{[d, prompt]() { return asking(d, prompt); },
                [text]() { EXPECT_TRUE(enter(QString::fromLatin1(text))); }};
  };
  auto modelLines = [db]() {
    int n = 0;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      n += !OdDbLine::cast(it->objectId().openObject().get()).isNull();
    return n;
  };
  std::vector<Step> steps = {
    answer("first point", "60,60"),
    answer("next point", "90,90"),
    {[&]() { return asking(d, "next point") && modelLines() == 1; }, []() { EXPECT_TRUE(enter(QString())); }},
    {[d]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("_LINE"))); }, 15000);
  int inModel = 0, onSheet = 0;
  for (const OdDbObjectId& space : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr line = OdDbLine::cast(it->objectId().openObject().get())) {
        (space == db->getModelSpaceId() ? inModel : onSheet) += 1;
        EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(60, 60, 0))) << line->startPoint().x;
        EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(90, 90, 0))) << line->endPoint().x;
      }
  }
  EXPECT_EQ(inModel, 1) << "the line lands in the model";
  EXPECT_EQ(onSheet, 0);
  const QImage image = screen(d, "sheet-typed-line.png");
  // The model's (75, 75), the line's middle: on the paper at (92.5, 117.5)
  // through A at 1:2 and at (245, 130) through B; the paper's (150, 150)
  // between them stays empty.
  auto inked = [&](double x, double y) {
    const QPoint at = paperOnScreen(d, x, y);
    const QRgb background = image.pixel(paperOnScreen(d, 150, 150));
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        n += image.valid(at.x() + dx, at.y() + dy) && image.pixel(at.x() + dx, at.y() + dy) != background;
    return n;
  };
  EXPECT_GT(inked(92.5, 117.5), 0) << "the line through A";
  EXPECT_GT(inked(245, 130), 0) << "the line through B";
  EXPECT_EQ(inked(150, 140), 0) << "nothing between the viewports";
}

// A sheet whose viewport shows the model at 1:2, centred at (110, 105) on
// the paper about the model's (50, 50), 160 square; the model holds a line
// E (10,10)-(30,10), a line K (60,30)-(100,30) and a line F (-140,5)-
// (-130,5) that the viewport does not show. Worked in through the
// viewport, a LINE takes its clicked points in the model: the first where
// the pixel clicked shows the model, the second two pixels beside K's end
// on that end by the running snap; a crossing window from beside E to the
// paper left of the viewport selects what it meets as the viewport shows
// it, E alone, which DELETE erases. ezdxf reads the result.
TEST_F(MainTrackerOnScreen, ClicksThroughASheetsViewportLandInTheModelUnderThem)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks that answer a prompt need an X server";
  CJxDocumentImpl* d = openSheet(QStringLiteral("doc.modelspace().add_line((10, 10), (30, 10))\n"
                                                "doc.modelspace().add_line((60, 30), (100, 30))\n"
                                                "doc.modelspace().add_line((-140, 5), (-130, 5))\n"
                                                "s1.add_viewport(center=(110, 105), size=(160, 160),\n"
                                                "                view_center_point=(50, 50), view_height=320)\n"));
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  // The paper's point that shows the model's, and back.
  auto paperOf = [](double x, double y) { return QPointF(110 + (x - 50) / 2, 105 + (y - 50) / 2); };
  auto modelOf = [](const QPointF& paper) {
    return OdGePoint3d(50 + (paper.x() - 110) * 2, 50 + (paper.y() - 105) * 2, 0);
  };
  auto pixelOfModel = [&](double x, double y) {
    const QPointF paper = paperOf(x, y);
    return paperPixel(d, paper.x(), paper.y());
  };
  auto device = dynamic_cast<CJxDisplayDeviceImpl*>(d->GetJxDisplayDevice());
  ASSERT_NE(device, nullptr);
  const CJxScenePainter::PixelMap sheet = device->View().GetPixelMap();
  // A model unit is half a paper unit: one pixel's worth of the model.
  const double pixel = 2 / sheet.scale;
  ASSERT_TRUE(doubleClickPaper(d, 110, 150));
  ASSERT_TRUE(waitFor([&]() { return !db->sheetViewportId().isNull() && d->IsQuiescent(); }, 30000))
    << "the double click works in the model through the viewport";
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"0", 5000);
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"1", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && host->getOSMODE() == 1; }));
  ASSERT_TRUE(focusCommandLine());

  const QPoint first = pixelOfModel(20, 60);
  const QPoint beside = pixelOfModel(100, 30) + QPoint(2, 1);
  int marker = -1;
  const size_t before = drawnLines(d).size();
  std::vector<Step> steps = {
    {[&]() { return asking(d, "first point"); },
     [&]() {
       EXPECT_TRUE(pointerTo(d, first));
       QTest::qWait(100);
       EXPECT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
     }},
    {[&]() { return asking(d, "next point"); },
     [&]() {
       EXPECT_TRUE(pointerTo(d, beside));
       waitFor([&]() { return d->GetJxUserIOImpl()->GetOsnapPoint() != nullptr; }, 1500);
       const QImage image = screen(d, "sheet-viewport-snap.png");
       const QPoint at = view(d)->mapToGlobal(pixelOfModel(100, 30));
       marker = std::max({markerPixels(image, at, -6), markerPixels(image, at, -5), markerPixels(image, at, -4)});
       EXPECT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
     }},
    {[&]() { return asking(d, "next point") && drawnLines(d).size() == before + 1; },
     [&]() { EXPECT_TRUE(enter(QString())); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("_LINE"))); }, 15000);
  EXPECT_GE(marker, 3) << "no snap marker at K's end through the viewport";

  // A crossing window from the model's (40, 20) to the paper's (10, 80),
  // the model's (-150, 0) beyond the viewport, clicked with no command;
  // then DELETE.
  const QPoint from = pixelOfModel(40, 20), to = paperPixel(d, 10, 80);
  std::vector<Step> window = {
    {[&]() { return asking(d, "opposite corner"); }, [&]() { clickPixel(d, to); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(window, [&]() { clickPixel(d, from); }, 15000);
  EXPECT_EQ(d->GetJxMainSelectionSet()->GetLength(), 1) << "the window selects E alone, not F beyond the viewport";
  screen(d, "sheet-viewport-window.png");
  ASSERT_TRUE(focusCommandLine());
  const QDateTime written = QFileInfo(path).lastModified();
  std::vector<Step> rest = {
    {[&]() { return d->IsQuiescent() && d->GetJxMainSelectionSet()->IsEmpty(); },
     [&]() { EXPECT_TRUE(enter(QStringLiteral("_QSAVE"))); }},
    {[&]() { return d->IsQuiescent() && QFileInfo(path).lastModified() != written; }, []() {}},
  };
  Drive(rest, [&]() { EXPECT_TRUE(enter(QStringLiteral("_DELETE"))); }, 15000);
  ASSERT_NE(QFileInfo(path).lastModified(), written) << d->GetOutputContent().toPlainText().toStdString();

  const QStringList lines = python(QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "print(len(doc.layouts.get('S1').query('LINE')))\n"
                                                  "for l in doc.modelspace().query('LINE'):\n"
                                                  "    s, e = l.dxf.start, l.dxf.end\n"
                                                  "    print('%.6f %.6f %.6f %.6f' % (s.x, s.y, e.x, e.y))\n"),
                                   {path})
                              .split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("0")) << "nothing on the sheet";
  EXPECT_EQ(lines[1], QStringLiteral("60.000000 30.000000 100.000000 30.000000")) << "K stays, E is erased";
  EXPECT_EQ(lines[2], QStringLiteral("-140.000000 5.000000 -130.000000 5.000000")) << "F stays";
  const QStringList drawn = lines[3].split(QLatin1Char(' '));
  ASSERT_EQ(drawn.size(), 4);
  // The model's point under the middle of the pixel clicked.
  const OdGePoint3d under = modelOf(sheet.Unmap(QPointF(first) + QPointF(0.5, 0.5)));
  EXPECT_NEAR(drawn[0].toDouble(), under.x, pixel) << "the first point clicked";
  EXPECT_NEAR(drawn[1].toDouble(), under.y, pixel);
  EXPECT_NEAR(drawn[0].toDouble(), 20, 2 * pixel);
  EXPECT_NEAR(drawn[1].toDouble(), 60, 2 * pixel);
  EXPECT_EQ(drawn[2] + QLatin1Char(' ') + drawn[3], QStringLiteral("100.000000 30.000000")) << "snapped to K's end";
}

// The view of the first viewport of the sheet: the model shown (left,
// bottom, right, top) and the viewport's id.
struct ViewportView {
  OdDbObjectId id;
  QRectF model;
  QPointF centre;
  double height = 0;
  OdGePoint3d paperCentre;
};

ViewportView firstViewport(OdDbDatabase* db)
{
  ViewportView view;
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it.isNull() && !it->done(); it->step())
    if (OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get()))
      if (vp->number() != 1 && vp->height() > 0) {
        const double h = vp->viewHeight(), w = h * vp->width() / vp->height();
        view.id = it->objectId();
        view.centre = QPointF(vp->viewCenter().x + vp->viewTarget().x, vp->viewCenter().y + vp->viewTarget().y);
        view.height = h;
        view.model = QRectF(view.centre.x() - w / 2, view.centre.y() - h / 2, w, h);
        view.paperCentre = vp->centerPoint();
        return view;
      }
  return view;
}

TEST_F(MainTrackerOnScreen, ZoomWheelAndPanInAViewportWorkedInChangeItsViewNotTheSheets)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks, wheel and keys through the X server";
  path = dir.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  CJxDocumentImpl* d = openAt(6000, 4000, 10000);
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  // The sheet's tab clicked: the sheet gets its first viewport.
  CJxTabBar* tabs = d->GetJxDocumentWindow()->GetSheetTabBar();
  ASSERT_GE(tabs->count(), 2);
  const QPoint tab = tabs->mapToGlobal(tabs->tabRect(1).center());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(tab.x()), QString::number(tab.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.15"), QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(waitFor([&]() {
    return db->getActiveLayoutBTRId() == db->getPaperSpaceId() && !firstViewport(db).id.isNull() && d->IsQuiescent();
  })) << "Layout1 is made current";
  const ViewportView first = firstViewport(db);
  EXPECT_TRUE(first.model.contains(QRectF(0, 0, 12000, 8000)))
    << "the whole plan is shown: " << first.model.left() << " " << first.model.top() << " " << first.model.right()
    << " " << first.model.bottom();
  EXPECT_GT(std::max(12000 / first.model.width(), 8000 / first.model.height()), 0.9) << "and fills the viewport";
  screen(d, "plan-sheet.png");

  // Clicked corners where they are, without the running snaps.
  JxSendCommand(true, d, nullptr, 5005, L"OSMODE", 5005, L"0", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && services().GetHostAppServicesImpl()->getOSMODE() == 0; }));
  // A double click inside the viewport works in the model through it.
  ASSERT_TRUE(doubleClickPaper(d, first.paperCentre.x, first.paperCentre.y + 20));
  ASSERT_TRUE(waitFor([&]() { return db->sheetViewportId() == first.id && d->IsQuiescent(); }))
    << "CVPORT " << db->getSysVar(L"CVPORT")->getInt16();
  auto* device = dynamic_cast<CJxDisplayDeviceImpl*>(d->GetJxDisplayDevice());
  ASSERT_NE(device, nullptr);
  const OdGePoint2d sheetCentre = device->View().GetCenter();
  const double sheetHeight = device->View().GetViewHeight();
  auto sheetKept = [&]() {
    return device->View().GetCenter() == sheetCentre && device->View().GetViewHeight() == sheetHeight;
  };
  // The model a pixel of the screen shows through the viewport.
  const double pixel = d->GetActiveJxView()->GetPixelSize();

  // ZOOM Window with its corners clicked.
  ASSERT_TRUE(focusCommandLine());
  std::vector<Step> steps = {
    {[&]() { return asking(d, "corner of window"); }, []() { EXPECT_TRUE(enter(QStringLiteral("_W"))); }},
    {[&]() { return asking(d, "first corner"); }, [&]() { clickPixel(d, pixelOf(d, OdGePoint3d(1000, 1000, 0))); }},
    {[&]() { return asking(d, "opposite corner"); },
     [&]() { clickPixel(d, pixelOf(d, OdGePoint3d(5000, 4000, 0))); }},
    {[&]() { return d->IsQuiescent(); }, []() {}},
  };
  Drive(steps, [&]() { EXPECT_TRUE(enter(QStringLiteral("_ZOOM"))); }, 15000);
  const ViewportView zoomed = firstViewport(db);
  const double shape = first.model.height() / first.model.width();
  EXPECT_NEAR(zoomed.centre.x(), 3000, 3 * pixel) << "the window's middle";
  EXPECT_NEAR(zoomed.centre.y(), 2500, 3 * pixel);
  EXPECT_NEAR(zoomed.height, std::max(3000.0, 4000 * shape), 6 * pixel) << "the window fits the viewport";
  EXPECT_TRUE(sheetKept()) << "the sheet stays as it was";

  // A wheel notch forward over the viewport zooms its view in about the
  // model point under the pointer.
  const QPoint over = pixelOf(d, OdGePoint3d(2000, 2000, 0));
  const OdGePoint3d under = d->GetActiveJxView()->PixelToWorld(QPointF(over) + QPointF(0.5, 0.5));
  ASSERT_TRUE(pointerTo(d, over));
  QTest::qWait(100);
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("4")}));
  ASSERT_TRUE(waitFor([&]() { return firstViewport(db).height < zoomed.height; })) << "the wheel zooms the viewport";
  const ViewportView wheeled = firstViewport(db);
  const OdGePoint3d stays = d->GetActiveJxView()->PixelToWorld(QPointF(over) + QPointF(0.5, 0.5));
  EXPECT_NEAR(stays.x, under.x, pixel) << "about the pointer";
  EXPECT_NEAR(stays.y, under.y, pixel);
  EXPECT_TRUE(sheetKept()) << "the wheel leaves the sheet";

  // The middle button held and moved pans the viewport's model with it.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QPoint global = view(d)->mapToGlobal(over);
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("2"), QStringLiteral("sleep"), QStringLiteral("0.1"),
                       QStringLiteral("mousemove"), QString::number(global.x() + 40), QString::number(global.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mouseup"), QStringLiteral("2")}));
  ASSERT_TRUE(waitFor([&]() { return firstViewport(db).centre.x() < wheeled.centre.x() - 1; })) << "the pan moves it";
  const double moved = wheeled.centre.x() - firstViewport(db).centre.x();
  EXPECT_NEAR(moved / d->GetActiveJxView()->GetPixelSize(), 40, 3) << "40 pixels of the model";
  EXPECT_NEAR(firstViewport(db).height, wheeled.height, 1e-9) << "a pan keeps the scale";
  EXPECT_TRUE(sheetKept()) << "the pan leaves the sheet";
  screen(d, "plan-viewport-zoomed.png");

  // The view the viewport keeps is the one saved.
  ASSERT_TRUE(focusCommandLine());
  const QDateTime written = QFileInfo(path).lastModified();
  std::vector<Step> save = {
    {[&]() { return d->IsQuiescent() && QFileInfo(path).lastModified() != written; }, []() {}},
  };
  Drive(save, [&]() { EXPECT_TRUE(enter(QStringLiteral("_QSAVE"))); }, 15000);
  const ViewportView kept = firstViewport(db);
  EXPECT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                  "v = [v for v in doc.layouts.get('Layout1').query('VIEWPORT') if v.dxf.id != 1][0]\n"
                                  "c = v.dxf.view_center_point\n"
                                  "print('%.3f %.3f %.3f' % (c.x, c.y, v.dxf.view_height))\n"),
                   {path})
              .toStdString(),
            QStringLiteral("%1 %2 %3")
              .arg(kept.centre.x(), 0, 'f', 3)
              .arg(kept.centre.y(), 0, 'f', 3)
              .arg(kept.height, 0, 'f', 3)
              .toStdString());
}

// A sheet's paper with a line A beside a viewport (x 30 to 190) and a line
// B over it; the model holds a line M that the viewport shows beside B. On
// the paper a click on A selects A; a window from the paper beside the
// viewport about A takes A alone; a crossing window from there into the
// viewport takes B and the viewport whose edge it crosses, not M.
TEST_F(MainTrackerOnScreen, PicksAndWindowsOnASheetsPaperTakeTheSheetsEntities)
{
  if (!onRealScreen())
    GTEST_SKIP() << "clicks through the X server";
  CJxDocumentImpl* d = openSheet(QStringLiteral("doc.modelspace().add_line((40, 95), (100, 95))\n"
                                                "s1.add_viewport(center=(110, 105), size=(160, 160),\n"
                                                "                view_center_point=(50, 50), view_height=160)\n"
                                                "s1.add_line((200, 40), (280, 40))\n"
                                                "s1.add_line((130, 145), (180, 145))\n"));
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  ASSERT_EQ(db->getSysVar(L"CVPORT")->getInt16(), 1) << "on the paper";
  auto selected = [&]() {
    QStringList what;
    for (const OdDbObjectId& id : d->GetJxMainSelectionSet()->GetIdArray()) {
      OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
      OdDbLinePtr line = OdDbLine::cast(e.get());
      const QString space = e->ownerId() == db->getModelSpaceId() ? QStringLiteral("model") : QStringLiteral("sheet");
      what << (line.isNull() ? space + QStringLiteral(" other")
                             : space + QStringLiteral(" %1,%2").arg(line->startPoint().x).arg(line->startPoint().y));
    }
    what.sort();
    return what.join(QLatin1Char(' '));
  };
  auto clear = [&]() {
    key("Escape", Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&]() { return d->GetJxMainSelectionSet()->IsEmpty(); }));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  };
  clickPixel(d, paperPixel(d, 240, 40));
  ASSERT_TRUE(waitFor([&]() { return d->IsQuiescent() && !d->GetJxMainSelectionSet()->IsEmpty(); }));
  EXPECT_EQ(selected().toStdString(), "sheet 200,40") << "the pick takes the sheet's line";
  clear();
  struct Window {
    const char* what;
    double fromX, fromY, toX, toY;
    const char* selected;
  } windows[] = {
    {"a window about A", 195, 30, 290, 60, "sheet 200,40"},
    {"a crossing window into the viewport", 195, 160, 120, 140, "sheet 130,145 sheet other"},
  };
  for (const Window& w : windows) {
    std::vector<Step> steps = {
      {[&]() { return asking(d, "opposite corner"); }, [&]() { clickPixel(d, paperPixel(d, w.toX, w.toY)); }},
      {[&]() { return d->IsQuiescent(); }, []() {}},
    };
    Drive(steps, [&]() { clickPixel(d, paperPixel(d, w.fromX, w.fromY)); }, 15000);
    EXPECT_EQ(selected().toStdString(), w.selected) << w.what;
    EXPECT_EQ(db->getSysVar(L"CVPORT")->getInt16(), 1) << w.what << " stays on the paper";
    screen(d, "sheet-paper-window.png");
    clear();
  }
}

} // namespace
