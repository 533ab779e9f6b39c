// Fly-out tool buttons over toolbars of the user-interface model: what the
// strip holds (never itself or an ancestor), plain buttons for toolbars no
// group holds or that are obsolete, the pop-up delay, a click running the
// button's face, a tool picked in the strip (or in a nested one) running
// and becoming the face, the side the strip opens on, and status tips in
// the status bar. Mouse events are delivered as Qt delivers them while a
// strip is up: to the strip.
#include "DocumentTestSupport.h"
#include "CJxFlyoutToolBar.h"
#include "CJxFlyoutToolButton.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxUtils.h>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <QWindow>
#include <memory>

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

// A style whose pop-up delay the test sets.
class DelayStyle : public QProxyStyle {
public:
  int delay = 0;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override
  {
    return hint == SH_ToolButton_PopupDelay ? delay : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The model: group "Fly" with the tools A to D and the toolbars
//   TB_TOOLS: A | B, fly-out TB_MORE, fly-out TB_TOOLS (itself)
//   TB_MORE:  C D, fly-out TB_TOOLS (its ancestor), fly-out TB_MORE (itself)
//   TB_OLD:   A (obsolete)
//   TB_MAIN:  fly-outs TB_TOOLS, TB_OLD, TB_NONE (no such toolbar), TB_ELSE
// and group "Else" with TB_ELSE: D. Every run of a tool is recorded.
class FlyoutTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    programDir = CJxUtils::applicationDirPath();
    SetApplicationDirPath(CJxString(empty.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = profile()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    files->SetMenuFile(CJxString(empty.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(empty.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    window->resize(1000, 700);
    window->show();
    ui().LoadInterface();
    // Qt's own menu of a tool button would run a loop of its own: should it
    // open, it is noted and closed, so that the test fails rather than hangs.
    QObject::connect(&menuWatch, &QTimer::timeout, [this]() {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        menuOpened = true;
        menu->close();
      }
    });
    menuWatch.start(10);

    fly = group(L"Fly");
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
      define(fly, name);
    CJxUIToolbarItemImpl* tools = toolbar(fly, L"TB_TOOLS");
    button(tools, L"A");
    button(tools, nullptr);
    button(tools, L"B");
    flyout(tools, L"TB_MORE");
    flyout(tools, L"TB_TOOLS");
    CJxUIToolbarItemImpl* more = toolbar(fly, L"TB_MORE");
    button(more, L"C");
    button(more, L"D");
    flyout(more, L"TB_TOOLS");
    flyout(more, L"TB_MORE");
    CJxUIToolbarItemImpl* old = toolbar(fly, L"TB_OLD");
    button(old, L"A");
    old->SetObsolete(true);
    mainBar = toolbar(fly, L"TB_MAIN");
    for (const wchar_t* target : {L"TB_TOOLS", L"TB_OLD", L"TB_NONE", L"TB_ELSE"})
      flyout(mainBar, target);
    CJxUIGroupImpl* other = group(L"Else");
    define(other, L"D");
    button(toolbar(other, L"TB_ELSE"), L"D");
  }
  void TearDown() override
  {
    buttons.clear();
    bars.clear();
    ui().ClearInterface();
    delete window;
    CJxSystemFiles* files = profile()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
  }

  CJxUIGroupImpl* group(const wchar_t* name)
  {
    auto* g = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(name), CJxString()));
    EXPECT_TRUE(ui().AddGroup(g));
    return g;
  }
  void define(CJxUIGroupImpl* g, const wchar_t* name)
  {
    auto* d = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(L"ID_") + name, nullptr));
    d->SetName(CJxString(name));
    d->SetCommand(CJxString(L"^C^C_REDRAW"));
    d->SetDescription(CJxString(L"Runs ") + name);
    g->GetUIItemDefinitions()->Add(d);
  }
  CJxUIToolbarItemImpl* toolbar(CJxUIGroupImpl* g, const wchar_t* uid)
  {
    auto* t = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(uid)));
    t->SetName(CJxString(uid));
    g->GetToolbars()->Add(t);
    return t;
  }
  // A tool of the toolbar's group, or a separator for null.
  void button(CJxUIToolbarItemImpl* t, const wchar_t* name)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
    item->SetName(CJxString(name ? name : L" "));
    t->GetChildren()->Add(item);
    if (name)
      item->SetDefinition(static_cast<CJxUIGroupImpl*>(t->GetOwnerGroup())
                            ->GetUIItemDefinitions()
                            ->FindItem(CJxString(L"ID_") + name));
  }
  void flyout(CJxUIToolbarItemImpl* t, const wchar_t* target)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarFlyout, CJxString()));
    item->SetName(CJxString(target));
    t->GetChildren()->Add(item);
    item->SetFlyoutID(CJxString(target));
  }
  CJxUIToolbarItemImpl* mainEntry(int index) { return mainBar->GetChildrenImpl()->GetItemImpl(index); }

  // A fly-out button for the main bar's entry, on a bar of the main window
  // in that area, with the test's pop-up delay; its tools' runs recorded.
  CJxFlyoutToolButton* make(int entry, Qt::ToolBarArea area = Qt::TopToolBarArea)
  {
    auto* bar = new QToolBar(window);
    window->addToolBar(area, bar);
    bars.emplace_back(bar);
    auto* b = new CJxFlyoutToolButton(mainEntry(entry), false, bar);
    bar->addWidget(b);
    b->setStyle(&style);
    bar->show();
    QApplication::processEvents();
    record(b);
    return b;
  }
  void record(CJxFlyoutToolButton* b)
  {
    if (!b->GetFlyout())
      return;
    for (QAction* a : b->GetFlyout()->actions()) {
      if (auto* w = qobject_cast<QWidgetAction*>(a)) {
        if (auto* nested = qobject_cast<CJxFlyoutToolButton*>(b->GetFlyout()->widgetForAction(w)))
          record(nested);
      } else if (!a->isSeparator()) {
        QObject::connect(a, &QAction::triggered, [this, a]() { runs << a->toolTip(); });
      }
    }
  }
  static QStringList contents(CJxFlyoutToolBar* strip)
  {
    QStringList texts;
    for (QAction* a : strip->actions()) {
      if (a->isSeparator())
        texts << QStringLiteral("|");
      else if (auto* nested = qobject_cast<CJxFlyoutToolButton*>(strip->widgetForAction(a)))
        texts << QStringLiteral("[%1]").arg(nested->GetFlyoutID().toQString());
      else
        texts << a->toolTip();
    }
    return texts;
  }
  static QWidget* toolIn(CJxFlyoutToolBar* strip, const QString& name)
  {
    for (QAction* a : strip->actions())
      if (a->toolTip() == name && !qobject_cast<QWidgetAction*>(a))
        return strip->widgetForAction(a);
    return nullptr;
  }
  static CJxFlyoutToolButton* nestedIn(CJxFlyoutToolBar* strip)
  {
    return strip->findChild<CJxFlyoutToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  }
  // Where the strip was moved to: its position less what the platform adds
  // for a frame (the offscreen platform frames even pop-ups).
  static QPoint placed(QWidget* strip)
  {
    const QMargins frame = strip->windowHandle() ? strip->windowHandle()->frameMargins() : QMargins();
    return strip->pos() - QPoint(frame.left(), frame.top());
  }
  static QString face(QToolButton* b) { return b->defaultAction() ? b->defaultAction()->toolTip() : QString(); }
  // A mouse event at a widget's point (its centre by default); whether it
  // was taken.
  static bool mouse(QWidget* to, QEvent::Type type, QWidget* over = nullptr)
  {
    QWidget* at = over ? over : to;
    const QPoint global = at->mapToGlobal(at->rect().center());
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, to->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
    qApp->notify(to, &event);
    return event.isAccepted();
  }
  bool noMenuOpened() const
  {
    QWidget* popup = QApplication::activePopupWidget();
    return !menuOpened && (!popup || qobject_cast<CJxFlyoutToolBar*>(popup));
  }

  CJxMainWindowImpl* window = nullptr;
  QTemporaryDir empty;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
  CJxUIGroupImpl* fly = nullptr;
  CJxUIToolbarItemImpl* mainBar = nullptr;
  DelayStyle style;
  std::vector<std::unique_ptr<QToolBar>> bars;
  std::vector<std::unique_ptr<CJxFlyoutToolButton>> buttons;
  QStringList runs;
  QTimer menuWatch;
  bool menuOpened = false;
};

TEST_F(FlyoutTest, TheStripHoldsItsToolbarButNeverItselfOrAnAncestor)
{
  CJxFlyoutToolButton* b = make(0);
  EXPECT_STREQ(b->metaObject()->className(), "CJxFlyoutToolButton");
  EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
  ASSERT_NE(b->GetFlyout(), nullptr);
  ASSERT_NE(b->menu(), nullptr) << "it shows the menu mark";
  CJxFlyoutToolBar* strip = b->GetFlyout();
  EXPECT_STREQ(strip->metaObject()->className(), "CJxFlyoutToolBar");
  EXPECT_EQ(strip->objectName(), QStringLiteral("flyoutToolbar"));
  EXPECT_TRUE(strip->windowFlags() & Qt::Popup);
  EXPECT_TRUE(strip->testAttribute(Qt::WA_AlwaysShowToolTips));
  EXPECT_TRUE(strip->isHidden());
  EXPECT_EQ(strip->parentWidget(), b);
  EXPECT_EQ(contents(strip), (QStringList{"A", "|", "B", "[TB_MORE]"}));
  EXPECT_EQ(face(b), QStringLiteral("A")) << "the first tool is the face";

  CJxFlyoutToolButton* nested = nestedIn(strip);
  ASSERT_NE(nested, nullptr);
  ASSERT_NE(nested->GetFlyout(), nullptr);
  EXPECT_EQ(contents(nested->GetFlyout()), (QStringList{"C", "D"}));
  EXPECT_EQ(face(nested), QStringLiteral("C"));
  EXPECT_TRUE(nested->isAlreadyReferenced(CJxString(L"TB_MORE")));
  EXPECT_TRUE(nested->isAlreadyReferenced(CJxString(L"TB_TOOLS"))) << "through the strip it sits in";
  EXPECT_FALSE(nested->isAlreadyReferenced(CJxString(L"TB_ELSE")));
  EXPECT_FALSE(b->isAlreadyReferenced(CJxString(L"TB_MORE")));

  CJxFlyoutToolButton* elsewhere = make(3);
  ASSERT_NE(elsewhere->GetFlyout(), nullptr) << "TB_ELSE is found in the other group";
  EXPECT_EQ(contents(elsewhere->GetFlyout()), QStringList{"D"});

  // The user-interface manager builds the same buttons for fly-out entries.
  CJxToolBarImpl* built = ui().CreateToolbar(fly, mainBar);
  ASSERT_NE(built, nullptr);
  const QList<CJxFlyoutToolButton*> made = built->findChildren<CJxFlyoutToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(made.size(), 4);
  EXPECT_EQ(contents(made[0]->GetFlyout()), (QStringList{"A", "|", "B", "[TB_MORE]"}));
}

class PlainButtons : public FlyoutTest, public ::testing::WithParamInterface<int> {};

// A toolbar that no group holds, or an obsolete one, gives a plain button
// that takes neither presses nor releases.
TEST_P(PlainButtons, IgnorePressesAndReleases)
{
  CJxFlyoutToolButton* b = make(GetParam());
  EXPECT_EQ(b->GetFlyout(), nullptr);
  EXPECT_EQ(b->menu(), nullptr);
  EXPECT_FALSE(mouse(b, QEvent::MouseButtonPress));
  EXPECT_FALSE(b->isDown());
  EXPECT_FALSE(mouse(b, QEvent::MouseButtonRelease));
  b->showFlyout();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Toolbars, PlainButtons, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 1 ? "Obsolete" : "NoSuchToolbar");
                         });

struct DelayCase {
  const char* name;
  QToolButton::ToolButtonPopupMode mode;
  int delay;
  bool openOnPress, openAfterDelay;
};

class PopupDelays : public FlyoutTest, public ::testing::WithParamInterface<DelayCase> {};

// Pressed and held, the strip opens after the style's delay (at once with
// none, or in instant mode); a button in menu-button mode takes no press.
// Qt's own menu of the button never opens.
TEST_P(PopupDelays, OpenTheStripWhenTheDelayIsUp)
{
  const DelayCase& c = GetParam();
  style.delay = c.delay;
  CJxFlyoutToolButton* b = make(0);
  b->setPopupMode(c.mode);
  const bool taken = mouse(b, QEvent::MouseButtonPress);
  EXPECT_EQ(taken, c.mode != QToolButton::MenuButtonPopup);
  EXPECT_EQ(b->GetFlyout()->isVisible(), c.openOnPress);
  QTest::qWait(c.delay + 150);
  EXPECT_EQ(b->GetFlyout()->isVisible(), c.openAfterDelay);
  EXPECT_TRUE(noMenuOpened());
  EXPECT_TRUE(runs.isEmpty()) << "holding runs nothing";
  if (c.openAfterDelay) {
    // Released where it was pressed: the strip closes and the face runs.
    EXPECT_EQ(QApplication::activePopupWidget(), b->GetFlyout());
    mouse(b->GetFlyout(), QEvent::MouseButtonRelease, b);
    EXPECT_FALSE(b->GetFlyout()->isVisible());
    EXPECT_EQ(runs, QStringList{"A"});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PopupDelays, ::testing::Values(
  DelayCase{"NoDelayOpensOnPress", QToolButton::DelayedPopup, 0, true, true},
  DelayCase{"DelayOpensWhenItIsUp", QToolButton::DelayedPopup, 40, false, true},
  DelayCase{"InstantOpensOnPress", QToolButton::InstantPopup, 40, true, true},
  DelayCase{"MenuButtonModeTakesNoPress", QToolButton::MenuButtonPopup, 0, false, false}),
  [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(FlyoutTest, AClickBeforeTheDelayRunsTheFaceOnce)
{
  style.delay = 40;
  CJxFlyoutToolButton* b = make(0);
  mouse(b, QEvent::MouseButtonPress);
  mouse(b, QEvent::MouseButtonRelease);
  EXPECT_EQ(runs, QStringList{"A"});
  QTest::qWait(150);
  EXPECT_FALSE(b->GetFlyout()->isVisible()) << "the delay no longer runs";
  EXPECT_TRUE(noMenuOpened());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(runs, QStringList{"A"});
  EXPECT_FALSE(b->isDown());
}

TEST_F(FlyoutTest, AToolPickedInTheStripRunsAndBecomesTheFace)
{
  CJxFlyoutToolButton* b = make(0);
  CJxFlyoutToolBar* strip = b->GetFlyout();
  mouse(b, QEvent::MouseButtonPress);
  ASSERT_TRUE(strip->isVisible());
  QWidget* toolB = toolIn(strip, QStringLiteral("B"));
  ASSERT_NE(toolB, nullptr);
  mouse(strip, QEvent::MouseMove, toolB);
  EXPECT_EQ(strip->GetHoveredWidget(), toolB);
  EXPECT_EQ(window->GetStatusBarImpl()->GetText(true).toQString(), QStringLiteral("Runs B"))
    << "its status tip in the status bar";
  mouse(strip, QEvent::MouseButtonRelease, toolB);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(runs, QStringList{"B"});
  EXPECT_EQ(face(b), QStringLiteral("B"));
  EXPECT_EQ(strip->GetChosenAction(), nullptr) << "reset for the next time";

  // The next click runs the new face.
  style.delay = 40;
  mouse(b, QEvent::MouseButtonPress);
  mouse(b, QEvent::MouseButtonRelease);
  EXPECT_EQ(runs, (QStringList{"B", "B"}));

  // Released over neither a tool nor the button: nothing runs.
  style.delay = 0;
  mouse(b, QEvent::MouseButtonPress);
  ASSERT_TRUE(strip->isVisible());
  const QPoint away = strip->mapToGlobal(QPoint(strip->width() + 300, strip->height() + 300));
  QMouseEvent release(QEvent::MouseButtonRelease, strip->mapFromGlobal(away), away, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  qApp->notify(strip, &release);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(runs, (QStringList{"B", "B"}));
  EXPECT_EQ(face(b), QStringLiteral("B"));
  EXPECT_FALSE(b->isDown());
}

TEST_F(FlyoutTest, AToolPickedInANestedStripRunsOnceThroughTheOuterButton)
{
  CJxFlyoutToolButton* b = make(0);
  CJxFlyoutToolBar* strip = b->GetFlyout();
  CJxFlyoutToolButton* nested = nestedIn(strip);
  ASSERT_NE(nested, nullptr);
  mouse(b, QEvent::MouseButtonPress);
  mouse(strip, QEvent::MouseMove, nested);
  CJxFlyoutToolBar* inner = nested->GetFlyout();
  ASSERT_TRUE(inner->isVisible()) << "moving onto a nested button opens its strip";
  EXPECT_EQ(inner->orientation(), Qt::Horizontal) << "across the vertical strip it sits in";
  EXPECT_EQ(placed(inner), nested->mapToGlobal(QPoint(nested->width(), 0)));
  QWidget* toolD = toolIn(inner, QStringLiteral("D"));
  ASSERT_NE(toolD, nullptr);
  mouse(inner, QEvent::MouseMove, toolD);
  mouse(inner, QEvent::MouseButtonRelease, toolD);
  EXPECT_FALSE(inner->isVisible());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(runs, QStringList{"D"}) << "run once, by the outer button";
  EXPECT_EQ(face(nested), QStringLiteral("D"));
  EXPECT_EQ(face(b), QStringLiteral("D"));
}

TEST_F(FlyoutTest, MovingBackOntoTheOuterStripClosesTheNestedOne)
{
  // A bar of its own, away from the main window, so that only the strips
  // lie where the pointer goes.
  window->move(4000, 4000);
  auto* bar = new QToolBar;
  bars.emplace_back(bar);
  bar->move(0, 0);
  auto* b = new CJxFlyoutToolButton(mainEntry(0), false, bar);
  bar->addWidget(b);
  bar->show();
  QApplication::processEvents();
  b->showFlyout();
  CJxFlyoutToolButton* nested = nestedIn(b->GetFlyout());
  nested->showFlyout();
  CJxFlyoutToolBar* inner = nested->GetFlyout();
  ASSERT_TRUE(inner->isVisible());
  QWidget* toolA = toolIn(b->GetFlyout(), QStringLiteral("A"));
  mouse(inner, QEvent::MouseMove, toolA);
  EXPECT_FALSE(inner->isVisible());
  EXPECT_TRUE(b->GetFlyout()->isVisible());
  b->hideMenu();
  EXPECT_FALSE(b->GetFlyout()->isVisible());
}

struct SideCase {
  const char* name;
  Qt::ToolBarArea area;
  Qt::Orientation strip;
  int dx, dy; // in units of the button's (after) or the strip's (before, negative) size
};

class StripSides : public FlyoutTest, public ::testing::WithParamInterface<SideCase> {};

// The strip opens across its bar: after the button, but above one at the
// bottom and to the left of one at the right.
TEST_P(StripSides, FollowTheBarsArea)
{
  const SideCase& c = GetParam();
  CJxFlyoutToolButton* b = make(0, c.area);
  b->showFlyout();
  CJxFlyoutToolBar* strip = b->GetFlyout();
  ASSERT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->orientation(), c.strip);
  const QPoint corner = b->mapToGlobal(QPoint(0, 0));
  const QPoint want(corner.x() + (c.dx > 0 ? b->width() : c.dx < 0 ? -strip->width() : 0),
                    corner.y() + (c.dy > 0 ? b->height() : c.dy < 0 ? -strip->height() : 0));
  EXPECT_EQ(placed(strip), want);
  b->hideMenu();
}

INSTANTIATE_TEST_SUITE_P(Areas, StripSides, ::testing::Values(
  SideCase{"TopOpensBelow", Qt::TopToolBarArea, Qt::Vertical, 0, 1},
  SideCase{"BottomOpensAbove", Qt::BottomToolBarArea, Qt::Vertical, 0, -1},
  SideCase{"LeftOpensToTheRight", Qt::LeftToolBarArea, Qt::Horizontal, 1, 0},
  SideCase{"RightOpensToTheLeft", Qt::RightToolBarArea, Qt::Horizontal, -1, 0}),
  [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(FlyoutTest, OutsideABarTheStripKeepsItsOrientationAndOpensBelow)
{
  QWidget holder(window);
  holder.setGeometry(100, 100, 200, 100);
  holder.show();
  std::unique_ptr<CJxFlyoutToolButton> b(new CJxFlyoutToolButton(mainEntry(0), false, &holder));
  b->move(10, 10);
  b->show();
  QApplication::processEvents();
  b->showFlyout();
  EXPECT_EQ(b->GetFlyout()->orientation(), Qt::Vertical);
  EXPECT_EQ(placed(b->GetFlyout()), b->mapToGlobal(QPoint(0, b->height())));
  b->hideMenu();
}

} // namespace
