// A fly-out button on a toolbar at the bottom of the main window on a real
// X server (under Xvfb, through run_on_xvfb.sh), driven with xdotool as a
// user drives it: pressed and held, its strip opens above it once the
// style's delay is up; moving onto a tool shows the tool's status tip; the
// release there runs the tool, which becomes the button's face. A picture of
// the screen with the strip open is saved and its path printed. Offscreen
// there is no pointer to hold down and the test is skipped
// (FlyoutToolButtonTest delivers the same events offscreen).
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxFlyoutToolBar.h"
#include "CJxFlyoutToolButton.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxUtils.h>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <cstdio>

namespace {

// Dereferences the started application at each call, so it may be used only while
// StartedApplication::app is set.
CJxUIImpl& ui() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl(); }

// Draws a white letter on a coloured square, so the tools can be told apart in the saved picture.
QIcon swatch(QColor color, const QString& letter)
{
  QPixmap pixmap(24, 24);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
  return QIcon(pixmap);
}

class FlyoutOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    // Both skips return before anything is changed: TearDown then finds no window and leaves the
    // profile alone.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: no pointer to hold down (run_on_xvfb.sh runs this on one)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    // The program directory, menu file and workspace path are kept before they are replaced, since
    // TearDown puts them back for the tests that follow in this process.
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(empty.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = StartedApplication::app->GetJxSystemServicesImpl()
                              ->GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    // These paths lie in a fresh temporary directory where nothing has been written, and they must
    // be set before LoadInterface reads the interface.
    files->SetMenuFile(CJxString(empty.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(empty.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    // Until the window is exposed, its widgets have no reliable place on the screen for xdotool to
    // aim at.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ui().LoadInterface();
  }
  void TearDown() override
  {
    if (!window)
      return;
    // The bar's button was built from a model entry, so it goes before ClearInterface empties the
    // model. Deleting the bar also takes it out of its parent window, which will not delete it
    // again; a test that stopped early leaves it null, which delete accepts.
    delete bar;
    ui().ClearInterface();
    CJxSystemFiles* files = StartedApplication::app->GetJxSystemServicesImpl()
                              ->GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
    ShellTest::TearDown();
  }
  // Runs xdotool with the arguments while the application goes on.
  static void xdotool(const QStringList& arguments)
  {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    QElapsedTimer t;
    t.start();
    // A blocking wait would stop the application from handling the very pointer events xdotool
    // sends, and the pop-up timer with them. Events are therefore processed in slices of up to 10
    // ms, for 10 seconds at most.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(p.state(), QProcess::NotRunning) << "xdotool did not end";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Events sent just before xdotool ended may still be on their way from the X server.
    QTest::qWait(100);
  }
  static QStringList moveTo(QWidget* widget)
  {
    // Gives the start of an xdotool command line, in screen coordinates; callers append further
    // commands, so one process moves, presses and sleeps in order.
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
  }

  QTemporaryDir empty;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
  QToolBar* bar = nullptr;
};

TEST_F(FlyoutOnScreen, HeldItOpensAboveItsBottomBarAndTheToolReleasedOnRuns)
{
  auto* group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Screen"), CJxString()));
  ASSERT_TRUE(ui().AddGroup(group));
  auto* tools = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_PICK")));
  group->GetToolbars()->Add(tools);
  for (const wchar_t* name : {L"A", L"B", L"C"}) {
    auto* d = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_") + name, nullptr));
    d->SetName(CJxString(name));
    d->SetCommand(CJxString(L"^C^C_REDRAW"));
    // This text is the status tip expected later: for B, "Runs tool B".
    d->SetDescription(CJxString(L"Runs tool ") + name);
    group->GetUIItemDefinitions()->Add(d);
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
    item->SetName(CJxString(name));
    tools->GetChildren()->Add(item);
    item->SetDefinition(d);
  }
  auto* entry = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarFlyout, CJxString()));
  // The entry names its toolbar by identifier, the same TB_PICK the toolbar above was created
  // with.
  entry->SetFlyoutID(CJxString(L"TB_PICK"));
  group->GetToolbars()->Add(entry);

  bar = new QToolBar(window);
  bar->setIconSize(QSize(24, 24));
  window->addToolBar(Qt::BottomToolBarArea, bar);
  // TB_PICK and its tools must be in the group by now: for a toolbar no group holds, the button
  // has no strip.
  auto* button = new CJxFlyoutToolButton(entry, false, bar);
  bar->addWidget(button);
  CJxFlyoutToolBar* strip = button->GetFlyout();
  ASSERT_NE(strip, nullptr);
  strip->setIconSize(QSize(24, 24));
  QStringList runs;
  const QColor colors[] = {QColor(200, 40, 40), QColor(40, 150, 40), QColor(40, 40, 200)};
  int i = 0;
  for (QAction* a : strip->actions()) {
    // A gets red, B green and C blue; the tool tip serves as the letter.
    a->setIcon(swatch(colors[i++ % 3], a->toolTip()));
    // The lambda holds a reference to the local list, while the actions live until TearDown
    // deletes the bar, so no tool may be triggered after the test body ends.
    QObject::connect(a, &QAction::triggered, [&runs, a]() { runs << a->toolTip(); });
  }
  bar->show();
  QApplication::processEvents();
  QTest::qWait(200);
  ASSERT_EQ(button->defaultAction()->toolTip(), QStringLiteral("A"));

  const int delay = button->style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, nullptr);
  // xdotool sleeps in seconds: a delay of 600 ms gives (600 + 400) / 1000 = 1. The mouse button
  // stays down after xdotool exits, until the mouseup further on.
  xdotool(moveTo(button) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                                       QString::number((delay + 400) / 1000.0)});
  ASSERT_TRUE(strip->isVisible()) << "held past the delay of " << delay << " ms";
  EXPECT_EQ(QApplication::activePopupWidget(), strip);
  EXPECT_EQ(strip->orientation(), Qt::Vertical);
  const QRect over = strip->frameGeometry();
  const QPoint corner = button->mapToGlobal(QPoint(0, 0));
  // QRect::bottom() is the last row inside the rectangle: a strip with top 700 and height 75 has
  // bottom 774, and 775 is the button's first row.
  EXPECT_EQ(over.bottom() + 1, corner.y()) << "above the button of a bar at the bottom";
  EXPECT_EQ(over.left(), corner.x());
  // Opening the strip must not run the face, although the press was on it.
  EXPECT_TRUE(runs.isEmpty());

  QWidget* toolB = nullptr;
  for (QAction* a : strip->actions())
    if (a->toolTip() == QLatin1String("B"))
      toolB = strip->widgetForAction(a);
  ASSERT_NE(toolB, nullptr);
  // The mouse button is still held, so this is a drag from the button onto the tool.
  xdotool(moveTo(toolB) + QStringList{QStringLiteral("sleep"), QStringLiteral("0.3")});
  EXPECT_EQ(strip->GetHoveredWidget(), toolB);
  EXPECT_EQ(window->GetStatusBarImpl()->GetText(true).toQString(), QStringLiteral("Runs tool B"));
  QTest::qWait(200);
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("flyout-screen.png"));
  // Window 0 stands for the whole screen, and the picture has to be taken before the release
  // closes the strip.
  ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png));
  std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  std::fflush(stdout);

  xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
  EXPECT_FALSE(strip->isVisible());
  // One entry only: the pick ran B once, and A, the face when the press began, did not run.
  EXPECT_EQ(runs, QStringList{"B"});
  EXPECT_EQ(button->defaultAction()->toolTip(), QStringLiteral("B")) << "the tool used becomes the face";

  // A click runs the face without opening the strip.
  xdotool(moveTo(button) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
  // The first B is the pick from the strip, the second the click on the new face, released before
  // the delay could open the strip.
  EXPECT_EQ(runs, (QStringList{"B", "B"}));
  EXPECT_FALSE(strip->isVisible());
}

} // namespace
