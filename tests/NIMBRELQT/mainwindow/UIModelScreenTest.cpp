// A group read from its file, as the UI manager loads it, in a running main
// window: double-clicking a line runs the definition of the group's action
// for LINE, a temporary override key runs its key-down macro (on a
// virtual X server also when xdotool presses the keys), and the second
// command window runs the group's shortcut keys. A key the group no longer
// holds does nothing.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMainSelectionSet.h"
#include "CJxPredefinedShortcut.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxTempOverrideKey.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <cstdio>

// Drives a running main window with input events and judges each command by the entities that then
// stand in model space. Each test writes a menu file to the temporary directory, loads and
// registers it as a group, opens a drawing, sends input or a command, and polls until the entity
// count changes. Two platforms are served: on xcb some input comes from the X server through
// xdotool, elsewhere it is made inside the process. Each test ends by removing its group by name,
// and where shortcuts are involved it also checks that they left with the group.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// The initialiser of g_env hands this object to GoogleTest, so SetUp runs once, before the first
// test. GoogleTest owns it from then on and deletes it, so nothing here may do so.
class StartedOnTheScreen : public StartedApplication {
public:
  void SetUp() override { Start(true); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedOnTheScreen);

// xdotool talks to an X server only, so each of its calls sits behind this test; with another
// platform plugin the tests rely on events made by QTest.
bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Runs the code with python3 -c, so args begin at sys.argv[1]. A failed start, a timeout of 30
// seconds or a non-zero exit code gives a text that begins with "python failed: ", which a caller
// with a silent script recognises because the result is not empty.
QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The key-down macro draws a circle and the key-up macro a line, so the list of entity kinds shows
// which one ran. The new entities, a line at y = 20 and a circle around (40,0) with radius 3, stay
// clear of the drawing's own line from (0,0) to (10,0), which can therefore be clicked again.
const char* const kGroupFile =
  "<ui><partial_file_list/><group name=\"SCREENGROUP\" id=\"{5b1d1c1e-0000-4000-8000-0000000000aa}\">"
  "<double_click_actions><action uid=\"DCA_1\" name=\"Edit line\" class=\"LINE\" definition_ref=\"ID_DCLINE\"/>"
  "</double_click_actions>"
  "<temp_override_keys><key uid=\"TOK_1\" name=\"Circle\" description=\"\" accelerator=\"Shift+F8\" "
  "macrodown=\"_CIRCLE;40,0;3;\" macroup=\"_LINE;0,0;1,1;;\"/></temp_override_keys>"
  "<definitions><definition id=\"ID_DCLINE\" name=\"Line\" command=\"_LINE;0,20;5,20;;\"/></definitions>"
  "</group></ui>";

class UIModelOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    // A fatal failure in SetUp keeps the test body from running, so no test sends input to a
    // window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
  // The group of the file, loaded and registered as the manager does with
  // a partial file.
  CJxUIGroupImpl* loadGroup(const char* text = kGroupFile)
  {
    const QString path = dir.filePath(QStringLiteral("screen.xml"));
    QFile file(path);
    // The checks in this helper are EXPECT because ASSERT returns without a value and the method
    // must return a pointer. A failure is reported, but the test goes on with the group.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the buffered text; Load opens the same path and could otherwise read an
    // empty or partial file.
    file.close();
    auto* group = new CJxUIGroupImpl(CJxString(), CJxString(path));
    EXPECT_TRUE(group->Load(CJxString(path)));
    EXPECT_TRUE(ui().AddGroup(group));
    return group;
  }
  // Gives each test the same start: a drawing with one LINE, an active window and a known view.
  // Returns null if the document does not open, so callers assert on the result before they use
  // it.
  CJxDocumentImpl* openDrawing()
  {
    const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                              "doc.saveas(sys.argv[1])\n"),
                               {path});
    // The script prints nothing when it succeeds, so any text here is the error message.
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Qt matches a window's shortcuts only while that window is active; without this wait, key
    // presses sent early could be lost.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    CJxView* v = d->GetActiveJxView();
    // Eye and target differ only in z, so the view looks straight down on the plane of the line.
    // The width follows the widget's aspect ratio, which keeps the scale equal in both directions.
    v->setView(OdGePoint3d(10, 2.5, 1), OdGePoint3d(10, 2.5, 0), OdGeVector3d(0, 1, 0),
               30.0 * v->GetWidth() / v->GetHeight(), 30);
    QTest::qWait(100);
    return d;
  }
  // The DXF names of model space's entities, in the drawing's order.
  static QStringList kinds(CJxDocumentImpl* d)
  {
    // The list is read from the database at each call, so a polling caller sees entities added
    // since the last one.
    QStringList names;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    {
      OdDbObjectPtr object = it->objectId().openObject();
      names << QString::fromWCharArray(object->isA()->dxfName().c_str());
    }
    return names;
  }
  static bool waitFor(const std::function<bool()>& ready, int ms = 5000)
  {
    // With the default 5000 ms this makes at most 500 waits of 10 ms, during which the event loop
    // runs and commands can proceed. The condition is evaluated once more at the end, even after
    // success, so it must have no side effects.
    for (int i = 0; i < ms / 10 && !ready(); ++i)
      QTest::qWait(10);
    return ready();
  }
};

TEST_F(UIModelOnScreen, ADoubleClickOnALineRunsTheActionBoundToLine)
{
  CJxUIGroupImpl* group = loadGroup();
  ASSERT_EQ(group->GetDoubleClickActionsImpl()->GetCount(), 1u);
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  // Fixes the starting point: one entity now, so a count of 2 later means that exactly one was
  // added.
  ASSERT_EQ(kinds(d), QStringList{QStringLiteral("LINE")});
  QWidget* view = d->GetOverallWindow();
  // The point (2,0) lies on the line from (0,0) to (10,0), away from its ends and its middle.
  const QPoint at = d->GetActiveJxView()->WorldToPixel(OdGePoint3d(2, 0, 0)).toPoint();
  QTest::mouseMove(view, at);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  // Sent between the click and the last release, this gives press, release, double click, release,
  // the order in which Qt reports a real double click.
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &twice);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("LINE")})) << "the action drew a line";

  if (onRealScreen()) {
    // A real double click of the X server on the first line.
    d->GetJxMainSelectionSet()->Clear();
    QTest::qWait(100);
    const QPoint global = view->mapToGlobal(at);
    // Takes screen coordinates, hence the mapping above. QProcess::execute returns a negative
    // value if xdotool cannot be started, so a missing tool fails the test instead of skipping
    // this part.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                 QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                 QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
              0);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 3; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  }
  // The other shortcut tests load groups of this same name, so each takes its own out again.
  ui().RemoveGroup(CJxString(L"SCREENGROUP"));
}

TEST_F(UIModelOnScreen, AnOverrideKeyRunsItsKeyDownMacro)
{
  CJxUIGroupImpl* group = loadGroup();
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(window->findChildren<CJxTempOverrideKey*>().size(), 1) << "one shortcut on the main window";
  QTest::keyClick(window, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("CIRCLE")}))
    << "the key-down macro ran, the key-up one did not";

  if (onRealScreen()) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift+F8")}), 0);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 3; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  }
  // This is 2 without an X server and 3 with one, where xdotool pressed the key a second time; the
  // later checks count from here.
  const int before = kinds(d).size();

  // New keys of a key place no shortcut and remove none: the placed one
  // keeps its keys and runs the key's macro, the new keys run nothing.
  CJxUITempOverrideKeyImpl* key = group->GetTempOverrideKeysImpl()->GetItemImpl(0);
  key->SetKeySequence(QKeySequence(Qt::CTRL + Qt::Key_F9));
  ASSERT_EQ(window->findChildren<CJxTempOverrideKey*>().size(), 1);
  EXPECT_EQ(window->findChild<CJxTempOverrideKey*>()->key(), QKeySequence(Qt::SHIFT + Qt::Key_F8));
  QTest::keyClick(window, Qt::Key_F9, Qt::ControlModifier);
  // That nothing happens cannot be polled for, so the test gives a command a fixed time to show
  // itself.
  QTest::qWait(200);
  EXPECT_EQ(kinds(d).size(), before) << "the new keys run nothing";
  QTest::keyClick(window, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == before + 1; })) << "the placed shortcut still runs";

  // A shortcut whose key its group no longer holds finds nothing to run.
  CJxTempOverrideKey* shortcut = window->findChild<CJxTempOverrideKey*>();
  ASSERT_NE(shortcut, nullptr);
  EXPECT_EQ(shortcut->GetMacro(), L"_CIRCLE;40,0;3;");
  // The key is taken out of the collection before it is deleted, so the collection is not left
  // pointing at freed memory.
  group->GetTempOverrideKeysImpl()->Remove(key);
  delete key;
  EXPECT_TRUE(window->findChildren<CJxTempOverrideKey*>().isEmpty()) << "the removed key's shortcut went";
  // Built by hand from the group name and the uid of the key just deleted. The check after
  // RemoveGroup counts this shortcut too, although the group holds no key by then.
  auto* stale = new CJxTempOverrideKey(CJxString(L"SCREENGROUP"), CJxString(L"TOK_1"), QKeySequence(Qt::Key_F11), window);
  EXPECT_TRUE(stale->GetMacro().empty());
  QTest::keyClick(window, Qt::Key_F9, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_F11);
  QTest::qWait(200);
  // The one entity beyond the earlier count came from Shift+F8; neither Ctrl+F9 nor F11 added
  // another.
  EXPECT_EQ(kinds(d).size(), before + 1);
  ui().RemoveGroup(CJxString(L"SCREENGROUP"));
  EXPECT_TRUE(window->findChildren<CJxTempOverrideKey*>().isEmpty()) << "the group's keys leave with it";
  EXPECT_TRUE(d->IsQuiescent());
}

// A group with two shortcut keys, the second marked obsolete in the file.
const char* const kKeysGroupFile =
  "<ui><partial_file_list/><group name=\"SCREENGROUP\" id=\"{5b1d1c1e-0000-4000-8000-0000000000ab}\">"
  "<shortcut_keys>"
  "<shortcut uid=\"MA_1\" definition_ref=\"ID_KCIRCLE\" name=\"Circle\" accelerator=\"Ctrl+F9\"/>"
  "<shortcut uid=\"MA_2\" definition_ref=\"ID_KLINE\" name=\"Line\" accelerator=\"Ctrl+F10\" obsolete=\"TRUE\"/>"
  "</shortcut_keys>"
  "<definitions><definition id=\"ID_KCIRCLE\" name=\"Circle\" command=\"_CIRCLE;40,0;3;\"/>"
  "<definition id=\"ID_KLINE\" name=\"Line\" command=\"_LINE;0,20;5,20;;\"/></definitions>"
  "</group></ui>";

// The second command window, opened with F2 after a binding was made
// obsolete while the program runs, gets every binding the group holds, that
// one among them: its keys pressed there run its command. The binding
// marked obsolete in the file never joined the group: its keys run nothing,
// there or in the main window.
TEST_F(UIModelOnScreen, TheSecondCommandWindowRunsTheGroupsShortcutKeysObsoleteOnesToo)
{
  CJxUIGroupImpl* group = loadGroup(kKeysGroupFile);
  ASSERT_EQ(group->GetAcceleratorsImpl()->GetCount(), 1u) << "the binding obsolete in its file was dropped";
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(commandWindow()->GetSecondCommandWindow(), nullptr) << "no second window before F2";
  group->GetAcceleratorsImpl()->GetItemImpl(0)->SetObsolete(true);
  CJxPredefinedShortcut::RestoreOn(window);

  // F2 opens the second window, which takes the keyboard.
  if (onRealScreen())
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F2")}), 0);
  else
    QTest::keyClick(window, Qt::Key_F2);
  ASSERT_TRUE(waitFor([&]() {
    // The pointer is null until the window is first opened, so it is tested before its visibility
    // and fetched again afterwards.
    QWidget* w = commandWindow()->GetSecondCommandWindow();
    return w && w->isVisible();
  })) << "F2 opened no second window";
  QWidget* second = commandWindow()->GetSecondCommandWindow();
  second->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(second));
  // The shortcuts carry their key text as object name, which lets one be looked up by its keys.
  EXPECT_NE(second->findChild<QShortcut*>(QStringLiteral("Ctrl+F9")), nullptr);
  EXPECT_EQ(second->findChild<QShortcut*>(QStringLiteral("Ctrl+F10")), nullptr);

  const int before = kinds(d).size();
  // Both arguments must name the same key, as each platform uses only one of them; Ctrl is fixed
  // in the QTest call. A failed ASSERT leaves only the lambda, so the test itself goes on.
  auto press = [&](const char* xkeys, Qt::Key key) {
    if (onRealScreen())
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(xkeys)}), 0);
    else
      QTest::keyClick(second, key, Qt::ControlModifier);
  };
  press("ctrl+F9", Qt::Key_F9);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == before + 1; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  // New entities come last, so the old count is the index of the first new one: with 1 before,
  // value(1) is the circle. For an index out of range value() gives an empty string, which fails
  // the comparison without a crash.
  EXPECT_EQ(kinds(d).value(before), QStringLiteral("CIRCLE")) << "the key ran its command in the second window";
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("uimodel-second-window.png"));
  // The picture is only an aid for a person: if the screen cannot be grabbed or saved, no message
  // is printed and the test does not fail.
  if (QGuiApplication::primaryScreen()->grabWindow(0).save(png))
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());

  press("ctrl+F10", Qt::Key_F10);
  QTest::qWait(300);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_F10, Qt::ControlModifier);
  QTest::qWait(300);
  EXPECT_EQ(kinds(d).size(), before + 1) << "the binding dropped from the file runs nothing";
  ui().RemoveGroup(CJxString(L"SCREENGROUP"));
  EXPECT_EQ(second->findChild<QShortcut*>(QStringLiteral("Ctrl+F9")), nullptr) << "the group's keys leave with it";
  EXPECT_TRUE(d->IsQuiescent());
}

// An image menu of a legacy menu file, shown by the command its toolbar
// button runs: the dialog lists its entries by label; the chosen one runs.
TEST_F(UIModelOnScreen, AnImageMenuCommandShowsTheEntriesOfAnImportedImageMenu)
{
  const QString path = dir.filePath(QStringLiteral("legacy.mnu"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The bracketed line without a macro becomes the dialog's title, "Choose a hole". In
  // "[ext(hole1,Big hole)]" the text after the comma is the label, and what follows the bracket is
  // the macro. The entries draw different kinds, so the result shows which one ran.
  file.write("***MENUGROUP=LEGACY\n***IMAGE\n**shapes\n[Choose a hole]\n[ext(hole1,Big hole)]^^_LINE;0,30;8,30;;\n"
             "[ext(hole2,Small hole)]^^_CIRCLE;0,0;1;\n");
  file.close();
  auto* group = new CJxUIGroupImpl(CJxString(), CJxString(path));
  ASSERT_TRUE(group->Load(CJxString(path)));
  ASSERT_TRUE(ui().AddGroup(group));
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  if (!onRealScreen()) {
    // Without a screen the entries are listed and the first one is taken.
    JxSendCommand(false, d, nullptr, 1000, L"^C^CIMAGEMENU;LEGACY;shapes;", 5000);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
    ui().RemoveGroup(CJxString(L"LEGACY"));
    return;
  }
  QStringList shown;
  QString title;
  bool grabbed = false;
  // The step pairs a test for the visible dialog with the work to do on it, and the last argument
  // sends the command that opens it. The dialog is sought by object name among the top-level
  // widgets, as the test holds no pointer to it.
  Drive({{[&]() {
            for (QWidget* top : QApplication::topLevelWidgets())
              if (top->objectName() == QLatin1String("CJxImageMenuDialog") && top->isVisible())
                return true;
            return false;
          },
          [&]() {
            QWidget* dialog = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
              if (top->objectName() == QLatin1String("CJxImageMenuDialog"))
                dialog = top;
            title = dialog->windowTitle();
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("entries"));
            for (int i = 0; list && i < list->count(); ++i)
              shown << list->item(i)->text();
            grabbed = !dialog->grab().isNull();
            // The first entry is chosen: its line is drawn.
            QTest::keyClick(list, Qt::Key_Return);
          }}},
        [&]() { JxSendCommand(false, d, nullptr, 1000, L"^C^CIMAGEMENU;LEGACY;shapes;", 5000); });
  EXPECT_EQ(title, QStringLiteral("Choose a hole"));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Big hole"), QStringLiteral("Small hole")}));
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  // A second LINE proves that the first entry ran; the second entry would have added a CIRCLE.
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("LINE")}));
  ui().RemoveGroup(CJxString(L"LEGACY"));
}

} // namespace
