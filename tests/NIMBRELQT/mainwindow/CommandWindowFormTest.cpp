// The visible parts of the command window: the context menu's entries and
// when they are enabled, pasting (a text of several lines runs line by
// line, as typed), the history pane's keys, the second window with the
// same history and input line and its place kept, and the application
// menu's shadow on the menu bars.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxCommandLine.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxOutputWindow.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxUIMenuMac.h"
#include <OdDbBlockTableRecord.h>
#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <QWindow>

namespace {

class CommandWindowForm : public ShellTest {
protected:
  void TearDown() override
  {
    QApplication::clipboard()->clear();
    ShellTest::TearDown();
  }
  static QStringList history(CJxDocumentImpl* d)
  {
    QStringList lines;
    for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
      if (!b.text().trimmed().isEmpty())
        lines << b.text().simplified();
    return lines;
  }
  static size_t entityCount(CJxDocumentImpl* d)
  {
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForRead).get());
    return space->entities().size();
  }
  static bool waitFor(const std::function<bool()>& condition, int ms = 5000)
  {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
  }
  // The entries of the context menu: text and whether it is enabled.
  std::vector<std::pair<QString, bool>> entries()
  {
    std::unique_ptr<QMenu> menu(commandWindow()->CreateContextMenu(nullptr));
    std::vector<std::pair<QString, bool>> list;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator())
        EXPECT_EQ(a->toolTip(), a->text());
      list.emplace_back(a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled());
    }
    return list;
  }
};

TEST_F(CommandWindowForm, TheContextMenuEnablesWhatTheHistoryAndTheClipboardAllow)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxOutputWindow* pane = commandWindow()->GetCommandOutputWindow();
  auto* urls = new QMimeData;
  urls->setText(QStringLiteral("file:///tmp/x.dxf"));
  urls->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.dxf"))});
  struct Case {
    const char* what;
    bool emptyHistory, selected;
    std::function<void()> clipboard;
    bool copy, copyHistory, paste, pasteToCmd;
  } cases[] = {
    {"an empty history, an empty clipboard", true, false, []() { QApplication::clipboard()->clear(); }, false, false,
     false, false},
    {"history, text on the clipboard", false, false,
     []() { QApplication::clipboard()->setText(QStringLiteral("LINE")); }, false, true, true, false},
    {"selected history, addresses on the clipboard", false, true,
     [urls]() { QApplication::clipboard()->setMimeData(urls); }, true, true, false, true},
  };
  for (const Case& c : cases) {
    if (c.emptyHistory)
      commandWindow()->ClearCommandWindow();
    else
      commandWindow()->WriteToOutput(CJxString(L"Command: LINE"), d);
    QTextCursor cursor(pane->document());
    if (c.selected)
      cursor.select(QTextCursor::Document);
    pane->setTextCursor(cursor);
    c.clipboard();
    const std::vector<std::pair<QString, bool>> expected{
      {QStringLiteral("Copy"), c.copy},         {QStringLiteral("Copy History"), c.copyHistory},
      {QStringLiteral("Paste"), c.paste},       {QStringLiteral("Paste into command"), c.pasteToCmd},
      {QStringLiteral("-"), true},              {QStringLiteral("Options..."), true},
      {QStringLiteral("Drafting Options..."), true}};
    EXPECT_EQ(entries(), expected) << c.what;
  }
}

TEST_F(CommandWindowForm, CopyHistoryAndPasteIntoCommandUseTheClipboard)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  commandWindow()->WriteToOutput(CJxString(L"first line"), d);
  commandWindow()->OnCopyHistory();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("first line")));
  CJxOutputWindow* pane = commandWindow()->GetCommandOutputWindow();
  QTextCursor cursor = pane->document()->find(QStringLiteral("first"));
  ASSERT_FALSE(cursor.isNull());
  pane->setTextCursor(cursor);
  commandWindow()->OnPasteToCmd();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"first"));
  commandLine()->SetUserInput(CJxString(), true);
}

// A pasted text of several lines is typed line by line: LINE reads each
// point from its prompt, and each shows once in the history.
TEST_F(CommandWindowForm, PastedLinesRunOneAtATimeAsTyped)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  const size_t entities = entityCount(d);
  const int before = history(d).size();
  QApplication::clipboard()->setText(QStringLiteral("LINE\r\n500,7500\n5500,7500\n\n"));
  // LINE runs inside the paste, reading the later lines from its prompts;
  // should one never come, the prompt is cancelled.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
  safety.start(8000);
  commandWindow()->OnPaste();
  EXPECT_TRUE(waitFor([&]() { return entityCount(d) == entities + 1 && d->IsQuiescent(); }));
  EXPECT_TRUE(safety.isActive()) << "a pasted line never came";
  EXPECT_EQ(entityCount(d), entities + 1);
  EXPECT_EQ(history(d).mid(before).join(QLatin1Char('|')),
            QStringLiteral("Command: LINE|Specify first point: 500,7500|Specify next point or [Undo]: 5500,7500|"
                           "Specify next point or [Undo]:"));
}

TEST_F(CommandWindowForm, PastedTextEndingWithALineFeedRunsAtOnce)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  services().GetHostAppServicesImpl()->setTABMODE(0);
  QApplication::clipboard()->setText(QStringLiteral("TABMODE\n1\n"));
  commandWindow()->OnPaste();
  EXPECT_TRUE(waitFor([&]() { return services().GetHostAppServicesImpl()->getTABMODE() == 1 && d->IsQuiescent(); }));
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString());
}

TEST_F(CommandWindowForm, KeysInTheHistoryPaneGoToTheInputLine)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxOutputWindow* pane = commandWindow()->GetCommandOutputWindow();
  EXPECT_EQ(pane->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(pane->GetCommandLine(), commandLine());
  const QString text = pane->toPlainText();
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home})
    QTest::keyClick(pane, key);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString()) << "the arrows only scroll";
  QTest::keyClick(pane, Qt::Key_Z);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"z")) << "a letter is typed into the line";
  EXPECT_EQ(pane->toPlainText(), text) << "the history is not edited";
  auto* pasted = new QMimeData;
  pasted->setText(QStringLiteral("dropped"));
  QApplication::clipboard()->setMimeData(pasted, QClipboard::Selection);
  QTest::mouseClick(pane->viewport(), Qt::MiddleButton);
  EXPECT_EQ(pane->toPlainText(), text) << "the middle button pastes nothing into the history";
  commandLine()->SetUserInput(CJxString(), true);
}

// Keys pressed while the history pane has the keyboard, as the window
// system delivers them: each to the widget that has the focus at the time,
// Control first. A selection is copied by Ctrl+C and Ctrl+Insert (then the
// input line has the keyboard); Control alone, once let go, gives the input
// line the keyboard; Ctrl+V pastes into the input line.
TEST_F(CommandWindowForm, ControlKeysInTheHistoryPaneCopyItsSelection)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  commandWindow()->WriteToOutput(CJxString(L"Command: (xload \"probe\")"), d);
  CJxOutputWindow* pane = commandWindow()->GetCommandOutputWindow();
  QWindow* keyboard = window->windowHandle();
  ASSERT_NE(keyboard, nullptr);
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* clipboard;  // after the keys
    const char* typed;      // into the input line
  } cases[] = {
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "(xload", ""},
    {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, "(xload", ""},
    {"Control alone", Qt::Key_Control, Qt::NoModifier, "before", ""},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "before", "before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    commandLine()->SetUserInput(CJxString(), true);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTextCursor cursor = pane->document()->find(QStringLiteral("(xload"));
    ASSERT_FALSE(cursor.isNull());
    pane->setTextCursor(cursor);
    pane->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(window->focusWidget(), pane);
    QTest::keyClick(keyboard, c.key, c.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
    EXPECT_EQ(window->focusWidget(), commandLine()) << "the input line has the keyboard after the keys";
    EXPECT_EQ(commandLine()->GetUserInput(), CJxString(QString::fromLatin1(c.typed)));
  }
  commandLine()->SetUserInput(CJxString(), true);
}

// The history pane's tab stop is 20 pixels on every history it shows, the
// drawing's, the one without a drawing and the second window's.
TEST_F(CommandWindowForm, TheHistoryPaneKeepsItsTabStopOnEveryHistory)
{
  CJxOutputWindow* pane = commandWindow()->GetCommandOutputWindow();
  EXPECT_EQ(pane->document()->defaultTextOption().tabStopDistance(), 20.0) << "without a drawing";
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(pane->document(), &d->GetOutputContent());
  EXPECT_EQ(pane->document()->defaultTextOption().tabStopDistance(), 20.0) << "the drawing's history";
  window->ShowTextWindow(true);
  CJxCommandWindow* second = commandWindow()->GetSecondCommandWindowImpl();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetCommandOutputWindow()->document()->defaultTextOption().tabStopDistance(), 20.0);
  // The second window has the form's name; the main one keeps the name its
  // dock is known by.
  EXPECT_EQ(second->objectName(), QStringLiteral("CJxCommandWindow"));
  EXPECT_EQ(commandWindow()->objectName(), QStringLiteral("CommandWindow"));
  window->ShowTextWindow(false);
}

TEST_F(CommandWindowForm, TheSecondWindowSharesTheHistoryAndTheLineAndKeepsItsPlace)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandWindow* main = commandWindow();
  CJxMainFrame::CJxCommandWindowInfo info;
  main->GetInfo(info);
  EXPECT_EQ(info.secondHistoryLines, -1);
  EXPECT_FALSE(info.secondWindowVisible);
  window->ShowTextWindow(true);
  CJxCommandWindow* second = main->GetSecondCommandWindowImpl();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isWindow());
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Command Window"));
  EXPECT_EQ(second->GetCommandOutputWindow()->document(), &d->GetOutputContent());
  EXPECT_EQ(second->GetCommandLine()->document(), main->GetCommandLine()->document());
  main->GetInfo(info);
  EXPECT_TRUE(info.secondWindowVisible);
  EXPECT_GE(info.secondHistoryLines, 0);

  // Typed into the second window's line: the main context's typed text.
  second->GetCommandLine()->setFocus();
  QTest::keyClicks(second->GetCommandLine(), QStringLiteral("ab"));
  EXPECT_EQ(main->GetCommandLine()->GetUserInput(), CJxString(L"ab"));
  main->GetCommandLine()->SetUserInput(CJxString(), true);

  // Hidden and shown again: where it was.
  second->setGeometry(120, 140, 500, 300);
  const QRect placed = second->geometry();
  window->ShowTextWindow(false);
  EXPECT_FALSE(second->isVisible());
  EXPECT_FALSE(main->GetSecondWindowGeometry().isEmpty());
  second->setGeometry(10, 10, 400, 200);
  window->ShowTextWindow(true);
  EXPECT_EQ(second->geometry(), placed);

  // The main window goes: the place is in the profile for the next run.
  CJxSettingsImpl* settings = CJxProfileManagerImpl::GetServicesCurrentProfile()->GetSettingsImpl();
  settings->Write<QByteArray>(CJxString(L"window"), CJxString(L"second_cmdwnd_geometry"), QByteArray());
  delete window;
  window = nullptr;
  const QByteArray stored = settings->Read<QByteArray>(CJxString(L"window"), CJxString(L"second_cmdwnd_geometry"));
  EXPECT_FALSE(stored.isEmpty());
  // The next window's second window opens there.
  window = NewMainWindowAsAtFirstStart();
  window->show();
  window->ShowTextWindow(true);
  ASSERT_NE(window->GetCommandWindow()->GetSecondCommandWindowImpl(), nullptr);
  EXPECT_EQ(window->GetCommandWindow()->GetSecondCommandWindowImpl()->geometry(), placed);
}

TEST_F(CommandWindowForm, OptionsEntriesOpenTheirDialogs)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  auto shown = [](const char* name) -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible())
        return w;
    return nullptr;
  };
  commandWindow()->OnOptions();
  EXPECT_TRUE(waitFor([&]() { return shown("Options") != nullptr; })) << "Options... opened nothing";
  commandWindow()->OnDSettings();
  EXPECT_TRUE(waitFor([&]() { return shown("DraftingOptions") != nullptr; })) << "Drafting Options... opened nothing";
  EXPECT_TRUE(d->IsQuiescent());
  delete shown("Options");
  delete shown("DraftingOptions");
}

TEST_F(CommandWindowForm, TheApplicationMenusShadowIsMadeOnceWithItsThreeEntries)
{
  CJxUIMenuMac* mac = CJxUIMenuMac::instance();
  EXPECT_EQ(mac->getAction(CJxUIMenuMac::enumLinkedAction(3)), nullptr);
  QMenuBar first, second;
  mac->installMenuShadow(&first);
  QMenu* shadow = mac->shadowMenu();
  ASSERT_NE(shadow, nullptr);
  mac->installMenuShadow(&second);
  EXPECT_EQ(mac->shadowMenu(), shadow) << "made once";
  // No application menu here takes the entries: the bars show only their
  // own menus.
  EXPECT_TRUE(first.actions().isEmpty());
  EXPECT_TRUE(second.actions().isEmpty());
  const QList<QAction*> actions = shadow->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0], mac->getAction(CJxUIMenuMac::kPreferences));
  EXPECT_EQ(actions[1], mac->getAction(CJxUIMenuMac::kAbout));
  EXPECT_EQ(actions[2], mac->getAction(CJxUIMenuMac::kQuit));
  EXPECT_EQ(actions[2]->menuRole(), QAction::QuitRole);
  mac->setBlockAppleMenuActions(true);
  for (QAction* a : actions)
    EXPECT_FALSE(a->isEnabled());
  mac->setBlockAppleMenuActions(false);
  for (QAction* a : actions)
    EXPECT_TRUE(a->isEnabled());
  // The main window's own bar carries it after the menus are made.
  EXPECT_NE(qobject_cast<QMenuBar*>(window->GetMenuBar()), nullptr);
  EXPECT_EQ(window->menuBar(), window->GetMenuBar());
}

} // namespace
