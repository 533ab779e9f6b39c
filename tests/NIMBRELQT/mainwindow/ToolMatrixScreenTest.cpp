// The Tool Matrix on a real X server (run_on_xvfb.sh; skipped offscreen):
// a floating toolbar dragged with the pointer onto the palette lands
// there, its entry dragged out again becomes a floating toolbar that the
// pointer moves like any window, and the palette's content is what the
// profile keeps. The pointer is the server's own (xdotool).
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxToolBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxUtils.h>
#include <QDir>
#include <QGuiApplication>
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

} // namespace
