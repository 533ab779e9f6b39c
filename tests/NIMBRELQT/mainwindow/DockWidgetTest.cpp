// The palettes' docks of the main window: the state a dock saves and takes
// back (and what it refuses), a kept state deciding whether a new dock
// shows, docks made twice under one name, sizes held until the layout has
// taken them, the question before the command window closes and the line
// a closed palette leaves, a floating palette kept above the main window,
// and the context menu of the dock area with its
// lock of the toolbars; the dock menu of the application's icon.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxDockMenu.h"
#include "CJxDockWidgetImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxOptionToolBar.h"
#include <QStatusBar>
#include <QAction>
#include <QDataStream>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <CJxUtils.h>
#include <QMenu>
#include <QWindow>
#include <map>
#include <memory>

namespace {

// Handling one event can post others, such as a layout request, so the queue is run five times in
// a row. Tests call this after a change to a dock and before they read its geometry or visibility.
void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

// A dock's state in the form SaveState writes: two flag bytes, four 32-bit numbers and a last flag
// byte, 1 + 1 + 4 * 4 + 1 = 19 bytes with no header or length. Byte 0 is the visible flag and byte
// 1 the floating flag, which the tests below rely on when they read or spoil single bytes.
QByteArray state(quint8 visible, quint8 floating, qint32 x, qint32 y, qint32 w, qint32 h, quint8 onTop)
{
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  s << visible << floating << x << y << w << h << onTop;
  return bytes;
}

class DockTest : public ShellTest {
protected:
  // The lookup goes by the content and not by the dock, and gives null when the dock found is of
  // another class, so tests assert on the result before they use it.
  CJxDockWidgetImpl* dockOf(QWidget* content) { return dynamic_cast<CJxDockWidgetImpl*>(window->GetDockWidget(content)); }
  CJxDockWidgetImpl* properties() { return dockOf(window->GetPropertiesWindow()); }
  CJxDockWidgetImpl* commandDock() { return dockOf(window->GetCommandWindow()); }
  static QString history(CJxDocumentImpl* d) { return d->GetOutputContent().toPlainText(); }
};

// The window as its constructor leaves it, before any layout is kept (the
// first test of the program): the command window and the option toolbar
// are docked but not shown, and the command window has no size of its own
// to hold; the layout the start-up restores shows them.
TEST(MainWindowConstructed, TheCommandWindowAndOptionsDocksAreNotShownAndHoldNoSize)
{
  // Built directly and not by the fixture, whose start-up would already have restored a layout.
  std::unique_ptr<CJxMainWindowImpl> window(new CJxMainWindowImpl(nullptr, Qt::WindowFlags()));
  for (QWidget* content : {static_cast<QWidget*>(window->GetCommandWindow()),
                           static_cast<QWidget*>(window->GetOptionToolBar())}) {
    CJxDockWidget* dock = window->GetDockWidget(content);
    ASSERT_NE(dock, nullptr);
    SCOPED_TRACE(dock->GetObjectName().toQString().toStdString());
    // isHidden() and not !isVisible(): the main window itself is never shown here, so isVisible()
    // would be false for every child and prove nothing.
    EXPECT_TRUE(dock->GetQWidget()->isHidden());
  }
  // A held height would show up as a minimum equal to the dock's own height; 20 is just the
  // ordinary lower limit.
  EXPECT_EQ(window->GetDockWidget(window->GetCommandWindow())->GetQWidget()->minimumSize(), QSize(344, 20))
    << "no height pinned";
  window->ShowOptionToolbar(true);
  EXPECT_FALSE(window->GetDockWidget(window->GetOptionToolBar())->GetQWidget()->isHidden());
  // Destroyed before the end of the scope, so that events its destruction posts are handled within
  // this test and do not reach the next one.
  window.reset();
  QApplication::processEvents();
}

TEST_F(DockTest, TheMainWindowsFourPalettesAreDocksOfTheirNames)
{
  // The names go into a vector and not only into the map, because a map would swallow a second
  // dock of the same name. Sorting makes the check independent of the order in which the docks
  // were made.
  std::vector<QString> names;
  std::map<QString, QString> titles;
  for (CJxDockWidget* dock : window->GetDockWidgetList()) {
    names.push_back(dock->GetObjectName().toQString());
    titles[names.back()] = dock->GetQWidget()->windowTitle();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("CommandWindow"), QStringLiteral("MatrixToolbarWindow"),
                                         QStringLiteral("OptionToolBar"), QStringLiteral("PropertyWindow")}));
  EXPECT_EQ(titles, (std::map<QString, QString>{{QStringLiteral("CommandWindow"), QStringLiteral("Command window")},
                                                {QStringLiteral("MatrixToolbarWindow"), QStringLiteral("Tool Matrix")},
                                                {QStringLiteral("OptionToolBar"), QStringLiteral("Options Toolbar")},
                                                {QStringLiteral("PropertyWindow"), QStringLiteral("Properties")}}));
  ASSERT_NE(properties(), nullptr);
  EXPECT_EQ(window->DockWidgetArea(properties()), int(Qt::RightDockWidgetArea));
  EXPECT_EQ(window->DockWidgetArea(commandDock()), int(Qt::BottomDockWidgetArea));
  // RemoveDockableWidget wants the dock that AddDockableWidget returned. The palette's content is
  // refused, although GetDockWidget accepts it.
  EXPECT_FALSE(window->RemoveDockableWidget(window->GetPropertiesWindow())) << "a palette is no dock";
}

TEST_F(DockTest, AStateSavedFloatingComesBackFloatingWhereItWas)
{
  CJxDockWidgetImpl* dock = properties();
  auto* qdock = qobject_cast<QDockWidget*>(dock->GetQWidget());
  qdock->show();
  qdock->setFloating(true);
  settle();
  // Moved only once the dock has become a window of its own; a docked widget's position is
  // relative to its parent and belongs to the layout.
  qdock->move(230, 170);
  qdock->resize(310, 260);
  settle();
  const QByteArray saved = dock->SaveState();
  // An assertion, since the two reads below need the bytes to be there.
  ASSERT_EQ(saved.size(), 19);
  EXPECT_EQ(saved.at(0), 1) << "visible";
  EXPECT_EQ(saved.at(1), 1) << "floating";

  // Docked and hidden again first, so that the restored state has to bring back the floating, the
  // place and the size. Otherwise a RestoreState that did nothing would pass.
  qdock->setFloating(false);
  qdock->hide();
  settle();
  ASSERT_TRUE(dock->RestoreState(saved));
  settle();
  EXPECT_TRUE(qdock->isFloating());
  EXPECT_EQ(qdock->pos(), QPoint(230, 170));
  EXPECT_EQ(qdock->size(), QSize(310, 260));
  // Docked palettes show as the main window decides: the state only says.
  EXPECT_EQ(qdock->property("visibility_flag").toInt() & 1, 1);
  // A size is held by setting the limits to it, so a minimum of 310 by 260 here would mean that
  // the hold had never ended.
  EXPECT_EQ(qdock->minimumSize(), QSize(174, 142)) << "the limits are back once the size is taken";
}

// Floating, a palette is a window at the floating level: the window
// manager keeps it above the main window, for which it is transient.
TEST_F(DockTest, AFloatingPaletteFloatsAboveTheMainWindow)
{
  auto* qdock = qobject_cast<QDockWidget*>(properties()->GetQWidget());
  // The main window needs its native window before the transient parent is compared: without one
  // its windowHandle() is null, and the check could pass with null on both sides.
  window->show();
  qdock->show();
  qdock->setFloating(true);
  settle();
  ASSERT_TRUE(qdock->isWindow());
  ASSERT_NE(qdock->windowHandle(), nullptr);
  EXPECT_EQ(CJxUtilsMacNative::GetWindowLevel(qdock), 5u);
  EXPECT_EQ(qdock->windowHandle()->transientParent(), window->windowHandle());

  // The level is changed by hand while the palette still floats, so that the loss of the transient
  // parent comes from the level alone and not from docking.
  CJxUtilsMacNative::SetWindowLevel(qdock, 4);
  EXPECT_EQ(qdock->windowHandle()->transientParent(), nullptr) << "the normal level lets it go";
  qdock->setFloating(false);
  settle();
}

// Floating, the option toolbar's palette is one bar high, also after every
// dock has its limits back (which each show of a dock brings); docked again
// it has no limit.
TEST_F(DockTest, TheFloatingOptionToolbarStaysOneBarHigh)
{
  auto* qdock = window->findChild<QDockWidget*>(QStringLiteral("OptionToolBar"));
  ASSERT_NE(qdock, nullptr);
  window->show();
  qdock->show();
  settle();
  qdock->setFloating(true);
  settle();
  ASSERT_TRUE(qdock->isWindow());
  EXPECT_EQ(qdock->maximumHeight(), 30);
  // QWidget::resize cuts a size to the widget's limits, so asking for 200 gives at most 30 as long
  // as the maximum still stands.
  qdock->resize(qdock->width(), 200);
  settle();
  EXPECT_LE(qdock->height(), 30);
  qdock->setFloating(false);
  settle();
  // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum; a 30 left over from floating
  // would keep the docked bar flat.
  EXPECT_EQ(qdock->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(DockTest, AStateThatIsNoDockStateLeavesThePaletteAsItIs)
{
  // The state asks for floating while the palette is docked, so a refused state that was applied
  // even in part would show in isFloating().
  const QByteArray good = state(1, 1, 10, 20, 300, 200, 1);
  QByteArray badFlag = good;
  badFlag[1] = 2;
  // Apart from the empty one, each case differs from the accepted state in a single point, so a
  // refusal can only come from the check of that point. For example, good.left(18) lacks just the
  // last flag byte, and 0x7fffffff is far above QWIDGETSIZE_MAX.
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
    {"empty", QByteArray()},
    {"one byte short", good.left(18)},
    {"one byte long", good + '\0'},
    {"a flag that is neither 0 nor 1", badFlag},
    {"a negative width", state(1, 1, 10, 20, -5, 200, 1)},
    {"a height no widget can have", state(1, 1, 10, 20, 300, 0x7fffffff, 1)},
    {"a place beyond any screen", state(1, 1, -0x7fffffff, 20, 300, 200, 1)},
  };
  CJxDockWidgetImpl* dock = properties();
  auto* qdock = qobject_cast<QDockWidget*>(dock->GetQWidget());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so a failure is reported for the state that caused it and not
    // again for those after it.
    const QRect before = qdock->geometry();
    EXPECT_FALSE(dock->RestoreState(c.bytes));
    settle();
    EXPECT_FALSE(qdock->isFloating());
    EXPECT_EQ(qdock->geometry(), before);
    // An accepted state leaves this dynamic property on the dock. QObject::property gives an
    // invalid value for one that was never set, so this shows that the refusal came before
    // anything was noted.
    EXPECT_FALSE(qdock->property("visibility_flag").isValid());
  }
  // This comes last because it does change the palette, which the cases above expect to find
  // untouched.
  EXPECT_TRUE(dock->RestoreState(good)) << "the same fields in their own form are taken";
}

TEST_F(DockTest, AKeptStateDecidesWhetherANewPaletteShows)
{
  CJxUIImpl* ui = services().GetJxUIImpl();
  const CJxString name(L"TestPalette");
  // The same name every time, since the name ties a new dock to the state kept for an earlier one.
  auto add = [&](bool visible) {
    return window->AddDockableWidget(new QLabel(QStringLiteral("palette")), Qt::LeftDockWidgetArea,
                                     Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, CJxString(L"Test"), name, -1,
                                     -1, -1, -1, -1, -1, visible);
  };
  // The order matters: the layout is saved while the dock still exists, so that its state is in
  // it, and the dock is then removed and deleted. RemoveDockableWidget does not delete it; the
  // caller does. Were the dock left in place, the next add() would get the same dock back and no
  // new one. A failed assertion leaves only this lambda, not the test.
  auto keepAndDrop = [&](QWidget* dock) {
    ui->SaveLayout();
    ASSERT_TRUE(window->RemoveDockableWidget(dock));
    delete dock;
  };
  QWidget* dock = add(true);
  settle();
  ASSERT_TRUE(dock->isVisible());
  keepAndDrop(dock);

  // The caller asks for the opposite of what was kept, here and in the third round, so that the
  // result can only come from the kept state.
  dock = add(false);
  settle();
  EXPECT_TRUE(dock->isVisible()) << "kept shown: shown, whatever the caller asks";
  EXPECT_EQ(dock->property("visibility_flag").toInt(), 0) << "read once";
  // Hidden before the layout is saved again, so the state kept for the third dock says hidden.
  dock->hide();
  settle();
  keepAndDrop(dock);

  dock = add(true);
  settle();
  EXPECT_FALSE(dock->isVisible()) << "kept hidden: hidden";
  keepAndDrop(dock);
}

// The name identifies a dock. Adding under a name in use returns the existing dock with its
// content exchanged, makes no new one and ignores the area asked for: left is given here, and the
// dock stays on the right.
TEST_F(DockTest, ASecondDockOfOneNameIsTheFirstWithTheNewWidget)
{
  const size_t count = window->GetDockWidgetList().size();
  QWidget* first = properties()->GetQWidget();
  auto* replacement = new QLabel(QStringLiteral("other"));
  QWidget* second = window->AddDockableWidget(replacement, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea,
                                              CJxString(L"Other"), CJxString(L"PropertyWindow"), -1, -1, -1, -1,
                                              -1, -1, true);
  EXPECT_EQ(second, first);
  EXPECT_EQ(window->GetDockWidgetList().size(), count);
  // The dock is looked up through its new content, which shows that the lookup follows the
  // exchange.
  EXPECT_EQ(dockOf(replacement)->GetInternalWidget(), replacement);
  EXPECT_EQ(window->DockWidgetArea(dockOf(replacement)), int(Qt::RightDockWidgetArea)) << "it keeps its place";
  // Without a widget, and without a dock of that name to return, there is nothing to make.
  EXPECT_EQ(window->AddDockableWidget(nullptr, 1, 1, CJxString(L"None"), CJxString(L"NoSuchDock"), -1, -1, -1, -1, -1,
                                      -1, true),
            nullptr);
}

TEST_F(DockTest, AGivenSizeIsHeldUntilTheLayoutHasTakenIt)
{
  // A width alone, a height alone, and both; -1 leaves a measure open.
  struct Case {
    int width, height;
  } cases[] = {{300, -1}, {-1, 200}, {280, 190}};
  for (const Case& c : cases) {
    // Each round needs its own name, such as Sized300x-1, because the docks stay in the window and
    // a name used twice would return the earlier dock.
    const QString name = QStringLiteral("Sized%1x%2").arg(c.width).arg(c.height);
    SCOPED_TRACE(name.toStdString());
    // The six numbers are the minimum, the maximum and the wanted size, each as width and height.
    // With 20, 20, -1, -1, 300, -1 the dock may not go below 20 by 20, has no upper limit and
    // starts 300 wide.
    QWidget* dock = window->AddDockableWidget(new QLabel(name), Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                              CJxString(name), CJxString(name), 20, 20, -1, -1, c.width, c.height,
                                              false);
    ASSERT_NE(dock, nullptr);
    if (c.width >= 0)
      EXPECT_EQ(dock->width(), c.width);
    if (c.height >= 0)
      EXPECT_EQ(dock->height(), c.height);
    // With both limits equal to the size, the layout cannot choose another one. This has to be
    // read before settle(), as handling the events ends the hold. A measure left open is pinned
    // too, at whatever value it has.
    EXPECT_EQ(dock->minimumSize(), dock->size()) << "pinned";
    EXPECT_EQ(dock->maximumSize(), dock->size());
    settle();
    EXPECT_EQ(dock->minimumSize(), QSize(20, 20)) << "released";
    EXPECT_EQ(dock->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
}

TEST_F(DockTest, ClosingTheCommandWindowWithADrawingOpenAsksFirst)
{
  // The question spells the shortcut in the platform's own way, so the expected text is made with
  // NativeText and not written out.
  const QString key = QKeySequence(QStringLiteral("CTRL+9")).toString(QKeySequence::NativeText);
  QWidget* dock = commandDock()->GetQWidget();
  dock->show();
  settle();
  // Without a drawing it closes at once.
  testing::internal::CaptureStderr();
  // Without a display the question is written to stderr, which is why it is captured. Googletest
  // allows one capture at a time, so each is read out before the next begins.
  EXPECT_TRUE(dock->close());
  EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()).indexOf(QLatin1String("Close Command Window")), -1);
  EXPECT_FALSE(dock->isVisible());

  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // The first close hid the dock. It is shown again, so that being hidden after the second close
  // means something.
  dock->show();
  settle();
  ASSERT_TRUE(dock->isVisible());
  testing::internal::CaptureStderr();
  // Headless, the question takes its default answer, OK.
  EXPECT_TRUE(dock->close());
  const QString asked = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_NE(asked.indexOf(QLatin1String("[Close Command Window]")), -1) << asked.toStdString();
  EXPECT_NE(asked.indexOf(QStringLiteral("pressing %1 will display the command window again").arg(key)), -1)
    << asked.toStdString();
  EXPECT_FALSE(dock->isVisible());
  // The palette is named by its content's title, the dock's without one.
  QWidget* content = commandDock()->GetInternalWidget();
  // The same choice as the program makes. If the content has no title, the expected line is
  // "Command window" palette closed, with the dock's own title.
  const QString title = content && !content->windowTitle().isEmpty() ? content->windowTitle() : dock->windowTitle();
  EXPECT_TRUE(history(d).contains(QStringLiteral("\"%1\" palette closed").arg(title))) << history(d).toStdString();
}

TEST_F(DockTest, AClosedPaletteSaysSoWithItsTitle)
{
  // The line goes into the history of a drawing, so one has to be open before the palette is
  // closed.
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxDockWidgetImpl* dock = properties();
  dock->GetQWidget()->show();
  settle();
  EXPECT_TRUE(dock->GetQWidget()->close());
  // The history shows the line without its closing blank.
  EXPECT_TRUE(history(d).endsWith(QStringLiteral("\"Properties\" palette closed"))) << history(d).toStdString();

  // Its entry of the menu unchecked closes it the same way; the content's
  // own title comes first.
  dock->GetQWidget()->show();
  settle();
  // Only the content is renamed and the dock keeps the title Properties, so the line checked below
  // shows which of the two is used.
  window->GetPropertiesWindow()->setWindowTitle(QStringLiteral("Object properties"));
  QAction* toggle = dock->GetToggleViewAction();
  // trigger() flips the entry as a click would, so it must start out checked for the first trigger
  // to close the palette and the second to show it.
  ASSERT_TRUE(toggle->isChecked());
  toggle->trigger();
  settle();
  EXPECT_FALSE(dock->GetQWidget()->isVisible());
  EXPECT_TRUE(history(d).endsWith(QStringLiteral("\"Object properties\" palette closed"))) << history(d).toStdString();
  toggle->trigger();
  settle();
  EXPECT_TRUE(dock->GetQWidget()->isVisible()) << "checked again, shown again";
}

TEST_F(DockTest, TypingInAFloatingPaletteGoesToTheCommandLine)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  auto* qdock = qobject_cast<QDockWidget*>(properties()->GetQWidget());
  qdock->show();
  qdock->setFloating(true);
  settle();
  ASSERT_TRUE(qdock->isWindow());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  // sendEvent delivers at once, so the event can live on the stack and the command line can be
  // read without settle(). Posting it would hand ownership to Qt.
  QApplication::sendEvent(qdock, &key);
  // A window of its own, the key would stop at it: the dock hands it over.
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"l"));
}

// Constructed directly and not through AddDockableWidget. The tool window test uses it as a dock
// of the other class: its own palettes are CJxDockWidgetMac.
QWidget* strayDockOfTheAreas(CJxMainWindowImpl* window)
{
  auto* win = new CJxDockWidgetWin(window);
  win->setObjectName(QStringLiteral("Stray"));
  return win;
}

// Compares the text exactly, and passes over a plain entry of the same text because only one that
// opens a menu counts. Null when there is none.
QMenu* submenu(QMenu* menu, const QString& title)
{
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == title)
      return action->menu();
  return nullptr;
}

// The text has to match in full, with the dots of "Toolbars..." and any mnemonic sign. The first
// match wins, and the result is null when there is none.
QAction* entry(QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

TEST_F(DockTest, TheDockAreasMenuListsThePalettesAndLocksTheToolbars)
{
  EXPECT_EQ(window->createPopupMenu(), nullptr) << "no menu while no drawing is open";
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();

  // LOCKUI is a set of bits: 1 locks the docked toolbars and 4 the floating ones. Triggering an
  // entry flips its own bit and leaves the other: 5 without 1 is 4, 5 without 4 is 1, and 0 with 1
  // is 1.
  struct Case {
    const char* entry;
    short from, to;
  } cases[] = {{"Docking Toolbars", 5, 4}, {"Floating Toolbars", 5, 1}, {"Docking Toolbars", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    host->setLOCKUI(c.from);
    // The menu is made anew for each case, after LOCKUI is set, because its ticks show the value
    // at the time it was made. The caller owns it.
    std::unique_ptr<QMenu> menu(window->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    // The palettes first, in the order they were made, ticked when shown.
    const QList<QAction*> actions = menu->actions();
    // Four palettes and the separator behind them are the least there can be; the indexes up to 4
    // below depend on it.
    ASSERT_GE(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), properties()->GetQWidget()->windowTitle());
    EXPECT_EQ(actions[1]->text(), commandDock()->GetQWidget()->windowTitle());
    EXPECT_EQ(actions[0]->isChecked(), properties()->GetQWidget()->isVisible());
    EXPECT_TRUE(actions[4]->isSeparator());
    QMenu* lock = submenu(menu.get(), QStringLiteral("Lock Location"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(entry(lock, QStringLiteral("Floating Toolbars"))->isChecked(), bool(c.from & 4));
    EXPECT_EQ(entry(lock, QStringLiteral("Docking Toolbars"))->isChecked(), bool(c.from & 1));
    ASSERT_NE(entry(menu.get(), QStringLiteral("Toolbars...")), nullptr);
    ASSERT_NE(entry(menu.get(), QStringLiteral("Customize Interface...")), nullptr);
    entry(lock, QString::fromLatin1(c.entry))->trigger();
    settle();
    EXPECT_EQ(host->getLOCKUI(), c.to);
  }
  // The last case leaves the docked toolbars locked. The value is held by the host services and
  // not by the window, so it is cleared for whatever runs next.
  host->setLOCKUI(0);
}

// Drawings in windows of their own: the palettes are tool windows.
class ToolWindowDockTest : public ::testing::Test {
protected:
  static CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
  // Null while there is no current profile, which SetUp asserts against before it uses the result.
  static CJxPreferencesSystemImpl* system()
  {
    CJxProfileImpl* profile = services().GetJxProfileManagerImpl()->ProfileGetCurrent();
    return profile ? profile->GetPreferences()->System() : nullptr;
  }
  void SetUp() override
  {
    ASSERT_NE(system(), nullptr);
    // Has to be set before the window is made, since the window creates its docks as tool windows
    // or as docks of its areas according to this mode.
    system()->SetTopLevelMode(true);
    window = NewMainWindowAsAtFirstStart();
  }
  void TearDown() override
  {
    // The window goes first, while the mode its palettes were made under still holds. The mode is
    // then put back, because the profile is shared with the tests that expect ordinary docks.
    delete window;
    system()->SetTopLevelMode(false);
    QApplication::processEvents();
  }
  CJxMainWindowImpl* window = nullptr;
};

TEST_F(ToolWindowDockTest, PalettesAreToolWindowsThatShowOnceTheWindowIsReady)
{
  const std::vector<CJxDockWidget*> docks = window->GetDockWidgetList();
  ASSERT_EQ(docks.size(), 4u);
  for (CJxDockWidget* dock : docks)
    EXPECT_NE(qobject_cast<CJxDockWidgetMac*>(dock->GetQWidget()), nullptr) << dock->GetObjectName().toQString().toStdString();
  auto* properties = dynamic_cast<CJxDockWidgetImpl*>(window->GetDockWidget(window->GetPropertiesWindow()));
  ASSERT_NE(properties, nullptr);
  QWidget* palette = properties->GetQWidget();
  EXPECT_TRUE(palette->isWindow());
  // 0 is Qt::NoDockWidgetArea: a tool window lies in none of the main window's areas.
  EXPECT_EQ(window->DockWidgetArea(properties), 0);

  // Puts the finished window back into the condition of a start-up still under way, in which a
  // palette ignores show(). The request is not remembered: show() has to be called again
  // afterwards.
  window->SetInitialized(false);
  palette->show();
  EXPECT_FALSE(palette->isVisible()) << "not before start-up is complete";
  window->SetInitialized(true);
  palette->show();
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(properties->GetToggleViewAction()->isChecked());
  EXPECT_EQ(properties->GetToggleViewAction()->text(), palette->windowTitle());

  // A kept state is applied at once: place, size and whether it shows.
  ASSERT_TRUE(properties->RestoreState(state(0, 1, 140, 120, 260, 330, 0)));
  // Read without settle() in between, unlike for docked palettes. The state given says hidden,
  // floating, at 140, 120 and 260 by 330.
  EXPECT_FALSE(palette->isVisible());
  EXPECT_EQ(palette->size(), QSize(260, 330));
  EXPECT_EQ(palette->pos(), QPoint(140, 120));
  EXPECT_FALSE(window->RemoveDockableWidget(strayDockOfTheAreas(window))) << "no dock of the main window's areas";
}

TEST_F(ToolWindowDockTest, TheStatusBarSitsAtTheFootOfTheCommandWindowsPalette)
{
  auto* commands = qobject_cast<CJxDockWidgetMac*>(
      dynamic_cast<CJxDockWidgetImpl*>(window->GetDockWidget(window->GetCommandWindow()))->GetQWidget());
  ASSERT_NE(commands, nullptr);
  QWidget* bar = window->GetStatusBarImpl();
  EXPECT_EQ(bar->parentWidget(), commands);
  EXPECT_EQ(commands->statusBar(), bar);
  // 20 is the minimum height of the command window's dock when it lies in the main window;
  // anything above it is room added for the bar.
  EXPECT_GT(commands->minimumHeight(), 20) << "the palette makes room for the status bar";
  // The children are searched, since QMainWindow::statusBar() would create a bar on being asked.
  // Only direct children count, so a bar inside a palette is not taken for the window's own.
  EXPECT_EQ(window->findChildren<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly).size(), 0)
      << "the main window has none of its own";
}

// The dock menu follows the open drawings and the workspace's File menu.
class DockMenuTest : public DockTest {
protected:
  void SetUp() override
  {
    DockTest::SetUp();
    // The interface is loaded once the base fixture has made the window; the entries New and Open
    // come from its workspace.
    services().GetJxUIImpl()->LoadInterface();
  }
  void TearDown() override
  {
    // The reverse of the set-up: the drawings are closed while the interface is still loaded, and
    // the window goes last.
    documents().Destroy();
    services().GetJxUIImpl()->ClearInterface();
    DockTest::TearDown();
  }
  // Writes a menu as plain strings to compare: "-" for a separator and " [x]" after a ticked
  // entry, for example "plan.dxf [x]".
  static QStringList entries(QMenu* menu)
  {
    QStringList texts;
    for (QAction* action : menu->actions())
      texts << (action->isSeparator() ? QStringLiteral("-")
                                      : action->text() + (action->isChecked() ? QStringLiteral(" [x]") : QString()));
    return texts;
  }
};

// Without drawings the window shows no text window: closing the last drawing
// hides the one the user had opened.
TEST_F(DockMenuTest, ClosingTheLastDrawingHidesTheTextWindow)
{
  ASSERT_NE(services().GetJxUIImpl()->GetNoDocumentGroup(), nullptr) << "no start-up menu beside the program";
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  window->ShowTextWindow(true);
  settle();
  // Confirmed first, so that the hidden window at the end is due to the closing of the drawing.
  ASSERT_TRUE(window->IsTextWindowVisible());
  documents().CloseDocument(d);
  settle();
  ASSERT_EQ(documents().GetDocumentCount(), 0);
  EXPECT_FALSE(window->IsTextWindowVisible());
}

TEST_F(DockMenuTest, OpenDrawingsThenNewAndOpen)
{
  CJxUIImplDockMenu* dock = CJxUIImplDockMenu::instance();
  ASSERT_EQ(dock, CJxUIImplDockMenu::instance()) << "one for the process";
  CJxUIImpl* ui = services().GetJxUIImpl();
  ASSERT_NE(ui->GetCurrentWorkspace(), nullptr);
  // Built by hand here, as no drawing has been opened yet that would cause it.
  dock->update(ui);
  QStringList shown = entries(dock->GetMenu());
  ASSERT_GE(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
  // Only the first entries are compared; others, such as the recent files, may follow.
  EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("&New"), QStringLiteral("&Open...")}))
    << "no drawing: no separator before them";

  // A drawing made rebuilds it; the active one is ticked.
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // Read without a call of update(), which shows that opening a drawing rebuilds the menu by
  // itself.
  shown = entries(dock->GetMenu());
  ASSERT_GE(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shown.mid(0, 4), (QStringList{QStringLiteral("plan.dxf [x]"), QStringLiteral("-"), QStringLiteral("&New"),
                                          QStringLiteral("&Open...")}));
  // Minimised, the active drawing is not ticked.
  d->GetDocumentWindow()->showMinimized();
  // From here on the menu is rebuilt by hand after each change of the window's state. value(0)
  // gives an empty string for an empty menu, so a missing entry fails the comparison and does not
  // crash.
  dock->update(ui);
  EXPECT_EQ(entries(dock->GetMenu()).value(0), QStringLiteral("plan.dxf"));
  // So is it when the user minimises its frame in the area.
  d->GetDocumentWindow()->showNormal();
  dock->update(ui);
  EXPECT_EQ(entries(dock->GetMenu()).value(0), QStringLiteral("plan.dxf [x]"));
  // The document window sits inside a frame. Minimising the frame is another case than minimising
  // the window itself, and the tick has to heed both.
  QWidget* frame = d->GetDocumentWindow()->parentWidget();
  ASSERT_NE(frame, nullptr);
  frame->showMinimized();
  dock->update(ui);
  EXPECT_EQ(entries(dock->GetMenu()).value(0), QStringLiteral("plan.dxf"));
  frame->showNormal();
  // Every recent file under "Open Recent".
  QMenu* recent = submenu(dock->GetMenu(), QStringLiteral("Open Recent"));
  // The submenu may be absent, for instance when there are no recent files; then there is nothing
  // to check.
  if (recent)
    for (QAction* action : recent->actions())
      EXPECT_FALSE(action->text().isEmpty());

  // No workspace, nothing changes.
  dock->update(nullptr);
  // The frame was restored above without an update, so a rebuild would now tick the active
  // drawing. The entry still without its tick proves that the call with null left the menu alone.
  EXPECT_EQ(entries(dock->GetMenu()).value(0), QStringLiteral("plan.dxf"));
}

} // namespace
