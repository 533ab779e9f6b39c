// The sample drawing in the main window on a screen: the window and its
// docks, the drawing window in the area, the geometry where it lies on the
// screen, a click answering LINE's first point, the wheel zooming about the
// pointer and the zoomed view kept in the saved drawing. On a real X server
// (QT_QPA_PLATFORM=xcb, under Xvfb) a picture of the whole screen is saved
// and its path printed; offscreen the window's own picture is used. A
// shortcut key of a group file, pressed on the X server (xdotool) or sent
// to the window offscreen, runs its macro in the drawing.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxDocumentWindow.h"
#include "CJxDatabaseImpl.h"
#include "CJxWorkspaceImpl.h"
#include "JxCustomEvents.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QDockWidget>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>


namespace {

// Any platform plugin other than xcb takes the offscreen branches: the window's own picture and
// keys sent through QTest.
bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Counts the pixels of exactly this colour in a square of side 2 * radius + 1 around the point;
// radius 2 looks at 25 pixels. The mask drops the alpha byte, so colours are passed as 0xRRGGBB.
// Positions outside the image are skipped, so a point far outside gives 0, the same as no match.
int near(const QImage& image, const QPoint& at, QRgb color, int radius)
{
  int hits = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == color)
        ++hits;
  return hits;
}

class MainWindowOnScreen : public ShellTest {
protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on a window that
  // is exposed. The fixed size keeps the pixel positions computed from the view comparable between
  // runs.
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // The picture: of the whole screen on a real display, else the window's.
  QImage picture(QPoint& origin)
  {
    // Pending events are handled first; the wait goes on handling events and gives the painted
    // content time to reach the display before it is grabbed.
    QApplication::processEvents();
    QTest::qWait(200);
    if (onRealScreen()) {
      // Origin is the global position of the picture's pixel (0, 0). The screen's picture starts
      // at global (0, 0), the window's at its own top left corner.
      origin = QPoint(0, 0);
      return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    origin = window->mapToGlobal(QPoint(0, 0));
    return window->grab().toImage();
  }
};

TEST_F(MainWindowOnScreen, TheSampleOpensInItsDrawingWindowAndAnswersClicksAndTheWheel)
{
  EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
  for (const char* name : {"CommandWindow", "PropertyWindow", "OptionToolBar", "MatrixToolbarWindow"})
    EXPECT_NE(window->findChild<QDockWidget*>(QLatin1String(name)), nullptr) << name;
  // Opened as a drawing handed to the window is.
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
  // QFile::copy carries the permissions over, so a read-only sample would give a copy that
  // SaveFile further down could not overwrite.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  // A posted event must be on the heap, since the event queue deletes it. It is delivered by the
  // processEvents call that follows; the active document is read only after that.
  QCoreApplication::postEvent(window, new CJxOpenFileEvent(path));
  QApplication::processEvents();
  auto* d = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  ASSERT_NE(d, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(d->GetDocumentWindow()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(window->GetWorkspaceImpl()->subWindowList().contains(sub));
  EXPECT_TRUE(sub->isMaximized());
  QWidget* view = d->GetOverallWindow();
  CJxView* v = d->GetActiveJxView();
  ASSERT_NE(v, nullptr);

  // The geometry where it lies: walls white, the circle, the green title.
  QPoint origin;
  const QImage screen = picture(origin);
  if (onRealScreen()) {
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("mainwindow-screen.png"));
    ASSERT_TRUE(screen.save(png));
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  // Goes from drawing point to view pixel, to global position, to picture pixel. With the view's
  // corner at global (200, 100) and origin (0, 0), view pixel (10, 20) is picture pixel (210,
  // 120).
  auto at = [&](double x, double y) {
    return view->mapToGlobal(v->WorldToPixel(OdGePoint3d(x, y, 0)).toPoint()) - origin;
  };
  // The margin of 2 pixels allows for rounding to whole pixels.
  EXPECT_GT(near(screen, at(6000, 2000), 0xFFFFFF, 2), 0) << "a wall";
  EXPECT_GT(near(screen, at(9600, 5000), 0xFFFFFF, 2), 0) << "the circle's right";
  EXPECT_GT(near(screen, at(8400, 5000), 0xFFFFFF, 2), 0) << "the circle's left";
  // The two points before lie 600 to either side of (9000, 5000). No white within 4 pixels of that
  // centre shows that the circle is drawn as an outline, not filled.
  EXPECT_EQ(near(screen, at(9000, 5000), 0xFFFFFF, 4), 0) << "inside the circle";
  int title = 0;
  // Samples 50 points, x = 500, 520 to 1480, because it is not known where the letters' strokes
  // fall. Neighbouring squares may overlap and count a pixel twice, so the sum only tells zero
  // from non-zero.
  for (double x = 500; x < 1500; x += 20)
    title += near(screen, at(x, 8450), 0x00FF00, 3);
  EXPECT_GT(title, 0) << "the text";

  // A click answers LINE's first point with the drawing point under it.
  const QPoint click(view->width() / 3, view->height() / 2);
  // The half pixel takes the centre of the clicked pixel. The start point is compared to 1e-6, so
  // the corner of the pixel would not do.
  const OdGePoint3d under = v->PixelToWorld(QPointF(click) + QPointF(0.5, 0.5));
  CJxCommandLine* line = commandLine();
  // The sample has entities of its own, so the new line is checked against this count and not
  // against a fixed number.
  const size_t before = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get())
                          ->entities().size();
  // Each step pairs a condition with the input to give once it holds: the click for the first
  // point, a relative second point, then an empty Return to end LINE. The last condition looks at
  // the database, so Return comes only after the segment exists. The closing function types the
  // command that starts it all.
  Drive({{[&]() { return promptOf(d).toQString().contains(QLatin1String("first point")); },
          [&]() {
            QTest::mouseMove(view, click);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, click);
          }},
         {[&]() { return promptOf(d).toQString().contains(QLatin1String("next point")); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("@100,0"));
            QTest::keyClick(line, Qt::Key_Return);
          }},
         {[&]() {
            return OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get())
                     ->entities()
                     .size() == before + 1;
          },
          [&]() { QTest::keyClick(line, Qt::Key_Return); }}},
        [&]() {
          QTest::keyClicks(line, QStringLiteral("_LINE"));
          QTest::keyClick(line, Qt::Key_Space);
        });
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  ASSERT_EQ(space->entities().size(), before + 1);
  // The newest entity stands last in model space; the cast gives null if it is not a line.
  OdDbLinePtr drawn = OdDbLine::cast(OdDbObjectId(space->entities().back()).safeOpenObject().get());
  ASSERT_FALSE(drawn.isNull());
  EXPECT_NEAR(drawn->startPoint().x, under.x, 1e-6);
  EXPECT_NEAR(drawn->startPoint().y, under.y, 1e-6);

  // The wheel zooms about the pointer: the point under it stays.
  const QPoint pointer(view->width() * 2 / 3, view->height() / 3);
  const OdGePoint3d fixed = v->PixelToWorld(QPointF(pointer));
  const double height = v->fieldHeight();
  // An angle delta of 120 is one notch of a usual wheel, turned away from the user. sendEvent
  // delivers at once and takes no ownership, so this event can live on the stack.
  QWheelEvent wheel(QPointF(pointer), view->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_LT(v->fieldHeight(), height);
  const OdGePoint3d still = v->PixelToWorld(QPointF(pointer));
  // The tolerance is one pixel at the new zoom, as GetPixelSize is read after the wheel event.
  EXPECT_NEAR(still.x, fixed.x, v->GetPixelSize());
  EXPECT_NEAR(still.y, fixed.y, v->GetPixelSize());
  // Centre and height are copied before Destroy closes the drawing; v and d are not used after it.
  const OdGePoint3d centre = v->target();
  const double zoomed = v->fieldHeight();
  ASSERT_TRUE(d->GetJxDatabaseImpl()->SaveFile(nullptr, false));
  documents().Destroy();
  QApplication::processEvents();

  // A second start: the saved drawing opens with the same view.
  QProcess reader;
  // A separate DXF reader checks the file, so an error shared by this program's writer and reader
  // would show. arg() replaces only %1; the Python formats such as %.6f stay as they are.
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral("import ezdxf\nv = ezdxf.readfile('%1').viewports.get('*Active')[0]\n"
                                                     "print('%.6f %.6f %.6f' % (v.dxf.center.x, v.dxf.center.y, "
                                                     "v.dxf.height))")
                                        .arg(path)});
  reader.waitForFinished(30000);
  const QStringList stored = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char(' '));
  // If Python or ezdxf fails, the output is empty and splits into one empty string, so the test
  // stops here before the items are read.
  ASSERT_EQ(stored.size(), 3);
  EXPECT_NEAR(stored[0].toDouble(), centre.x, 1e-3);
  EXPECT_NEAR(stored[1].toDouble(), centre.y, 1e-3);
  EXPECT_NEAR(stored[2].toDouble(), zoomed, 1e-3);
  QCoreApplication::postEvent(window, new CJxOpenFileEvent(path));
  QApplication::processEvents();
  auto* again = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  ASSERT_NE(again, nullptr);
  // Renders the view at once, so it has been painted before its values are compared.
  again->GetOverallWindow()->grab();
  CJxView* w = again->GetActiveJxView();
  EXPECT_NEAR(w->target().x, centre.x, 1e-6);
  EXPECT_NEAR(w->target().y, centre.y, 1e-6);
  EXPECT_NEAR(w->fieldHeight(), zoomed, 1e-6);
}

// Opens model space anew and walks it on each call, so polling sees what a command has added
// meanwhile.
int entitiesIn(CJxDocument* document)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(document->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

TEST_F(MainWindowOnScreen, AShortcutKeyOfAGroupFileRunsItsMacroInTheDrawing)
{
  const QString file = dir.filePath(QStringLiteral("keys.xml"));
  {
    // The inner scope closes and so flushes the file before LoadXML reads it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The shortcut finds its macro through definition_ref. The macro cancels what is running,
    // gives LINE two points and ends it with an empty input, which makes exactly one entity.
    out.write("<ui><group name=\"Keys\" id=\"{5e1f0a3c-0000-4000-8000-00000000ce15}\"><shortcut_keys>"
              "<shortcut uid=\"K1\" definition_ref=\"ID_L\" name=\"line\" accelerator=\"Ctrl+Shift+L\"/>"
              "</shortcut_keys><definitions><definition id=\"ID_L\" command=\"^C^C_LINE 0,0 5,5 ;\"/>"
              "</definitions></group></ui>");
  }
  CJxUIImpl* ui = services().GetJxUIImpl();
  auto* group = new CJxUIGroupImpl(CJxString(), CJxString(file));
  ASSERT_TRUE(group->LoadXML(CJxString(file)));
  ASSERT_TRUE(ui->AddGroup(group));
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // Qt matches shortcuts against the active window, so the key may be sent only once activation is
  // confirmed.
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  const int before = entitiesIn(d);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
  // Fires once after 8 seconds, while the polling loop below handles events and long before that
  // loop's limit of 60 seconds.
  safety.start(8000);
  if (onRealScreen()) {
    const QPoint middle = window->mapToGlobal(window->rect().center());
    // Blocks until xdotool has exited. Its result is not looked at; a key that never arrives shows
    // as an unchanged count below.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(middle.x()),
                                                  QString::number(middle.y()), QStringLiteral("key"),
                                                  QStringLiteral("ctrl+shift+l")});
  } else {
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  }
  // Polls every 10 ms, at most 6000 times, and stops at the first change of the count.
  for (int i = 0; i < 6000 && entitiesIn(d) == before; ++i)
    QTest::qWait(10);
  EXPECT_EQ(entitiesIn(d), before + 1) << (onRealScreen() ? "a key pressed on the X server" : "a key sent offscreen");
  documents().Destroy();
  // The interface belongs to the application, which outlives this test, so the group is taken out
  // again. Its name comes from the XML, as it was constructed with an empty one.
  EXPECT_TRUE(ui->RemoveGroup(CJxString(L"Keys")));
}

} // namespace
