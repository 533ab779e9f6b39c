// The area of the drawing windows: a window restored from minimised comes
// back as it was, the system menu has no Stay on Top, a click into a
// disabled drawing window activates its drawing, Control+W closes the
// active drawing, Control+Tab switches, all only while no command runs and
// no modal window is open, and keys act on their press alone.
#include "ShellFixture.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxWorkspaceImpl.h"
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Helpers shared by the tests here: they find a drawing's frame, send a key straight to a widget,
// and hold LINE at its first prompt while a check runs. A test opens its drawings first, so the
// one opened last is the active one.
class DrawingArea : public ShellTest {
protected:
  CJxWorkspaceImpl* area() const { return window->GetWorkspaceImpl(); }
  // The document window is the widget inside the sub-window, so its parent is the frame. The
  // result is null when the parent is not a QMdiSubWindow.
  static QMdiSubWindow* frameOf(CJxDocumentImpl* d)
  {
    return qobject_cast<QMdiSubWindow*>(d->GetDocumentWindow()->parentWidget());
  }
  static void press(QWidget* to, int code, Qt::KeyboardModifiers modifiers)
  {
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    // notify() delivers at once and still runs the event filters, and the event may live on the
    // stack, which postEvent() would not allow. Work the key has queued, such as a close, runs in
    // the processEvents() that follows.
    qApp->notify(to, &event);
    QApplication::processEvents();
  }
  // Runs the check while LINE waits for its first point in the drawing.
  void whileLineWaits(CJxDocumentImpl* d, const std::function<void()>& check)
  {
    // The prompt text is the sign that LINE has started and is waiting, so the check runs inside
    // this step and not after the command was sent. The second command goes out only once the
    // check is done.
    Drive({{[&]() { return promptOf(d).toQString().contains(QStringLiteral("first point")); },
            [&]() {
              check();
              JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
            }}},
          [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  }
};

// A plain QMdiSubWindow serves as the yardstick, so the test does not depend on how many entries
// Qt's own menu has. If the plain menu holds 8 actions, separators included, a drawing's menu must
// hold 7.
TEST_F(DrawingArea, EveryDrawingWindowDeletesItselfOnCloseAndHasNoStayOnTop)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  // Translating in QMdiSubWindow's own context gives the text Qt puts on the action in whatever
  // language is loaded. The ampersand is part of that text.
  const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
  QMdiSubWindow plain;
  ASSERT_TRUE(plain.systemMenu());
  int plainEntries = 0;
  bool plainHasIt = false;
  for (QAction* a : plain.systemMenu()->actions()) {
    ++plainEntries;
    plainHasIt = plainHasIt || a->text() == stayOnTop;
  }
  ASSERT_TRUE(plainHasIt) << "Qt's sub-window has the entry";
  for (CJxDocumentImpl* d : {one, two}) {
    QMdiSubWindow* sub = frameOf(d);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
    QStringList texts;
    for (QAction* a : sub->systemMenu()->actions())
      texts << a->text();
    EXPECT_FALSE(texts.contains(stayOnTop)) << texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(texts.size(), plainEntries - 1) << "only that entry goes";
  }
}

struct StateCase {
  const char* name;
  bool maximised;
  Qt::WindowStates restored;
};

class RestoredFromMinimised : public DrawingArea, public ::testing::WithParamInterface<StateCase> {};

// The window is put into its starting state, minimised and then restored, with the event loop run
// after each change so that state handlers finish before the next one.
TEST_P(RestoredFromMinimised, ComesBackAsItWas)
{
  const StateCase& c = GetParam();
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QMdiSubWindow* sub = frameOf(d);
  if (c.maximised)
    sub->showMaximized();
  else
    sub->showNormal();
  QApplication::processEvents();
  sub->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(sub->isMinimized());
  // The state to return to has to be remembered while the window is minimised. The bit is compared
  // both ways: set for the maximised case and clear for the normal one.
  EXPECT_EQ(bool(d->GetJxDocumentWindow()->GetSavedWndState() & Qt::WindowMaximized), c.maximised);
  // In Qt showNormal() clears the maximised flag as well as the minimised one, so the maximised
  // case passes only if the drawing window puts its saved state back.
  sub->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(sub->isMinimized());
  EXPECT_EQ(sub->isMaximized(), c.maximised);
}

INSTANTIATE_TEST_SUITE_P(States, RestoredFromMinimised, ::testing::Values(
  StateCase{"Maximised", true, Qt::WindowMaximized},
  StateCase{"Normal", false, Qt::WindowNoState}),
  [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingArea, AClickIntoADisabledDrawingWindowActivatesItsDrawingWhileNoCommandRuns)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  ASSERT_EQ(ACTIVE_DOCUMENT(), two);
  QMdiSubWindow* sub = frameOf(one);
  // The press goes to the middle of the view of the first drawing. A disabled widget drops mouse
  // presses in its own event handler, but event filters see them before that.
  auto click = [&]() {
    QWidget* view = one->GetOverallWindow();
    const QPoint at(view->width() / 2, view->height() / 2);
    QMouseEvent pressed(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    qApp->notify(view, &pressed);
  };
  // Disabling the frame disables the view inside it too. The same click is then sent twice, during
  // LINE and after it, so the running command is the only difference.
  sub->setEnabled(false);
  whileLineWaits(two, [&]() { click(); });
  QApplication::processEvents();
  EXPECT_EQ(ACTIVE_DOCUMENT(), two) << "while LINE runs the click is an ordinary press";
  EXPECT_FALSE(sub->isEnabled());
  click();
  QApplication::processEvents();
  EXPECT_TRUE(sub->isEnabled());
  EXPECT_EQ(ACTIVE_DOCUMENT(), one) << "through _SETACTIVEDOCUMENT";
  EXPECT_EQ(area()->activeSubWindow(), sub);
}

TEST_F(DrawingArea, ControlWClosesTheActiveDrawingOnlyWhileNoCommandRuns)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  // press() has already run the event loop when it returns, so a close that was merely queued
  // would show in the count of drawings checked below.
  whileLineWaits(two, [&]() { press(two->GetOverallWindow(), Qt::Key_W, Qt::ControlModifier); });
  EXPECT_EQ(documents().GetDocumentCount(), 2) << "swallowed while LINE runs";
  EXPECT_EQ(ACTIVE_DOCUMENT(), two);
  press(two->GetOverallWindow(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(documents().GetDocumentCount(), 1);
  EXPECT_EQ(ACTIVE_DOCUMENT(), one);
  EXPECT_EQ(area()->subWindowList().size(), 1);
}

// Of one keystroke only the press acts: not its auto-repeats and not its
// release; all of them are taken, none reaches the widget.
struct KeyCase {
  const char* name;
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool repeat;
  int documentsAfter;
  // Whether the first drawing is active afterwards. This is also true for the closing press,
  // because closing the second drawing leaves only the first.
  bool switches;
};

class DrawingKeys : public DrawingArea, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DrawingKeys, ActOnThePressAlone)
{
  const KeyCase& c = GetParam();
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  QKeyEvent event(c.type, c.key, c.modifiers, QString(), c.repeat);
  QWidget* view = two->GetOverallWindow();
  // The area's filter sees it before the widget: taken means the widget
  // never saw it (the view would otherwise hand it to the command line).
  const bool delivered = qApp->notify(view, &event);
  QApplication::processEvents();
  EXPECT_TRUE(delivered);
  // Qt creates a ShortcutOverride event as ignored, so in that case something must have accepted
  // it. Accepting it also keeps Qt from treating the key as a shortcut.
  EXPECT_TRUE(event.isAccepted());
  EXPECT_EQ(documents().GetDocumentCount(), c.documentsAfter);
  EXPECT_EQ(ACTIVE_DOCUMENT() == one, c.switches);
}

// Qt reports Shift+Tab as Key_Backtab, hence the different key code in the case with Shift. With
// two drawings open, a step in either direction lands on the first one.
INSTANTIATE_TEST_SUITE_P(Keys, DrawingKeys, ::testing::Values(
  KeyCase{"ControlWPressCloses", QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, false, 1, true},
  KeyCase{"ControlWRepeatDoesNothing", QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, true, 2, false},
  KeyCase{"ControlWReleaseDoesNothing", QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier, false, 2, false},
  KeyCase{"ControlWShortcutCheckDoesNothing", QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier, false, 2,
          false},
  KeyCase{"ControlTabPressSwitches", QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, false, 2, true},
  KeyCase{"ControlShiftTabPressSwitches", QEvent::KeyPress, Qt::Key_Backtab,
          Qt::ControlModifier | Qt::ShiftModifier, false, 2, true},
  KeyCase{"ControlTabRepeatDoesNothing", QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, true, 2, false},
  KeyCase{"ControlTabReleaseDoesNothing", QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier, false, 2, false}),
  [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingArea, ControlTabWithAModalDialogOpenIsSwallowedWithoutSwitching)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  ASSERT_TRUE(one && two);
  QDialog dialog(window);
  dialog.setModal(true);
  dialog.show();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  // Both keys go to the dialog, which takes the input while it is modal. Had either one acted, the
  // active drawing or the count of two below would have changed.
  for (int code : {int(Qt::Key_Tab), int(Qt::Key_W)}) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::ControlModifier);
    qApp->notify(&dialog, &event);
    QApplication::processEvents();
    EXPECT_TRUE(event.isAccepted());
  }
  EXPECT_EQ(ACTIVE_DOCUMENT(), two);
  EXPECT_EQ(documents().GetDocumentCount(), 2);
  dialog.hide();
  QApplication::processEvents();
  press(two->GetOverallWindow(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(ACTIVE_DOCUMENT(), one) << "without the dialog the key switches";
}

// Three drawings are needed: closing the maximised one must leave two, so that the second half can
// still remove an inactive window and look at the one that stays.
TEST_F(DrawingArea, RemovingTheActiveMaximisedWindowShowsTheNextMaximised)
{
  CJxDocumentImpl* one = openPlan(QStringLiteral("one.dxf"));
  CJxDocumentImpl* two = openPlan(QStringLiteral("two.dxf"));
  CJxDocumentImpl* three = openPlan(QStringLiteral("three.dxf"));
  ASSERT_TRUE(one && two && three);
  frameOf(three)->showMaximized();
  QApplication::processEvents();
  ASSERT_EQ(area()->activeSubWindow(), frameOf(three));
  ASSERT_TRUE(frameOf(three)->isMaximized());
  JxSendCommand(true, three, nullptr, 5005, L"_CLOSE", 5000);
  QApplication::processEvents();
  ASSERT_EQ(documents().GetDocumentCount(), 2);
  EXPECT_EQ(area()->subWindowList().size(), 2);
  QMdiSubWindow* now = area()->activeSubWindow();
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->isMaximized());

  // A window that is not maximised leaves the others as they are.
  now->showNormal();
  QApplication::processEvents();
  // Picks whichever of the two remaining drawings is not active, since the test does not fix which
  // one follows the closed drawing.
  QMdiSubWindow* other = frameOf(ACTIVE_DOCUMENTIMPL() == one ? two : one);
  // RemoveWindow() takes the document window, not its frame, so the frame's inner widget is
  // passed.
  area()->RemoveWindow(qobject_cast<CJxDocumentWindow*>(other->widget()));
  QApplication::processEvents();
  EXPECT_EQ(area()->subWindowList().size(), 1);
  EXPECT_FALSE(now->isMaximized());
}

} // namespace
