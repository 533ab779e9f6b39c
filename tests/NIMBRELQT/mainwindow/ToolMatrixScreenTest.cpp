// The Tool Matrix on a real X server (run_on_xvfb.sh; skipped offscreen):
// a floating toolbar dragged with the pointer onto the palette lands
// there, its entry dragged out again becomes a floating toolbar that the
// pointer moves like any window, and the palette's content is what the
// profile keeps; a toolbar with a fly-out inside a group of buttons goes
// into the palette and out again, its fly-outs keeping their tools. The
// pointer is the server's own (xdotool).
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxToolBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxFlyoutToolBar.h"
#include "CJxFlyoutToolButton.h"
#include "CKRTWrapper.h"
#include <CJxUtils.h>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

CJxUIImpl& ui() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl(); }

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class ToolMatrixOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (!onRealScreen())
      GTEST_SKIP() << "needs a real X server (run_on_xvfb.sh)";
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    window->resize(1100, 760);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"MatrixScreen"), CJxString()));
    ASSERT_TRUE(ui().AddGroup(group));
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_MS_A"), nullptr));
    definition->SetName(CJxString(L"A"));
    definition->SetCommand(CJxString(L"^C^C_REDRAW"));
    group->GetUIItemDefinitions()->Add(definition);
    bar = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_SCREEN")));
    bar->SetName(CJxString(L"Screen Bar"));
    bar->SetOrientation(CJxUI::kFloating);
    bar->SetDefXLocation(700);
    bar->SetDefYLocation(300);
    bar->SetVisible(true);
    group->GetToolbars()->Add(bar);
    for (int i = 0; i < 4; ++i) {
      auto* button = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
      button->SetName(CJxString(L"A"));
      button->SetDefinition(definition);
      bar->GetChildren()->Add(button);
    }
    toolbar = ui().CreateToolbar(group, bar);
    ASSERT_NE(toolbar, nullptr);
    toolbar->show();
    window->ShowMatrixToolbarWindow(true);
    matrix = window->GetMatrixToolbar();
    // A drawing opens: the palette lays out and takes its width.
    ASSERT_NE(openPlan(), nullptr);
    QTest::qWait(600);
  }
  void TearDown() override
  {
    if (!window)
      return;
    ui().RemoveGroup(CJxString(L"MatrixScreen"));
    ShellTest::TearDown();
    window = nullptr;
  }
  static void xdotool(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0); }
  // Presses at from, moves the pointer in steps to to and releases there.
  static void drag(const QPoint& from, const QPoint& to)
  {
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
    QTest::qWait(150);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(150);
    for (int i = 1; i <= 8; ++i) {
      const QPoint p = from + (to - from) * i / 8;
      xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
      QTest::qWait(80);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(500);
  }
  static void screen(const char* name)
  {
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name) + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  }

  CJxUIGroupImpl* group = nullptr;
  CJxUIToolbarItemImpl* bar = nullptr;
  CJxToolBarImpl* toolbar = nullptr;
  CJxMatrixToolbar* matrix = nullptr;
};

TEST_F(ToolMatrixOnScreen, AToolbarDraggedInStaysAndDraggedOutFloatsAndMoves)
{
  ASSERT_TRUE(toolbar->isFloating() || toolbar->isWindow());
  ASSERT_TRUE(matrix->isVisible());
  // The toolbar's handle, dragged onto the middle of the palette.
  const QPoint handle = toolbar->mapToGlobal(QPoint(4, toolbar->height() / 2));
  const QPoint into = matrix->mapToGlobal(matrix->rect().center());
  drag(handle, into);
  screen("toolmatrix-dropped");
  ASSERT_TRUE(matrix->HasToolbar(CJxString(L"TB_SCREEN"))) << "the drop did not land in the palette";
  EXPECT_TRUE(bar->IsInMatrixToolbar());
  EXPECT_TRUE(toolbar->isHidden()) << "the toolbar shows in the palette only";

  // The palette's content is what the profile keeps.
  CJxSettingsImpl* settings = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSettingsImpl();
  ui().SaveToolMatrixContent(settings);
  EXPECT_TRUE(settings->HasGroup(CJxString(L"preferences_matrixtoolbar/toolbars/TB_SCREEN")));

  // Its entry's header dragged out: an ordinary floating toolbar again.
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CJxString(L"TB_SCREEN"));
  ASSERT_NE(entry, nullptr);
  QTest::qWait(300);
  QWidget* header = entry->findChild<QWidget*>(QStringLiteral("textFrame"));
  ASSERT_NE(header, nullptr);
  const QPoint out = window->mapToGlobal(QPoint(650, 420));
  drag(header->mapToGlobal(QPoint(10, header->height() / 2)), out);
  screen("toolmatrix-dragged-out");
  EXPECT_FALSE(matrix->HasToolbar(CJxString(L"TB_SCREEN")));
  EXPECT_FALSE(bar->IsInMatrixToolbar());
  EXPECT_FALSE(toolbar->isHidden());
  EXPECT_TRUE(toolbar->isWindow());
  EXPECT_FALSE(toolbar->windowFlags() & Qt::X11BypassWindowManagerHint);

  // The pointer moves it like any window.
  const QPoint before = toolbar->pos();
  drag(toolbar->mapToGlobal(QPoint(4, toolbar->height() / 2)), toolbar->mapToGlobal(QPoint(4, toolbar->height() / 2)) +
                                                                 QPoint(-120, 90));
  screen("toolmatrix-moved");
  EXPECT_NE(toolbar->pos(), before) << "the floating toolbar did not move";
  EXPECT_FALSE(matrix->HasToolbar(CJxString(L"TB_SCREEN")));
}

// A toolbar whose fly-out is not the first of its group of buttons: the
// palette's entry makes its own fly-out of the same tools to take the
// group's menu from and lets it go again. Every button that shows a tool
// shares the tool's action, so none of them going takes it from the
// others: the toolbar's fly-out keeps its tools while the toolbar goes into
// the palette and out again, and the palette's menu holds live actions.
TEST_F(ToolMatrixOnScreen, AFlyoutInAGroupKeepsItsToolsThroughThePalette)
{
  auto* target = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_FLYTOOLS")));
  target->SetName(CJxString(L"Fly Tools"));
  group->GetToolbars()->Add(target);
  for (const wchar_t* name : {L"F1", L"F2"}) {
    auto* definition =
      static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_MS_") + name, nullptr));
    definition->SetName(CJxString(name));
    definition->SetCommand(CJxString(L"^C^C_REDRAW"));
    group->GetUIItemDefinitions()->Add(definition);
    auto* button = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
    button->SetName(CJxString(name));
    button->SetDefinition(definition);
    target->GetChildren()->Add(button);
  }
  auto* draw = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_DRAWSCREEN")));
  draw->SetName(CJxString(L"Draw Screen"));
  draw->SetOrientation(CJxUI::kFloating);
  draw->SetDefXLocation(700);
  draw->SetDefYLocation(500);
  draw->SetVisible(true);
  group->GetToolbars()->Add(draw);
  auto* first = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
  first->SetName(CJxString(L"A"));
  first->SetDefinition(bar->GetChildrenImpl()->GetItemImpl(0)->GetDefinition());
  draw->GetChildren()->Add(first);
  auto* flyout = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarFlyout, CJxString()));
  flyout->SetFlyoutID(CJxString(L"TB_FLYTOOLS"));
  draw->GetChildren()->Add(flyout);
  CJxToolBarImpl* drawBar = ui().CreateToolbar(group, draw);
  ASSERT_NE(drawBar, nullptr);
  drawBar->show();
  QTest::qWait(300);
  CJxFlyoutToolButton* button = drawBar->findChild<CJxFlyoutToolButton*>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetFlyout(), nullptr);
  auto tools = [&]() {
    QStringList names;
    for (QAction* a : button->GetFlyout()->actions())
      if (!a->isSeparator())
        names << a->toolTip();
    return names;
  };
  ASSERT_EQ(tools(), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));

  CKRTWrapper host;
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(host.krt_toolbarmatrixtoolbaraddW(L"Draw Screen", -1), 5100) << "round " << round;
    QTest::qWait(300);
    ASSERT_TRUE(matrix->HasToolbar(CJxString(L"TB_DRAWSCREEN")));
    CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(CJxString(L"TB_DRAWSCREEN"));
    ASSERT_NE(entry, nullptr);
    // The group's button shows A and offers the fly-out's face in its menu.
    QStringList offered;
    for (QToolButton* groupButton : entry->findChildren<QToolButton*>())
      if (groupButton->menu())
        for (QAction* a : groupButton->menu()->actions())
          offered << a->toolTip();
    EXPECT_TRUE(offered.contains(QStringLiteral("F1"))) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tools(), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")})) << "round " << round;
    if (round == 0)
      screen("toolmatrix-flyout");
    ASSERT_EQ(host.krt_toolbarmatrixtoolbarremoveW(L"Draw Screen"), 5100);
    QTest::qWait(200);
    EXPECT_EQ(tools(), (QStringList{QStringLiteral("F1"), QStringLiteral("F2")})) << "round " << round;
  }
}

} // namespace
