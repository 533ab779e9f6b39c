// A right click and a double click in the drawing window, as a user does
// them: offscreen with Qt's own events, on a virtual X server also with
// xdotool. The right click opens the context menu of the moment or acts as
// Enter, as SHORTCUTMENU says; a double click runs the action of the object
// under it. The menus and actions come from a group made through the UI
// manager's factories.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxDlgPlotPreview.h"
#include "CJxMainSelectionSet.h"
#include "CJxMenuImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include <CJxCommandLine.h>
#include <CJxDockWidget.h>
#include <CJxPropertiesWindow.h>
#include <CJxUIContext.h>
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbViewport.h>
#include <OdRxClass.h>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <CJxConstraintUtils.h>
#include <OdDbDimension.h>
#include <cstdio>
#include <map>
#include <memory>


namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// A context that counts the definitions it is asked to run.
class CountingContext : public CJxUIContext {
public:
  void OnCommand(const CJxUIItemDefinition* definition) override
  {
    ++runs[static_cast<const CJxUIItemDefinitionImpl*>(definition)->GetId().toQString()];
  }
  CJxUIMenuItem* GetMenuContext(const CJxString&, const OdArray<OdDbObjectId>&) override { return nullptr; }
  void OnUpdateMenu() override {}
  int total() const
  {
    int n = 0;
    for (const auto& r : runs)
      n += r.second;
    return n;
  }
  std::map<QString, int> runs;
};

// A runtime group of the UI manager, filled through its factories, gone at
// the end of the test.
class FactoryGroup {
public:
  explicit FactoryGroup(const char* name) : m_name(QString::fromLatin1(name))
  {
    m_group = static_cast<CJxUIGroupImpl*>(ui().CreateRuntimeGroup(m_name));
    ui().AddGroup(m_group);
  }
  ~FactoryGroup() { ui().RemoveGroup(m_name); }
  static CJxUIImpl& ui() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl(); }
  CJxUIItemDefinition* define(const char* id, const char* macro, CJxUIContext* context = nullptr)
  {
    CJxUIItemDefinition* definition = ui().CreateItemDefinition(CJxString(QString::fromLatin1(id)), context);
    static_cast<CJxUIItemDefinitionImpl*>(definition)->SetCommand(CJxString(QString::fromLatin1(macro)));
    static_cast<CJxUIItemDefinitionImpl*>(definition)->SetName(CJxString(QString::fromLatin1(id)));
    m_group->GetUIItemDefinitions()->Add(definition);
    return definition;
  }
  // A context menu of the kind with one entry running the definition.
  void contextMenu(CJxUI::_MenuType kind, const char* objectKind, const char* entry, CJxUIItemDefinition* definition)
  {
    CJxUIMenuItem* menu =
      ui().CreateMenuItem(kind, CJxString(QString::fromLatin1(objectKind)), CJxString(), CJxString());
    m_group->GetContextMenus()->Add(menu);
    CJxUIMenuItem* item = ui().CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
    item->SetName(CJxString(QString::fromLatin1(entry)));
    item->SetDefinition(definition);
    menu->GetChildren()->Add(item);
  }
  void doubleClick(const char* objectClass, CJxUIItemDefinition* definition)
  {
    CJxUIDoubleClickActionImpl* action =
      ui().CreateDoubleClickAction(CJxString(), CJxString(QString::fromLatin1(objectClass)));
    action->SetDefinition(definition);
    m_group->GetDoubleClickActionsImpl()->Add(action);
  }
  void button(int modifiers, int number, CJxUIItemDefinition* definition)
  {
    CJxUIButtonsCollectionImpl* buttons[] = {m_group->GetMouseClicksImpl(), m_group->GetMouseShiftClicksImpl(),
                                             m_group->GetMouseCtrlClicksImpl(), m_group->GetMouseCtrlShiftClicksImpl()};
    buttons[modifiers]->Add(ui().CreateButton(definition, number, CJxString(L"button")));
  }
  CJxUIGroupImpl* group() const { return m_group; }

private:
  QString m_name;
  CJxUIGroupImpl* m_group;
};

class ContextMenuOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override
  {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->hide();
    ShellTest::TearDown();
  }
  // A drawing written by ezdxf from the Python lines (msp is its model
  // space), shown with (10,2.5) in the middle and 30 units high.
  CJxDocumentImpl* openDrawing(const QString& body)
  {
    path = dir.filePath(QStringLiteral("drawing.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "msp = doc.modelspace()\n") +
                                 body + QStringLiteral("doc.saveas(sys.argv[1])\n"),
                               {path});
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(10, 2.5, 1), OdGePoint3d(10, 2.5, 0), OdGeVector3d(0, 1, 0),
               30.0 * v->GetWidth() / v->GetHeight(), 30);
    QTest::qWait(100);
    return d;
  }
  // The entities of model space, in the order of the drawing.
  static std::vector<OdDbObjectId> entities(CJxDocumentImpl* d)
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  QWidget* view(CJxDocumentImpl* d) const { return d->GetOverallWindow(); }
  QPoint pixelOf(CJxDocumentImpl* d, const OdGePoint3d& p) const
  {
    return d->GetActiveJxView()->WorldToPixel(p).toPoint();
  }
  static void setVariable(CJxDocumentImpl* d, const wchar_t* name, int value)
  {
    const std::wstring text = std::to_wstring(value);
    JxSendCommand(true, d, nullptr, 5005, name, 5005, text.c_str(), 5000);
  }
  static bool waitFor(const std::function<bool()>& ready, int ms = 5000)
  {
    for (int i = 0; i < ms / 10 && !ready(); ++i)
      QTest::qWait(10);
    return ready();
  }
  static void xdotool(const QStringList& args) { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0); }

  // Runs the steps in turn, each once its condition holds. Every step runs
  // from a timer of its own, so a step that starts a command, whose prompt
  // waits in a loop of its own, does not hold up the steps after it. At
  // the time limit every command is cancelled; false then.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  static bool RunSteps(std::vector<Step> steps, int timeoutMs = 10000)
  {
    size_t next = 0;
    bool done = false, late = false;
    steps.push_back({[]() { return true; }, [&done]() { done = true; }});
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
      if (next < steps.size() && steps[next].ready())
        QTimer::singleShot(0, steps[next++].act);
    });
    ticker.start(5);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&]() {
      late = true;
      next = steps.size();
      if (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
      for (int i = 0; i < 3; ++i)
        if (CJxDocument* d = ACTIVE_DOCUMENT())
          JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
      done = true;
    });
    safety.start(timeoutMs);
    while (!done)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    ticker.stop();
    return !late;
  }

  QString path;
};

// The entries of the popup menu shown now; empty without one.
QStringList shownMenu()
{
  QStringList entries;
  auto* menu = qobject_cast<CJxMenuImpl*>(QApplication::activePopupWidget());
  if (!menu)
    return entries;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      entries << action->text().section(QLatin1Char('\t'), 0, 0);
  return entries;
}

enum State { kIdle, kSelection, kCommandWithoutKeywords, kCommandWithKeywords, kTypedText };
const char* const kStateNames[] = {"idle", "selection", "command without keywords", "command with keywords",
                                   "typed text"};

struct RightClickCase {
  int shortcutMenu;
  State state;
  // "menu" (the state's menu, nothing sent), "enter", or "nothing".
  const char* outcome;
};

// Idle: the default menu; selection: the edit menu followed by the line's
// object menu; a command: the command menu. Enter repeats LINE when idle
// or with a selection, ends the first-point prompt (an empty answer) and
// the next-point prompt, and runs the typed text.
const RightClickCase kRightClicks[] = {
  {0, kIdle, "enter"},   {0, kSelection, "enter"},   {0, kCommandWithoutKeywords, "enter"},
  {0, kCommandWithKeywords, "enter"},   {0, kTypedText, "enter"},
  {1, kIdle, "menu"},    {1, kSelection, "enter"},   {1, kCommandWithoutKeywords, "enter"},
  {1, kCommandWithKeywords, "enter"},   {1, kTypedText, "enter"},
  {2, kIdle, "enter"},   {2, kSelection, "menu"},    {2, kCommandWithoutKeywords, "enter"},
  {2, kCommandWithKeywords, "enter"},   {2, kTypedText, "enter"},
  {4, kIdle, "enter"},   {4, kSelection, "enter"},   {4, kCommandWithoutKeywords, "menu"},
  {4, kCommandWithKeywords, "menu"},    {4, kTypedText, "enter"},
  {8, kIdle, "enter"},   {8, kSelection, "enter"},   {8, kCommandWithoutKeywords, "enter"},
  {8, kCommandWithKeywords, "menu"},    {8, kTypedText, "enter"},
  {11, kIdle, "menu"},   {11, kSelection, "menu"},   {11, kCommandWithoutKeywords, "enter"},
  {11, kCommandWithKeywords, "menu"},   {11, kTypedText, "enter"},
  // A quick click is Enter in every state.
  {16, kIdle, "enter"},  {16, kSelection, "enter"},  {16, kCommandWithoutKeywords, "enter"},
  {16, kCommandWithKeywords, "enter"},  {16, kTypedText, "enter"},
  // The click is the platform's: nothing happens.
  {32, kIdle, "nothing"}, {32, kSelection, "nothing"}, {32, kCommandWithoutKeywords, "nothing"},
  {32, kCommandWithKeywords, "nothing"}, {32, kTypedText, "nothing"},
};

TEST_F(ContextMenuOnScreen, ARightClickShowsTheMenuOfTheMomentOrSendsEnter)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral("msp.add_line((0, 0), (10, 0))\n"));
  ASSERT_NE(d, nullptr);
  const OdDbObjectId line = entities(d).at(0);
  FactoryGroup group("RIGHTCLICKS");
  CJxUIItemDefinition* run = group.define("ID_TESTENTRY", "_REDRAW ");
  group.contextMenu(CJxUI::kDefaultContext, "", "Default entry", run);
  group.contextMenu(CJxUI::kEditContext, "", "Edit entry", run);
  group.contextMenu(CJxUI::kCommandContext, "", "Command entry", run);
  group.contextMenu(CJxUI::kObjectContext, "line", "Line entry", run);
  group.contextMenu(CJxUI::kObjectContext, "CIRCLE", "Circle entry", run);
  // What was typed lately follows a menu's entries, or comes before its
  // first separator; a command's menu ends with the prompt's options.
  const QString recent = QStringLiteral("Recent Input");
  const std::map<State, QStringList> menus = {
    {kIdle, {QStringLiteral("Default entry"), recent}},
    {kSelection, {QStringLiteral("Edit entry"), recent, QStringLiteral("Line entry")}},
    {kCommandWithoutKeywords, {QStringLiteral("Command entry"), recent}},
    {kCommandWithKeywords, {QStringLiteral("Command entry"), recent, QStringLiteral("Undo")}},
    {kTypedText, {QStringLiteral("Default entry"), recent}},
  };
  // LINE started and cancelled: the command an empty answer repeats.
  ASSERT_TRUE(RunSteps({{[]() { return true; }, [d]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); }},
                        {[d]() { return promptOf(d).toQString().contains(QLatin1String("first point")); },
                         [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); }},
                        {[d]() { return d->IsQuiescent(); }, []() {}}}));
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  const QPoint at = pixelOf(d, OdGePoint3d(2, 0, 0));
  for (const RightClickCase& c : kRightClicks) {
    SCOPED_TRACE(testing::Message() << "SHORTCUTMENU " << c.shortcutMenu << ", " << kStateNames[c.state]);
    setVariable(d, L"SHORTCUTMENU", c.shortcutMenu);
    QString promptBefore;
    bool insideBefore = false, clicked = false;
    QElapsedTimer sinceClick;
    QStringList menu;
    QString promptAfter;
    bool insideAfter = false;
    std::vector<Step> steps;
    steps.push_back({[]() { return true; }, [&, d]() {
                       if (c.state == kSelection)
                         main->Add(line);
                       if (c.state == kTypedText)
                         QTest::keyClicks(commandLine(), QStringLiteral("_LINE"));
                       if (c.state == kCommandWithoutKeywords || c.state == kCommandWithKeywords)
                         JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000);
                     }});
    if (c.state == kCommandWithKeywords)
      steps.push_back({[d]() { return promptOf(d).toQString().contains(QLatin1String("first point")); }, [this]() {
                         QTest::keyClicks(commandLine(), QStringLiteral("0,0"));
                         QTest::keyClick(commandLine(), Qt::Key_Return);
                       }});
    steps.push_back({[&, d]() {
                       switch (c.state) {
                       case kCommandWithoutKeywords:
                         return promptOf(d).toQString().contains(QLatin1String("first point"));
                       case kCommandWithKeywords: return promptOf(d).toQString().contains(QLatin1String("[Undo]"));
                       default: return d->IsQuiescent();
                       }
                     },
                     [&, d]() {
                       promptBefore = promptOf(d).toQString();
                       insideBefore = d->IsInsideCommand();
                       clicked = true;
                       sinceClick.start();
                       QTest::mouseMove(view(d), at);
                       QTest::mouseClick(view(d), Qt::RightButton, Qt::NoModifier, at);
                     }});
    steps.push_back({[&]() { return clicked && sinceClick.elapsed() > 300; }, [&, d]() {
                       menu = shownMenu();
                       promptAfter = promptOf(d).toQString();
                       insideAfter = d->IsInsideCommand();
                       if (QWidget* popup = QApplication::activePopupWidget())
                         popup->hide();
                       JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
                     }});
    steps.push_back({[d]() { return d->IsQuiescent(); }, [&, d]() {
                       commandLine()->clear();
                       main->Clear();
                       if (!d->IsQuiescent())
                         JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
                     }});
    steps.push_back({[d]() { return d->IsQuiescent(); }, []() {}});
    ASSERT_TRUE(RunSteps(steps)) << "the case did not end";
    const bool changed = insideAfter != insideBefore || promptAfter != promptBefore;
    const QString outcome = QString::fromLatin1(c.outcome);
    if (outcome == QLatin1String("menu")) {
      EXPECT_EQ(menu, menus.at(c.state));
      EXPECT_FALSE(changed) << "a menu was shown and Enter sent as well";
    } else if (outcome == QLatin1String("enter")) {
      EXPECT_TRUE(menu.isEmpty()) << menu.join(QLatin1Char(',')).toStdString();
      EXPECT_TRUE(changed) << "Enter did not reach the drawing: " << promptAfter.toStdString();
    } else {
      EXPECT_TRUE(menu.isEmpty()) << menu.join(QLatin1Char(',')).toStdString();
      EXPECT_FALSE(changed) << "something was sent: " << promptAfter.toStdString();
    }
  }
}

// A Shift-right click runs the group's Shift button 2 and is never Enter;
// without such a button it does nothing. A Ctrl-middle click runs the
// Ctrl button 3.
TEST_F(ContextMenuOnScreen, ButtonsWithModifiersRunTheirDefinitions)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral("msp.add_line((0, 0), (10, 0))\n"));
  ASSERT_NE(d, nullptr);
  setVariable(d, L"SHORTCUTMENU", 0);
  const QPoint at = pixelOf(d, OdGePoint3d(2, 15, 0));
  QTest::mouseClick(view(d), Qt::RightButton, Qt::ShiftModifier, at);
  QTest::qWait(100);
  EXPECT_TRUE(d->IsQuiescent()) << "a Shift-right click without a button acted";
  CountingContext counter;
  FactoryGroup group("BUTTONS");
  group.button(CJxUI::kShift, 2, group.define("ID_SHIFTRIGHT", "", &counter));
  group.button(CJxUI::kCtrl, 3, group.define("ID_CTRLMIDDLE", "", &counter));
  group.button(CJxUI::kNoModifier, 3, group.define("ID_MIDDLE", "", &counter));
  QTest::mouseClick(view(d), Qt::RightButton, Qt::ShiftModifier, at);
  QTest::mouseClick(view(d), Qt::MiddleButton, Qt::ControlModifier, at);
  EXPECT_TRUE(waitFor([&]() {
    return counter.runs[QStringLiteral("ID_SHIFTRIGHT")] >= 1 && counter.runs[QStringLiteral("ID_CTRLMIDDLE")] >= 1;
  }, 60000)) << "the buttons ran nothing";
  EXPECT_EQ(counter.runs[QStringLiteral("ID_SHIFTRIGHT")], 1);
  EXPECT_EQ(counter.runs[QStringLiteral("ID_CTRLMIDDLE")], 1);
  EXPECT_EQ(counter.runs[QStringLiteral("ID_MIDDLE")], 0);
  EXPECT_TRUE(d->IsQuiescent());
  // The middle button's double-click definition of the first group (by
  // name) that has one.
  FactoryGroup later("ZBUTTONS");
  group.group()->SetMiddleButtonDoubleClickAction(group.define("ID_MIDDLETWICE", "", &counter));
  later.group()->SetMiddleButtonDoubleClickAction(later.define("ID_LATER", "", &counter));
  FactoryGroup::ui().ProcessMiddleButtonDoubleClick();
  EXPECT_EQ(counter.runs[QStringLiteral("ID_MIDDLETWICE")], 1);
  EXPECT_EQ(counter.runs[QStringLiteral("ID_LATER")], 0);
}

// An add-in's context that adds one entry to the menus it is asked for and
// counts the updates.
class AddInContext : public CJxUIContext {
public:
  explicit AddInContext(const char* entry) : m_entry(QString::fromLatin1(entry)) {}
  void OnCommand(const CJxUIItemDefinition*) override {}
  CJxUIMenuItem* GetMenuContext(const CJxString& name, const OdArray<OdDbObjectId>&) override
  {
    asked << name.toQString();
    CJxUIMenuItem* item = FactoryGroup::ui().CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
    item->SetName(CJxString(m_entry));
    return item;
  }
  void OnUpdateMenu() override { ++updates; }
  QStringList asked;
  int updates = 0;

private:
  QString m_entry;
};

// The entries of a menu item's children: names, "-" for a separator.
QStringList entriesOf(CJxUIMenuItemImpl* menu)
{
  QStringList entries;
  for (unsigned int i = 0; menu && i < menu->GetChildrenImpl()->GetCount(); ++i) {
    CJxUIMenuItemImpl* child = menu->GetChildrenImpl()->GetItemImpl(i);
    entries << (child->IsSeparator() ? QStringLiteral("-") : child->GetName().toQString());
  }
  return entries;
}

// The add-ins' menus follow the groups' entries between separators: the
// default ones always, the object ones by the kind's name ignoring case,
// the command ones by the command's upper-cased name; removing by name
// ignores the case the name was added with. A menu with nothing in it is
// none.
TEST_F(ContextMenuOnScreen, AddInMenusJoinTheGroupsEntries)
{
  CJxUIImpl& ui = FactoryGroup::ui();
  FactoryGroup group("ADDINS");
  CJxUIItemDefinition* run = group.define("ID_ADDINTEST", "_REDRAW ");
  group.contextMenu(CJxUI::kObjectContext, "LINE", "Line entry", run);
  AddInContext lines("Add-in line"), command("Add-in command"), idle("Add-in idle");
  ui.AddUserObjectContextMenu(CJxString(L"Line"), &lines);
  ui.AddUserCommandContextMenu(CJxString(L"myCmd"), &command);
  ui.AddUserDefaultContextMenu(&idle);
  ui.AddUserDefaultContextMenu(&idle);
  const OdArray<OdDbObjectId> none;
  struct Case {
    CJxUI::_MenuType kind;
    const wchar_t* object;
    const wchar_t* command;
    QStringList entries;
  };
  const Case cases[] = {
    {CJxUI::kObjectContext, L"line", L"",
     {QStringLiteral("Line entry"), QStringLiteral("-"), QStringLiteral("Add-in line"), QStringLiteral("-")}},
    {CJxUI::kObjectContext, L"CIRCLE", L"", {}},
    {CJxUI::kCommandContext, L"", L"MYCMD",
     {QStringLiteral("-"), QStringLiteral("Add-in command"), QStringLiteral("-")}},
    {CJxUI::kCommandContext, L"", L"myCmd", {}},
    {CJxUI::kDefaultContext, L"", L"", {QStringLiteral("-"), QStringLiteral("Add-in idle"), QStringLiteral("-")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    CJxUIMenuItemImpl* menu = ui.CreateContextMenu(c.kind, CJxString(c.object), CJxString(c.command), none);
    EXPECT_EQ(entriesOf(menu), c.entries);
    EXPECT_EQ(menu == nullptr, c.entries.isEmpty());
    if (menu)
      ui.DestroyMenuItem(menu);
  }
  EXPECT_EQ(lines.updates, 1);
  EXPECT_EQ(lines.asked, QStringList{QStringLiteral("line")});
  EXPECT_EQ(command.updates, 1);
  EXPECT_EQ(idle.updates, 1) << "a context added twice is there once";
  ui.RemoveUserCommandContextMenu(CJxString(L"mycmd"), nullptr);
  ui.RemoveUserObjectContextMenu(CJxString(L"Line"), nullptr);
  ui.RemoveUserDefaultContextMenu(&idle);
  EXPECT_EQ(ui.CreateContextMenu(CJxUI::kCommandContext, CJxString(), CJxString(L"MYCMD"), none), nullptr);
  EXPECT_EQ(ui.CreateContextMenu(CJxUI::kDefaultContext, CJxString(), CJxString(), none), nullptr);
  CJxUIMenuItemImpl* menu = ui.CreateContextMenu(CJxUI::kObjectContext, CJxString(L"LINE"), CJxString(), none);
  EXPECT_EQ(entriesOf(menu), QStringList{QStringLiteral("Line entry")});
  ui.DestroyMenuItem(menu);
  EXPECT_EQ(command.updates, 1);
}

// A context that lends the same run-time item to every menu built, as the
// add-ins' entries do: the menus shown never destroy it.
class LendingContext : public CJxUIContext {
public:
  explicit LendingContext(CJxUIMenuItem* item) : m_item(item) {}
  void OnCommand(const CJxUIItemDefinition*) override {}
  CJxUIMenuItem* GetMenuContext(const CJxString&, const OdArray<OdDbObjectId>&) override { return m_item; }
  void OnUpdateMenu() override {}

private:
  CJxUIMenuItem* m_item;
};

TEST_F(ContextMenuOnScreen, ALentRuntimeItemOutlivesTheMenusThatShowIt)
{
  CJxUIImpl& ui = FactoryGroup::ui();
  CJxUIMenuItem* item = ui.CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
  item->SetName(CJxString(L"Lent entry"));
  LendingContext lending(item);
  ui.AddUserDefaultContextMenu(&lending);
  const OdArray<OdDbObjectId> none;
  const QStringList expected{QStringLiteral("-"), QStringLiteral("Lent entry"), QStringLiteral("-")};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    CJxUIMenuItemImpl* menu = ui.CreateContextMenu(CJxUI::kDefaultContext, CJxString(), CJxString(), none);
    EXPECT_EQ(entriesOf(menu), expected);
    ui.DestroyMenuItem(menu);
    EXPECT_EQ(item->GetParent(), nullptr);
    EXPECT_EQ(item->GetName().toQString(), QStringLiteral("Lent entry"));
  }
  // Destroyed while a menu shows it, it leaves that menu first.
  CJxUIMenuItemImpl* menu = ui.CreateContextMenu(CJxUI::kDefaultContext, CJxString(), CJxString(), none);
  ui.RemoveUserDefaultContextMenu(&lending);
  ui.DestroyRuntimeMenuItem(item);
  EXPECT_EQ(entriesOf(menu), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
  ui.DestroyMenuItem(menu);
}

// The object menu a selection finds, by the kind the selection is of.
TEST_F(ContextMenuOnScreen, TheObjectKindOfASelectionNamesItsMenu)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral(
    "b = doc.blocks.new('PLAIN'); b.add_line((0, 0), (1, 0))\n"
    "a = doc.blocks.new('TAGGED'); a.add_line((0, 0), (1, 0)); a.add_attdef('TAG', (0, 0))\n"
    "doc.add_xref_def('other.dxf', 'OUTSIDE')\n"
    "doc.appids.new('PE_CLOUD')\n"
    "dyn = doc.blocks.new('DYNAMIC'); dyn.add_line((0, 0), (1, 0))\n"
    "doc.appids.new('AcDbBlockRepBTag')\n"
    "rep = doc.blocks.new_anonymous_block(); rep.add_line((0, 0), (1, 0))\n"
    "rep.block_record.set_xdata('AcDbBlockRepBTag', [(1070, 1), (1005, dyn.block_record.dxf.handle)])\n"
    "msp.add_line((0, 0), (10, 0))\n"                                     // LINE
    "msp.add_blockref('PLAIN', (20, 0))\n"                                // INSERT
    "msp.add_blockref('TAGGED', (30, 0)).add_attrib('TAG', 'v', (30, 0))\n" // ATTBLOCKREF
    "msp.add_blockref('OUTSIDE', (40, 0))\n"                              // XREF
    "msp.add_blockref('PLAIN', (50, 0)).set_xdata('PE_CLOUD', [(1000, 'c')])\n" // CLOUD
    "msp.add_blockref(rep.name, (60, 0))\n"                               // DYNBLOCK
    "msp.add_blockref(rep.name, (70, 0)).add_attrib('TAG', 'v', (70, 0))\n" // ATTDYNBLOCK
    "h = msp.add_hatch(); h.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])\n" // HATCH
    "msp.add_circle((0, 0), 1)\n"));
  ASSERT_NE(d, nullptr);
  const std::vector<OdDbObjectId> all = entities(d);
  ASSERT_EQ(all.size(), 9u) << "an entity of the drawing was lost";
  struct Kind {
    std::vector<int> selected;
    const char* name;
  };
  const Kind kinds[] = {
    {{0}, "LINE"},         {{1}, "INSERT"}, {{2}, "ATTBLOCKREF"}, {{3}, "XREF"}, {{4}, "CLOUD"},
    {{5}, "DYNBLOCK"},     {{6}, "ATTDYNBLOCK"}, {{7}, "HATCH"},
    // Two references: the first one decides; none selected, no name.
    {{1, 2}, "INSERT"},    {{}, ""},
  };
  for (const Kind& k : kinds) {
    OdArray<OdDbObjectId> ids;
    for (int i : k.selected)
      ids.push_back(all[size_t(i)]);
    EXPECT_EQ(CJxUIImpl::GetObjectContextName(d->GetJxDatabase(), ids).toQString(), QString::fromLatin1(k.name))
      << "selected " << k.selected.size() << " from " << (k.selected.empty() ? -1 : k.selected[0]);
  }
}

namespace {

// Constraint utilities that take dimensions of a measured text "C" for
// constraints and of "R" for derived (reference) ones.
class MarkedConstraints : public CJxConstraintUtils {
public:
  static OdString text(const OdDbEntity* entity)
  {
    OdDbDimensionPtr dimension = OdDbDimension::cast(entity);
    return dimension.isNull() ? OdString() : dimension->dimensionText();
  }
  bool DrawDimensionalConstraintIcon(const OdDbEntity*, OdGiWorldDraw*) override { return false; }
  bool IsConstrainedDimension(const OdDbEntity* entity) override
  {
    return text(entity) == L"C" || text(entity) == L"R";
  }
  bool IsDerivedConstraint(const OdDbEntity* entity) override { return text(entity) == L"R"; }
  bool DrawDynamicConstraint(const OdDbEntity*, OdGiWorldDraw*) override { return false; }
  void ConstraintAuditDatabase(OdDbDatabase*) override {}
  bool IsDynamicDimensionVisibleOnLoading(const OdDbEntity*) override { return false; }
  CJxConstraintBlockParameter* GetBlockParameter() override { return nullptr; }
};

} // namespace

// Dimensions that registered constraint utilities take for constraints
// name the constraint menus; without utilities a dimension keeps its name.
TEST_F(ContextMenuOnScreen, ConstrainedDimensionsNameTheConstraintMenus)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral(
    "for x, t in ((0, 'C'), (20, 'R'), (40, 'C'), (60, '<>')):\n"
    "    dim = msp.add_linear_dim(base=(x, 5), p1=(x, 0), p2=(x + 10, 0), text=t)\n"
    "    dim.render()\n"));
  ASSERT_NE(d, nullptr);
  const std::vector<OdDbObjectId> all = entities(d);
  ASSERT_EQ(all.size(), 4u) << "a dimension of the drawing was lost";
  OdDbDatabase* db = d->GetJxDatabase();
  auto nameOf = [&](std::vector<int> selected) {
    OdArray<OdDbObjectId> ids;
    for (int i : selected)
      ids.push_back(all[size_t(i)]);
    return CJxUIImpl::GetObjectContextName(db, ids).toQString();
  };
  const QString plain = nameOf({3});
  EXPECT_EQ(plain, QStringLiteral("DIMENSION"));
  EXPECT_EQ(nameOf({0}), plain) << "no utilities registered: the name stays";

  MarkedConstraints utils;
  SetConstraintUtils(&utils);
  EXPECT_EQ(nameOf({0}), QStringLiteral("DIMENSIONCONSTRAINED"));
  EXPECT_EQ(nameOf({1}), QStringLiteral("DIMENSIONCONSTRAINEDDERIVED"));
  EXPECT_EQ(nameOf({3}), plain);
  EXPECT_EQ(nameOf({0, 1, 2}), QStringLiteral("DIMENSIONCONSTRAINEDMULTIPLE"));
  EXPECT_EQ(nameOf({0, 3}), plain) << "one dimension that is no constraint keeps the plain name";
  SetConstraintUtils(nullptr);
}

// In paper space a selection of viewports only, a viewport cut to a shape
// counted with its shape (whatever its flags say), is the viewport menu's; a
// viewport selected with a shape it is not cut to is not.
TEST_F(ContextMenuOnScreen, APaperSpaceSelectionOfViewportsNamesTheViewportMenu)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral(
    "doc.header['$TILEMODE'] = 0\n"
    "psp = doc.layout('Layout1')\n"
    "a = psp.add_viewport(center=(50, 50), size=(40, 40), view_center_point=(0, 0), view_height=10)\n"
    "b = psp.add_viewport(center=(150, 50), size=(40, 40), view_center_point=(0, 0), view_height=10)\n"
    "c = psp.add_circle((150, 50), 20)\n"
    "b.dxf.clipping_boundary_handle = c.dxf.handle\n"
    "msp.add_line((0, 0), (10, 0))\n"));
  ASSERT_NE(d, nullptr);
  OdDbObjectId first, cut, shape;
  OdDbDatabase* db = d->GetJxDatabase();
  OdDbBlockTableRecordPtr ps = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(ps.isNull());
  for (OdDbObjectIteratorPtr it = ps->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
    if (OdDbViewportPtr viewport = OdDbViewport::cast(entity.get())) {
      if (!viewport->nonRectClipEntityId().isNull())
        cut = it->objectId();
      else if (viewport->number() != 1 && first.isNull())
        first = it->objectId();
    } else if (!entity.isNull() && entity->isA()->dxfName() == OdString(L"CIRCLE")) {
      shape = it->objectId();
    }
  }
  ASSERT_FALSE(cut.isNull()) << "the cut viewport lost its shape";
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(shape.isNull());
  OdArray<OdDbObjectId> all;
  all.push_back(first);
  all.push_back(cut);
  all.push_back(shape);
  EXPECT_EQ(CJxUIImpl::GetObjectContextName(db, all).toQString(), QStringLiteral("VIEWPORT"));
  OdArray<OdDbObjectId> mixed;
  mixed.push_back(first);
  mixed.push_back(shape);
  EXPECT_NE(CJxUIImpl::GetObjectContextName(db, mixed).toQString(), QStringLiteral("VIEWPORT"));
  OdArray<OdDbObjectId> plain;
  plain.push_back(first);
  EXPECT_EQ(CJxUIImpl::GetObjectContextName(db, plain).toQString(), QStringLiteral("VIEWPORT"));
}

// Double-click actions of a group made through the factories: the line's
// own; an attributed reference of an external reference runs ATTBLOCKREF
// before XREF (and XREF where that is all the group has); nothing with two
// objects selected or with DBLCLKEDIT 0; a revision cloud's action runs
// once, and the view does nothing of its own after it.
TEST_F(ContextMenuOnScreen, ADoubleClickRunsTheActionOfTheObjectsKind)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral(
    "doc.add_xref_def('other.dxf', 'OUTSIDE')\n"
    "doc.appids.new('PE_CLOUD')\n"
    "c = doc.blocks.new('CLOUDY'); c.add_line((0, 5), (10, 5))\n"
    "msp.add_line((0, 0), (10, 0))\n"
    "msp.add_blockref('OUTSIDE', (40, 0)).add_attrib('TAG', 'v', (40, 0))\n"
    "msp.add_blockref('CLOUDY', (0, 0)).set_xdata('PE_CLOUD', [(1000, 'c')])\n"));
  ASSERT_NE(d, nullptr);
  const std::vector<OdDbObjectId> all = entities(d);
  ASSERT_EQ(all.size(), 3u);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  CountingContext counter;
  CJxUIImpl& ui = FactoryGroup::ui();
  // As a window gets a double click: press and release, then the double
  // click and its release.
  auto doubleClickAt = [&](const OdGePoint3d& p) {
    const QPoint at = pixelOf(d, p);
    QTest::mouseMove(view(d), at);
    QTest::mouseClick(view(d), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view(d)->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view(d), &twice);
    QTest::mouseRelease(view(d), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
  };
  {
    FactoryGroup group("DOUBLECLICKS");
    group.doubleClick("LINE", group.define("ID_LINE", "", &counter));
    group.doubleClick("XREF", group.define("ID_XREF", "", &counter));
    group.doubleClick("ATTBLOCKREF", group.define("ID_ATTBLOCKREF", "", &counter));
    group.doubleClick("INSERT", group.define("ID_INSERT", "", &counter));
    group.doubleClick("CLOUD", group.define("ID_CLOUD", "", &counter));

    // The line, double-clicked away from its grips.
    doubleClickAt(OdGePoint3d(2, 0, 0));
    ASSERT_EQ(main->GetLength(), 1) << "the first click selected nothing";
    EXPECT_EQ(counter.runs[QStringLiteral("ID_LINE")], 1);
    EXPECT_EQ(counter.total(), 1);

    struct Row {
      std::vector<int> selected;
      int dblclkedit;
      const char* runs; // the definition that ran, or none
    };
    const Row rows[] = {
      {{1}, 1, "ID_ATTBLOCKREF"}, {{0, 1}, 1, ""}, {{0}, 0, ""}, {{0}, 1, "ID_LINE"},
      // The cloud's action answers that it ran, as every other does.
      {{2}, 1, "ID_CLOUD"},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "expecting " << r.runs);
      setVariable(d, L"DBLCLKEDIT", r.dblclkedit);
      main->Clear();
      for (int i : r.selected)
        main->Add(all[size_t(i)]);
      counter.runs.clear();
      EXPECT_EQ(ui.ProcessDoubleClick(nullptr), *r.runs != 0);
      EXPECT_EQ(counter.total(), *r.runs ? 1 : 0);
      if (*r.runs) {
        EXPECT_EQ(counter.runs[QString::fromLatin1(r.runs)], 1);
      }
    }

    // The cloud through the view: once.
    main->Clear();
    counter.runs.clear();
    doubleClickAt(OdGePoint3d(2, 5, 0));
    EXPECT_EQ(main->GetLength(), 1);
    EXPECT_EQ(counter.runs[QStringLiteral("ID_CLOUD")], 1);
    EXPECT_EQ(counter.total(), 1);
    EXPECT_TRUE(d->IsQuiescent());
  }
  // A group with only XREF: the reference of the external one runs it.
  FactoryGroup only("XREFONLY");
  only.doubleClick("XREF", only.define("ID_XREF", "", &counter));
  main->Clear();
  main->Add(all[1]);
  counter.runs.clear();
  EXPECT_TRUE(ui.ProcessDoubleClick(nullptr));
  EXPECT_EQ(counter.runs[QStringLiteral("ID_XREF")], 1);
  EXPECT_EQ(counter.total(), 1);
}

// A real right click on a selected line under X shows the edit menu (the
// picture is kept to look at), and choosing its entry runs it: the line is
// erased.
TEST_F(ContextMenuOnScreen, ARealRightClickOnASelectedLineShowsTheEditMenu)
{
  if (!onRealScreen())
    GTEST_SKIP() << "a real click needs an X server";
  CJxDocumentImpl* d = openDrawing(QStringLiteral("msp.add_line((0, 0), (10, 0))\n"));
  ASSERT_NE(d, nullptr);
  const OdDbObjectId line = entities(d).at(0);
  setVariable(d, L"SHORTCUTMENU", 11);
  FactoryGroup group("EDITMENU");
  group.contextMenu(CJxUI::kEditContext, "", "Erase selected", group.define("ID_ERASESELECTED", "_DELETE "));
  group.contextMenu(CJxUI::kDefaultContext, "", "Nothing selected", group.define("ID_IDLE", "_REDRAW "));
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  const QPoint global = view(d)->mapToGlobal(pixelOf(d, OdGePoint3d(2, 0, 0)));
  xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
  QTest::qWait(150);
  xdotool({QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(waitFor([&]() { return main->GetLength() == 1; })) << "the click selected nothing";
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  xdotool({QStringLiteral("click"), QStringLiteral("3")});
  ASSERT_TRUE(waitFor([&]() { return !shownMenu().isEmpty(); })) << "no menu came";
  // The group's entry (and what was typed lately, when there is some).
  QStringList entries = shownMenu();
  entries.removeAll(QStringLiteral("Recent Input"));
  EXPECT_EQ(entries, QStringList{QStringLiteral("Erase selected")});
  auto* menu = qobject_cast<CJxMenuImpl*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::qWait(300);
  const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("contextmenu-edit.png"));
  if (picture.save(png))
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  std::fflush(stdout);
  // The menu opens at the pointer.
  EXPECT_LE((menu->geometry().topLeft() - global).manhattanLength(), 40);
  QAction* entry = menu->actions().value(0);
  ASSERT_NE(entry, nullptr);
  const QPoint target = menu->mapToGlobal(menu->actionGeometry(entry).center());
  bool ran = false;
  ASSERT_TRUE(RunSteps({{[]() { return true; }, [&]() {
                           xdotool({QStringLiteral("mousemove"), QString::number(target.x()),
                                    QString::number(target.y())});
                           QTest::qWait(150);
                           xdotool({QStringLiteral("click"), QStringLiteral("1")});
                         }},
                        {[&]() { return line.isErased(); }, [&]() { ran = true; }},
                        {[d]() { return d->IsQuiescent(); }, []() {}}},
                       15000))
    << "the entry did not erase the line: " << promptOf(d).toQString().toStdString();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(shownMenu().isEmpty());
}

// The shipped interface's group, read from its file and registered for
// the test.
class ShippedGroup {
public:
  ShippedGroup()
  {
    const QString file = QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT/settings/DefaultFiles/UI/english/application.xml");
    m_group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"ShippedForTest"), CJxString(file)));
    m_loaded = m_group->Load(CJxString(file)) && ui().AddGroup(m_group);
  }
  ~ShippedGroup() { ui().RemoveGroup(m_group->GetName()); }
  static CJxUIImpl& ui() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxUIImpl(); }
  bool loaded() const { return m_loaded; }
  CJxUIGroupImpl* group() const { return m_group; }

private:
  CJxUIGroupImpl* m_group;
  bool m_loaded = false;
};

// With the shipped interface and SHORTCUTMENU as it comes (11), real right
// clicks: idle, the menu of the idle drawing; between the points of LINE,
// the command menu with Enter, Cancel and the prompt's options, whose
// Enter ends LINE with its segment drawn; on a selected line the edit
// menu, whose Delete erases it.
TEST_F(ContextMenuOnScreen, TheShippedMenusOfARealRightClickActAsTheirEntriesSay)
{
  if (!onRealScreen())
    GTEST_SKIP() << "a real click needs an X server";
  CJxDocumentImpl* d = openDrawing(QStringLiteral("msp.add_line((0, -5), (20, -5))\n"));
  ASSERT_NE(d, nullptr);
  ShippedGroup shipped;
  ASSERT_TRUE(shipped.loaded());
  setVariable(d, L"SHORTCUTMENU", 11);
  auto at = [&](double x, double y) {
    const QPoint global = view(d)->mapToGlobal(pixelOf(d, OdGePoint3d(x, y, 0)));
    return QStringList{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
  };
  auto picture = [](const char* name) {
    QTest::qWait(300);
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  };
  // A click of the entry of the shown menu with the label.
  auto choose = [&](const QString& label) {
    auto* menu = qobject_cast<CJxMenuImpl*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    for (QAction* action : menu->actions())
      if (action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == label) {
        const QPoint target = menu->mapToGlobal(menu->actionGeometry(action).center());
        xdotool({QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y())});
        QTest::qWait(150);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return;
      }
  };
  auto without = [](QStringList entries) {
    for (QString& entry : entries)
      entry.remove(QLatin1Char('&'));
    return entries;
  };

  // Idle.
  xdotool(at(5, 10));
  xdotool({QStringLiteral("click"), QStringLiteral("3")});
  ASSERT_TRUE(waitFor([&]() { return !shownMenu().isEmpty(); })) << "no menu came in the idle drawing";
  picture("contextmenu-shipped-idle");
  const QStringList idle = without(shownMenu());
  for (const char* entry : {"Undo", "Redo", "Properties", "Options..."})
    EXPECT_TRUE(idle.contains(QLatin1String(entry))) << entry << " missing from " << idle.join(", ").toStdString();
  QApplication::activePopupWidget()->hide();

  // Between the points of LINE.
  const size_t before = entities(d).size();
  QStringList inCommand;
  ASSERT_TRUE(RunSteps({{[]() { return true; }, [d]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); }},
                        {[d]() { return promptOf(d).toQString().contains(QLatin1String("first point")); }, [&]() {
                           xdotool(at(2, 2));
                           xdotool({QStringLiteral("click"), QStringLiteral("1")});
                         }},
                        // Each click once its prompt waits, apart by more than a double click's time.
                        {[d]() { return promptOf(d).toQString().contains(QLatin1String("next point")); }, [&]() {
                           QTest::qWait(QApplication::doubleClickInterval() + 150);
                           xdotool(at(12, 6));
                           xdotool({QStringLiteral("click"), QStringLiteral("1")});
                         }},
                        {[&]() { return entities(d).size() == before + 1; }, [&]() {
                           QTest::qWait(QApplication::doubleClickInterval() + 150);
                           xdotool({QStringLiteral("click"), QStringLiteral("3")});
                         }},
                        {[]() { return !shownMenu().isEmpty(); }, [&]() {
                           inCommand = without(shownMenu());
                           picture("contextmenu-shipped-command");
                           choose(QStringLiteral("Enter"));
                         }},
                        {[d]() { return d->IsQuiescent(); }, []() {}}},
                       20000))
    << "LINE did not end: " << promptOf(d).toQString().toStdString();
  EXPECT_TRUE(inCommand.contains(QStringLiteral("Enter"))) << inCommand.join(", ").toStdString();
  EXPECT_TRUE(inCommand.contains(QStringLiteral("Cancel"))) << inCommand.join(", ").toStdString();
  EXPECT_GE(inCommand.size(), 3) << "the prompt's options follow: " << inCommand.join(", ").toStdString();
  EXPECT_EQ(entities(d).size(), before + 1) << "Enter ended LINE after its segment";

  // A selected line.
  const OdDbObjectId line = entities(d).at(0);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  xdotool(at(10, -5));
  xdotool({QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(waitFor([&]() { return main->GetLength() == 1; })) << "the click selected nothing";
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  ASSERT_TRUE(RunSteps({{[]() { return true; }, [&]() { xdotool({QStringLiteral("click"), QStringLiteral("3")}); }},
                        {[]() { return !shownMenu().isEmpty(); }, [&]() {
                           picture("contextmenu-shipped-edit");
                           choose(QStringLiteral("Delete"));
                         }},
                        {[&]() { return line.isErased(); }, []() {}},
                        {[d]() { return d->IsQuiescent(); }, []() {}}},
                       15000))
    << "Delete did not erase the selected line";
}

// The properties palette follows the selection, with names: one red line
// of 0.25 mm on layer WALLS, then both lines (the second one's colour and
// weight by layer), then nothing (the new objects' properties).
TEST_F(ContextMenuOnScreen, ThePropertiesPaletteShowsTheSelectionByName)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral("doc.layers.add('WALLS')\n"
                                                  "msp.add_line((0, 0), (10, 0), dxfattribs={'color': 1, "
                                                  "'lineweight': 25, 'layer': 'WALLS'})\n"
                                                  "msp.add_line((0, 5), (10, 5))\n"));
  ASSERT_NE(d, nullptr);
  window->ShowPropertiesWindow(true);
  CJxPropertiesWindow* palette = window->GetPropertiesWindowImpl();
  ASSERT_NE(palette, nullptr);
  CJxMainSelectionSet* main = d->GetJxMainSelectionSet();
  const std::vector<OdDbObjectId> ids = entities(d);
  ASSERT_EQ(ids.size(), 2u);
  auto shows = [&](const char* property, const char* value) {
    return waitFor([&]() { return palette->Value(QString::fromLatin1(property)) == QLatin1String(value); }, 3000);
  };
  if (onRealScreen()) {
    const QPoint global = view(d)->mapToGlobal(pixelOf(d, OdGePoint3d(5, 0, 0)));
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    QTest::qWait(150);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
  } else {
    main->Add(ids[0]);
  }
  ASSERT_TRUE(waitFor([&]() { return main->GetLength() == 1; })) << "nothing was selected";
  EXPECT_TRUE(shows("Selection", "Line")) << palette->Value(QStringLiteral("Selection")).toStdString();
  EXPECT_TRUE(shows("Color", "Red")) << palette->Value(QStringLiteral("Color")).toStdString();
  EXPECT_TRUE(shows("Lineweight", "0.25 mm")) << palette->Value(QStringLiteral("Lineweight")).toStdString();
  EXPECT_TRUE(shows("Layer", "WALLS")) << palette->Value(QStringLiteral("Layer")).toStdString();
  QTest::qWait(300);
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("properties-selection.png"));
  if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  std::fflush(stdout);

  main->Add(ids[1]);
  EXPECT_TRUE(shows("Selection", "Line (2)")) << palette->Value(QStringLiteral("Selection")).toStdString();
  EXPECT_TRUE(shows("Color", "*VARIES*")) << palette->Value(QStringLiteral("Color")).toStdString();
  EXPECT_TRUE(shows("Linetype scale", "1.0000")) << palette->Value(QStringLiteral("Linetype scale")).toStdString();

  main->Clear();
  EXPECT_TRUE(shows("Selection", "No selection")) << palette->Value(QStringLiteral("Selection")).toStdString();
  EXPECT_TRUE(shows("Color", "ByLayer")) << palette->Value(QStringLiteral("Color")).toStdString();
  EXPECT_TRUE(shows("Lineweight", "ByLayer")) << palette->Value(QStringLiteral("Lineweight")).toStdString();
  EXPECT_TRUE(shows("Layer", "0")) << palette->Value(QStringLiteral("Layer")).toStdString();
  EXPECT_TRUE(shows("Linetype", "ByLayer")) << palette->Value(QStringLiteral("Linetype")).toStdString();
}

// View > Palettes lists the palettes in one order, the order they were
// made in, however often it shows and whichever was raised last; the
// print preview's tools show their pictures.
TEST_F(ContextMenuOnScreen, PalettesKeepTheirOrderAndThePreviewToolsHavePictures)
{
  CJxDocumentImpl* d = openDrawing(QStringLiteral("msp.add_line((0, 0), (10, 0))\n"));
  ASSERT_NE(d, nullptr);
  ShippedGroup shipped;
  ASSERT_TRUE(shipped.loaded());
  CJxUIMenuItemImpl* palettes = nullptr;
  CJxUIMenuItemCollectionImpl* menus = shipped.group()->GetMenusImpl();
  for (unsigned int i = 0; i < menus->GetCount() && !palettes; ++i)
    if (menus->GetItemImpl(i)->GetUID() == L"ID_MnView")
      palettes = menus->GetItemImpl(i)->GetChildrenImpl()->GetItemImpl(0);
  ASSERT_NE(palettes, nullptr);
  auto listed = [&]() {
    CJxMenuImpl menu(palettes, window, false);
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    QStringList texts;
    for (QAction* action : menu.actions())
      texts << action->text();
    menu.hide();
    return texts;
  };
  const QStringList first = listed();
  ASSERT_GE(first.size(), 2) << first.join(", ").toStdString();
  for (int round = 0; round < 3; ++round) {
    window->ShowPropertiesWindow(true);
    window->ShowCommandWindow(true);
    // A raise moves a dock last among the window's children: the first
    // one raised last would come first in the children's order.
    std::vector<CJxDockWidget*> docks = window->GetDockWidgetList();
    std::rotate(docks.begin(), docks.begin() + 1 + round % (docks.size() - 1), docks.end());
    for (auto it = docks.rbegin(); it != docks.rend(); ++it)
      (*it)->GetQWidget()->raise();
    EXPECT_EQ(listed(), first) << "round " << round;
  }

  CJxDlgPlotPreview preview(nullptr, window);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  int pictures = 0;
  for (QAction* action : preview.toolBar()->actions()) {
    if (action->isSeparator() || !action->isVisible())
      continue;
    const QImage image = action->icon().pixmap(32, 32).toImage();
    EXPECT_FALSE(image.isNull()) << action->text().toStdString() << " has no picture";
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        drawn += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(drawn, 40) << action->text().toStdString() << " shows a blank picture";
    ++pictures;
  }
  EXPECT_GE(pictures, 5);
  QTest::qWait(300);
  const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("print-preview-tools.png"));
  if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
  std::fflush(stdout);
  preview.hide();
}

} // namespace
