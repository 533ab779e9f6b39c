// Shortcut keys of a customisation file whose macros use the macro
// language, pressed on a shown main window: on a real X server (under Xvfb,
// run_on_xvfb.sh) with xdotool, offscreen sent to the window. The keys draw
// a line from control sequences, a circle whose point and radius come from
// DIESEL behind "$M=", switch ORTHOMODE with ^O, and leave MENUECHO as it
// was after a ^P, which hides the macro's command names; with MENUECHO 8
// the command window shows the DIESEL input and output.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include <CJxHostAppServices.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

// Starts the application on the test's own display, loads four shortcuts with their macros into a
// main window and presses them as a user would. Each test notes the state, presses a key, lets the
// event loop run until the drawing shows the result, and then checks geometry, variables or the
// command history. The helpers reach the application through StartedApplication's static members,
// defined here. MENUECHO belongs to the application's services and outlives a drawing, so the
// fixture saves it and puts it back.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// Registered below as a global environment, so the application is up before the first test's SetUp
// runs; the test framework owns the object.
class StartedOnTheScreen : public StartedApplication {
public:
  // The display the test was started on, not the offscreen default.
  void SetUp() override { Start(true); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedOnTheScreen);

// "xcb" is Qt's platform for X11. The answer decides both whether xdotool is required and how
// press() sends a key.
bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

CJxHostAppServices* host()
{
  return dynamic_cast<CJxHostAppServices*>(StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices());
}

std::vector<OdDbEntityPtr> entitiesOf(CJxDocument* d)
{
  // Filled in the order of model space, so the tests take the last entry for what the macro has
  // just drawn.
  std::vector<OdDbEntityPtr> found;
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    found.push_back(OdDbEntity::cast(it->objectId().safeOpenObject().get()));
  return found;
}

QString historyOf(CJxDocumentImpl* d)
{
  QStringList lines;
  // Each text block is one line of the history; the block after the last one is invalid and ends
  // the loop.
  for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
    lines << b.text();
  return lines.join(QLatin1Char('\n'));
}

int orthoOf(CJxDocument* d) { return d->GetJxDatabase()->getORTHOMODE() ? 1 : 0; }

class MacroKeys : public ShellTest {
protected:
  void SetUp() override
  {
    // Checked before the window is made, so that a skipped test leaves nothing to undo.
    if (onRealScreen() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QString file = dir.filePath(QStringLiteral("macros.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A shortcut finds its macro through definition_ref, which must equal a definition's id. The
    // function keys F5 to F8 are the numbers the tests hand to press().
    out.write("<ui><group name=\"Macros\" id=\"{5e1f0a3c-0000-4000-8000-0000000a4c05}\"><shortcut_keys>"
              "<shortcut uid=\"K1\" definition_ref=\"ID_LINE\" name=\"line\" accelerator=\"Ctrl+Shift+F5\"/>"
              "<shortcut uid=\"K2\" definition_ref=\"ID_CIRCLE\" name=\"circle\" accelerator=\"Ctrl+Shift+F6\"/>"
              "<shortcut uid=\"K3\" definition_ref=\"ID_ORTHO\" name=\"ortho\" accelerator=\"Ctrl+Shift+F7\"/>"
              "<shortcut uid=\"K4\" definition_ref=\"ID_QUIET\" name=\"quiet\" accelerator=\"Ctrl+Shift+F8\"/>"
              "</shortcut_keys><definitions>"
              "<definition id=\"ID_LINE\" command=\"^C^C_LINE;0,0;10,0;;\"/>"
              "<definition id=\"ID_CIRCLE\" command=\"$M=^C^C_CIRCLE;$(*,2,2.5),5;$(+,1,2);\"/>"
              "<definition id=\"ID_ORTHO\" command=\"^O\"/>"
              "<definition id=\"ID_QUIET\" command=\"^P^C^C_LINE;0,0;1,1;;\"/>"
              "</definitions></group></ui>");
    // Closed first, so that the whole text is on disk when LoadXML reads it.
    out.close();
    auto* group = new CJxUIGroupImpl(CJxString(), CJxString(file));
    ASSERT_TRUE(group->LoadXML(CJxString(file)));
    ASSERT_TRUE(services().GetJxUIImpl()->AddGroup(group));
    savedEcho = host()->getMENUECHO();
    // Whatever the drawing already holds does not matter, since the tests compare with a count
    // taken before the key.
    d = openPlan();
    ASSERT_NE(d, nullptr);
  }
  void TearDown() override
  {
    // TearDown runs after a skip too, and then there is no window.
    if (!window)
      return;
    host()->setMENUECHO(savedEcho);
    documents().Destroy();
    // The name is the one in the file's group element. Left in place, the group would meet a
    // second copy of its shortcuts in the next test.
    services().GetJxUIImpl()->RemoveGroup(CJxString(L"Macros"));
    ShellTest::TearDown();
  }
  // Presses Ctrl+Shift and the function key, then waits (bounded) until
  // the condition holds; a prompt left waiting is cancelled.
  bool press(int function, const std::function<bool()>& done)
  {
    // A shortcut of the window acts only while the window is active, so the key waits for that.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
      return false;
    QTimer safety;
    safety.setSingleShot(true);
    CJxDocumentImpl* document = d;
    QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
    // Longer than the five seconds of polling below, so it fires only if a waiting prompt holds up
    // the key or the loop. The timer is local and dies on return, so it cannot cancel a later
    // macro.
    safety.start(8000);
    if (onRealScreen()) {
      // xdotool works in screen coordinates. The pointer goes over the window first because X
      // sends keys to the window below it when the focus follows the pointer.
      const QPoint middle = window->mapToGlobal(window->rect().center());
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                         QStringLiteral("key"), QStringLiteral("ctrl+shift+F%1").arg(function)});
    } else {
      // Qt numbers the function keys in sequence, so 5 gives Key_F1 + 4, which is F5.
      QTest::keyClick(window, Qt::Key(Qt::Key_F1 + function - 1), Qt::ControlModifier | Qt::ShiftModifier);
    }
    // At most 500 rounds of 10 ms, about five seconds. The waiting itself processes the events
    // that deliver the key and run the macro.
    for (int i = 0; i < 500 && !done(); ++i)
      QTest::qWait(10);
    // Asked once more, as the last wait may have made it true.
    return done();
  }
  CJxDocumentImpl* d = nullptr;
  short savedEcho = 0;
};

TEST_F(MacroKeys, ControlSequencesDrawTheLine)
{
  const size_t before = entitiesOf(d).size();
  ASSERT_TRUE(press(5, [&]() { return entitiesOf(d).size() == before + 1; })) << "no line was drawn";
  OdDbLinePtr line = OdDbLine::cast(entitiesOf(d).back().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(10, 0, 0));
  // Nothing of the macro may be left to run: its last, empty entry has ended LINE.
  EXPECT_TRUE(d->GetExecutionString().empty());
  EXPECT_TRUE(historyOf(d).contains(QStringLiteral("_LINE"))) << "the command's name is echoed";
}

TEST_F(MacroKeys, DieselGivesTheCirclesCentreAndRadiusAndEchoesWithMenuEcho8)
{
  host()->setMENUECHO(8);
  const size_t before = entitiesOf(d).size();
  ASSERT_TRUE(press(6, [&]() { return entitiesOf(d).size() == before + 1; })) << "no circle was drawn";
  OdDbCirclePtr circle = OdDbCircle::cast(entitiesOf(d).back().get());
  ASSERT_FALSE(circle.isNull());
  // $(*,2,2.5) gives 5, the x of the point 5,5, and $(+,1,2) gives the radius 3.
  EXPECT_EQ(circle->center(), OdGePoint3d(5, 5, 0));
  EXPECT_DOUBLE_EQ(circle->radius(), 3.0);
  // Lets output that is still queued reach the history before it is read.
  QApplication::processEvents();
  const QString history = historyOf(d);
  EXPECT_TRUE(history.contains(QStringLiteral("$M= input:"))) << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("^C^C_CIRCLE;$(*,2,2.5),5;$(+,1,2);"))) << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("$M= output:"))) << history.toStdString();
  // Only the DIESEL is replaced in the output; ^C^C still stands there as text.
  EXPECT_TRUE(history.contains(QStringLiteral("^C^C_CIRCLE;5,5;3;"))) << history.toStdString();
}

TEST_F(MacroKeys, ControlOTurnsOrthoOnAndOff)
{
  // A known start: with the mode off, the first wait cannot be satisfied before the key has acted.
  d->GetJxDatabase()->setORTHOMODE(false);
  ASSERT_TRUE(press(7, [&]() { return orthoOf(d) == 1; })) << "ORTHOMODE stayed off";
  ASSERT_TRUE(press(7, [&]() { return orthoOf(d) == 0; })) << "ORTHOMODE stayed on";
}

TEST_F(MacroKeys, ControlPLeavesMenuEchoAsItWas)
{
  host()->setMENUECHO(0);
  const size_t before = entitiesOf(d).size();
  ASSERT_TRUE(press(8, [&]() { return entitiesOf(d).size() == before + 1; })) << "no line was drawn";
  EXPECT_EQ(host()->getMENUECHO(), 0);
  EXPECT_FALSE(historyOf(d).contains(QStringLiteral("_LINE"))) << "^P hid the command's name";
  // A second value shows that the old setting is restored and not simply set to 0.
  host()->setMENUECHO(2);
  // Two more than at the start, as the first line is still in the drawing.
  ASSERT_TRUE(press(8, [&]() { return entitiesOf(d).size() == before + 2; })) << "no second line was drawn";
  EXPECT_EQ(host()->getMENUECHO(), 2);
}

} // namespace
