// The module's own entries join the host's Tools and Help menus each time
// they are about to show: after their anchors, or at the end (Tools) and
// the top (Help) without them, never twice; other menus are left alone.
// Every entry of the shipped interface, the module's among them, runs a
// command that exists.
#include "VqApiStartedApplication.h"
#include "CJxPredefinedShortcut.h"
#include "CJxTabBar.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIButtonImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxCommandToken.h>
#include <CJxSystemServicesImpl.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIModelHook.h>
#include <vqContextMenuItem.h>
#include <vqMenuItem.h>
#include <vqUserCommand.h>
#include <QRegularExpression>
#include <memory>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

class ApiMenus : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    ui = Env::app->GetJxSystemServicesImpl()->GetJxUI();
    if (!ui || !dynamic_cast<CJxUIModelHook*>(ui))
      GTEST_SKIP() << "no UI manager in this application";
  }
  void TearDown() override
  {
    for (CJxUIMenuItem* menu : menus) {
      // Our own entries stay the module's: only the test's are destroyed.
      CJxUIMenuItemCollection* children = menu->GetChildren();
      while (children->GetCount() > 0)
        children->Remove(children->GetItem(0));
      ui->DestroyRuntimeMenuItem(menu);
    }
    for (CJxUIMenuItem* item : entries) {
      CJxUIItemDefinition* definition = item->GetDefinition();
      item->SetDefinition(nullptr);
      ui->DestroyRuntimeMenuItem(item);
      if (definition)
        ui->DestroyRuntimeItemDefinition(definition);
    }
  }
  // A menu of the UID holding entries whose definitions have these ids.
  CJxUIMenuItem* menu(const wchar_t* uid, QStringList const& ids)
  {
    CJxUIMenuItem* made = ui->CreateRuntimeMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString(uid));
    made->SetUID(CJxString(uid));
    for (QString const& id : ids) {
      CJxUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(CJxString(id), nullptr);
      CJxUIMenuItem* item = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
      item->SetName(CJxString(id));
      item->SetDefinition(definition);
      made->GetChildren()->Add(item);
      entries << item;
    }
    menus << made;
    return made;
  }
  void show(CJxUIMenuItem* item) { dynamic_cast<CJxUIModelHook*>(ui)->Fire_OnSubMenuAboutToShow(item); }
  static QStringList names(CJxUIMenuItem* item)
  {
    QStringList shown;
    CJxUIMenuItemCollection* children = item->GetChildren();
    for (unsigned int i = 0; i < children->GetCount(); ++i) {
      CJxUIMenuItem* child = children->GetItem(i);
      const QString name = child->GetName().toQString();
      shown << (name.isEmpty() && !child->GetDefinition() ? QStringLiteral("--") : name);
    }
    return shown;
  }

  CJxUI* ui = nullptr;
  QList<CJxUIMenuItem*> menus;
  QList<CJxUIMenuItem*> entries;
};

TEST_F(ApiMenus, JoinTheirMenusOnceAfterTheAnchorOrAtTheEnds)
{
  struct Case {
    const wchar_t* uid;
    QStringList ids;
    QStringList expected;
  } cases[] = {
    {L"ID_MnTools",
     {QStringLiteral("ID_A"), QStringLiteral("ID_LOADSHAPESCRIPT"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_LOADSHAPESCRIPT"), QStringLiteral("--"), QStringLiteral("Add-Ins..."),
      QStringLiteral("Load application..."), QStringLiteral("Macro"), QStringLiteral("ID_B")}},
    {L"ID_MnTools",
     {QStringLiteral("ID_A"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_B"), QStringLiteral("--"), QStringLiteral("Add-Ins..."),
      QStringLiteral("Load application..."), QStringLiteral("Macro")}},
    {L"ID_MnHelp",
     {QStringLiteral("ID_A"), QStringLiteral("ID_HELP"), QStringLiteral("ID_B")},
     {QStringLiteral("ID_A"), QStringLiteral("ID_HELP"), QStringLiteral("API && LISP Help..."),
      QStringLiteral("Vellmark Premium Help..."), QStringLiteral("ID_B")}},
    {L"ID_MnHelp",
     {QStringLiteral("ID_A")},
     {QStringLiteral("API && LISP Help..."), QStringLiteral("Vellmark Premium Help..."), QStringLiteral("ID_A")}},
    {L"ID_MnEdit", {QStringLiteral("ID_LOADSHAPESCRIPT")}, {QStringLiteral("ID_LOADSHAPESCRIPT")}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.uid).toStdString() + " " + c.ids.join(QLatin1Char(' ')).toStdString());
    CJxUIMenuItem* item = menu(c.uid, c.ids);
    show(item);
    show(item);
    EXPECT_EQ(names(item), c.expected);
    // The commands behind the entries.
    CJxUIMenuItemCollection* children = item->GetChildren();
    for (unsigned int i = 0; i < children->GetCount(); ++i) {
      CJxUIMenuItem* child = children->GetItem(i);
      const QString name = child->GetName().toQString();
      const QString command = child->GetDefinition() ? child->GetDefinition()->GetCommand().toQString() : QString();
      if (name == QLatin1String("Add-Ins..."))
        EXPECT_EQ(command, QStringLiteral("_ADDINS"));
      if (name == QLatin1String("API && LISP Help..."))
        EXPECT_EQ(command.trimmed(), QStringLiteral("'_APIHELP"));
      if (name == QLatin1String("Macro")) {
        EXPECT_EQ(names(child), (QStringList{QStringLiteral("Record"), QStringLiteral("Stop")}));
        EXPECT_EQ(child->GetChildren()->GetItem(0)->GetDefinition()->GetCommand().toQString(),
                  QStringLiteral("_RECORDMACRO"));
      }
    }
    // Leave the module's entries for the next menu.
    while (children->GetCount() > 0)
      children->Remove(children->GetItem(0));
  }
}

// The macro toolbar: a run-time group "Macro" holding the toolbar "Macro"
// with its Record and Stop buttons.
TEST_F(ApiMenus, TheMacroToolbarHoldsRecordAndStop)
{
  CJxUIGroup* group = ui->GetGroup(CJxString(L"Macro"));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsRuntimeGroup());
  CJxUIToolbarItemCollection* toolbars = group->GetToolbars();
  ASSERT_EQ(toolbars->GetCount(), 1u);
  CJxUIToolbarItem* toolbar = toolbars->GetItem(0);
  EXPECT_EQ(toolbar->GetName().toQString(), QStringLiteral("Macro"));
  QStringList buttons, commands;
  for (unsigned int i = 0; i < toolbar->GetChildren()->GetCount(); ++i) {
    CJxUIToolbarItem* button = toolbar->GetChildren()->GetItem(i);
    buttons << button->GetName().toQString();
    commands << (button->GetDefinition() ? button->GetDefinition()->GetCommand().toQString() : QString());
  }
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Record"), QStringLiteral("Stop")}));
  EXPECT_EQ(commands, (QStringList{QStringLiteral("_RECORDMACRO"), QStringLiteral("_STOPMACRO")}));
}

// The command a macro runs: its first command name, without the cancels and
// the macro parser's marks before it (^C, ^P, the apostrophe of a
// transparent command) and the marks of the name (".", "+"); empty for a
// macro that only cancels or ends input (";").
QString commandOf(QString macro)
{
  macro = macro.trimmed();
  for (bool more = true; more;) {
    more = false;
    for (const char* lead : {"^C", "^c", "^P", "^p", "'"})
      if (macro.startsWith(QLatin1String(lead))) {
        macro.remove(0, int(qstrlen(lead)));
        more = true;
      }
  }
  QString name = macro.section(QRegularExpression(QStringLiteral("[ ;]")), 0, 0);
  name.remove(QLatin1Char('.')).remove(QLatin1Char('+'));
  return name;
}

// Where an entry is and the macro it runs.
struct Entry {
  QString where;
  QString macro;
};

void collectMenu(CJxUIMenuItem* item, const QString& where, QList<Entry>& out)
{
  const QString here = where + QStringLiteral(" > ") + item->GetName().toQString();
  if (CJxUIItemDefinition* definition = item->GetDefinition())
    out << Entry{here, definition->GetCommand().toQString()};
  CJxUIMenuItemCollection* children = item->GetChildren();
  for (unsigned int i = 0; children && i < children->GetCount(); ++i)
    collectMenu(children->GetItem(i), here, out);
}

void collectToolbar(CJxUIToolbarItem* item, const QString& where, QList<Entry>& out)
{
  const QString here = where + QStringLiteral(" > ") + item->GetName().toQString();
  if (CJxUIItemDefinition* definition = item->GetDefinition())
    out << Entry{here, definition->GetCommand().toQString()};
  CJxUIToolbarItemCollection* children = item->GetChildren();
  for (unsigned int i = 0; children && i < children->GetCount(); ++i)
    collectToolbar(children->GetItem(i), here, out);
}

// The shipped interface as a user has it: its menus (with the module's
// Tools and Help entries, which join as those menus show), toolbars,
// context menus, keys and mouse buttons, the sheet tabs' menu and the fixed
// function keys. Each entry that runs a macro names a command of the
// command stack; an entry without a macro (a submenu, a list the menu
// fills) runs none.
TEST_F(ApiMenus, EveryEntryOfTheShippedInterfaceRunsACommandThatExists)
{
  const QString file = QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT/settings/DefaultFiles/UI/english/application.xml");
  std::unique_ptr<CJxUIGroupImpl> group(
    static_cast<CJxUIGroupImpl*>(ui->CreateGroup(CJxString(L"Shipped"), CJxString(file))));
  ASSERT_TRUE(group && group->Load(CJxString(file))) << qPrintable(file);

  QList<Entry> entries;
  CJxUIMenuItemCollection* menus = group->GetMenus();
  QList<CJxUIMenuItem*> shown;
  for (unsigned int i = 0; i < menus->GetCount(); ++i) {
    CJxUIMenuItem* menu = menus->GetItem(i);
    const unsigned int own = menu->GetChildren()->GetCount();
    show(menu);
    if (menu->GetChildren()->GetCount() > own)
      shown << menu;
    collectMenu(menu, QStringLiteral("menu"), entries);
  }
  EXPECT_EQ(shown.size(), 2) << "the module's entries joined the Tools and Help menus";
  CJxUIMenuItemCollection* contextMenus = group->GetContextMenus();
  EXPECT_GE(contextMenus->GetCount(), 3u) << "the idle, selection and command context menus";
  for (unsigned int i = 0; i < contextMenus->GetCount(); ++i)
    collectMenu(contextMenus->GetItem(i), QStringLiteral("context menu"), entries);
  CJxUIToolbarItemCollection* toolbars = group->GetToolbars();
  for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
    collectToolbar(toolbars->GetItem(i), QStringLiteral("toolbar"), entries);
  CJxUIAcceleratorsCollectionImpl* keys = group->GetAcceleratorsImpl();
  for (unsigned int i = 0; i < keys->GetCount(); ++i)
    if (CJxUIItemDefinition* definition = keys->GetItemImpl(i)->GetDefinition())
      entries << Entry{QStringLiteral("key ") + keys->GetItemImpl(i)->GetKeySequence().toString(),
                       definition->GetCommand().toQString()};
  for (int kind = 0; kind < 4; ++kind) {
    CJxUIButtonsCollectionImpl* buttons = group->GetMouseClicksImpl(kind);
    for (unsigned int i = 0; i < buttons->GetCount(); ++i)
      if (CJxUIItemDefinition* definition = buttons->GetItem(i)->GetDefinition())
        entries << Entry{QStringLiteral("mouse button %1 (modifiers %2)").arg(buttons->GetItem(i)->GetButtonNumber()).arg(kind),
                         definition->GetCommand().toQString()};
  }
  EXPECT_GE(group->GetMouseClicksImpl(0)->GetCount(), 1u) << "the right button's Enter";
  const QStringList tabMacros = CJxTabBar::MenuMacros() << QStringLiteral("_.SHEET_CONTROL");
  for (const QString& macro : tabMacros)
    entries << Entry{QStringLiteral("sheet tab menu"), macro};
  for (const QString& macro : CJxPredefinedShortcut::Commands())
    entries << Entry{QStringLiteral("function key"), macro};

  int commands = 0;
  for (const Entry& entry : entries) {
    const QString name = commandOf(entry.macro);
    if (name.isEmpty())
      continue;
    ++commands;
    EXPECT_FALSE(CJxCommandToken::LookupCommand(CJxString(name)).isNull())
      << qPrintable(entry.where) << " runs \"" << qPrintable(entry.macro) << "\": no command " << qPrintable(name);
  }
  EXPECT_GT(commands, 20);

  // The module's entries stay the module's: they leave the menus (the
  // group's own entries stay in it). The group outlives the module, as the
  // shipped group does in the program: the entries run the group's copies
  // of their definitions until the module takes them down as the
  // application ends, and the group goes after that, with the program.
  for (CJxUIMenuItem* menu : shown) {
    CJxUIMenuItemCollection* children = menu->GetChildren();
    for (unsigned int i = children->GetCount(); i-- > 0;)
      if (children->GetItem(i)->IsRuntime())
        children->Remove(children->GetItem(i));
  }
  static std::unique_ptr<CJxUIGroupImpl> outlivingTheModule;
  outlivingTheModule = std::move(group);
}

} // namespace

// The UI model may destroy an entry or a command definition an add-in still
// holds an object for: the object stays, answers false and no longer
// reaches the destroyed item.
CJxUIMenuItem* findMenu(CJxUI* ui, QString const& name)
{
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIMenuItemCollection* menus = groups->GetItem()->GetMenus();
    for (unsigned int i = 0; menus && i < menus->GetCount(); ++i)
      if (menus->GetItem(i)->GetName().toQString() == name)
        return menus->GetItem(i);
  }
  return nullptr;
}

CJxUIItemDefinition* findDefinition(CJxUI* ui, QString const& id)
{
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
    if (CJxUIItemDefinition* found = ui->FindItem(groups->GetItem()->GetName(), CJxString(id)))
      return found;
  return nullptr;
}

TEST_F(ApiMenus, ObjectsOfDestroyedItemsLetGoOfThem)
{
  vqApplication* application = Env::Application();
  ASSERT_NE(application, nullptr);
  const QString uuid = QStringLiteral("{5d0e6a1b-2c3d-4e5f-8a9b-0c1d2e3f4a5b}");
  vqCreateCommandError_e error{};
  vqUserCommand* command = nullptr;
  ASSERT_EQ(application->CreateUserCommand(uuid, QStringLiteral("GONECMD"), QStringLiteral("_LINE"), QString(),
                                           QString(), QString(), vqUIState_Document, &error, &command),
            1);
  ASSERT_NE(command, nullptr);
  QString id;
  ASSERT_EQ(command->GetID(&id), 1);
  vqMenuItem* parent = nullptr;
  ASSERT_EQ(application->AddMenu(uuid, vqUIState_Document, 1, QStringLiteral("Gone parent"), &parent), 1);
  vqMenuItem* entry = nullptr;
  ASSERT_EQ(parent->InsertMenuItem(uuid, vqMenuItemType_UserCommand, 1, QStringLiteral("Gone entry"), id, &entry), 1);
  ASSERT_NE(entry, nullptr);

  CJxUIMenuItem* menu = findMenu(ui, QStringLiteral("Gone parent"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetChildren()->GetCount(), 1u);
  CJxUIMenuItem* item = menu->GetChildren()->GetItem(0);
  menu->GetChildren()->Remove(item);
  item->SetDefinition(nullptr);
  ui->DestroyRuntimeMenuItem(item);
  QString name;
  EXPECT_EQ(entry->get_Name(&name), 0);
  EXPECT_EQ(entry->put_Name(QStringLiteral("again")), 0);

  CJxUIItemDefinition* definition = findDefinition(ui, id);
  ASSERT_NE(definition, nullptr);
  ASSERT_TRUE(ui->RemoveItemDefinition(definition));
  ui->DestroyRuntimeItemDefinition(definition);
  EXPECT_EQ(command->get_Name(&name), 0);
  EXPECT_EQ(command->GetID(&id), 0);

  EXPECT_EQ(application->RemoveUserInterface(uuid), 1);
}

// The names of the entries the object menu of a selection of that DXF
// kind shows.
static QStringList objectMenuNames(CJxUIImpl* ui, const wchar_t* kind)
{
  CJxUIMenuItemImpl* menu = ui->CreateContextMenu(CJxUI::kObjectContext, CJxString(kind), CJxString(),
                                                  OdArray<OdDbObjectId>());
  QStringList shown;
  if (!menu)
    return shown;
  CJxUIMenuItemCollection* children = menu->GetChildren();
  for (unsigned int i = 0; i < children->GetCount(); ++i)
    if (!children->GetItem(i)->IsSeparator())
      shown << children->GetItem(i)->GetName().toQString();
  // The add-in's entry stays its own: only the menu made here goes.
  while (children->GetCount() > 0)
    children->Remove(children->GetItem(0));
  ui->DestroyMenuItem(menu);
  return shown;
}

TEST_F(ApiMenus, AnObjectEntryShowsInTheMenuOfEachKindOfItsObjectType)
{
  auto* impl = dynamic_cast<CJxUIImpl*>(ui);
  if (!impl)
    GTEST_SKIP() << "not the application's UI manager";
  vqApplication* application = Env::Application();
  ASSERT_NE(application, nullptr);
  const QString uuid = QStringLiteral("{6e1f7b2c-3d4e-4f50-9a0b-1c2d3e4f5a6b}");
  vqCreateCommandError_e error{};
  vqUserCommand* command = nullptr;
  ASSERT_EQ(application->CreateUserCommand(uuid, QStringLiteral("PLCMD"), QStringLiteral("_PEDIT"), QString(),
                                           QString(), QString(), vqUIState_Document, &error, &command),
            1);
  QString id;
  ASSERT_EQ(command->GetID(&id), 1);
  vqContextMenuItem* entry = nullptr;
  ASSERT_EQ(application->AddObjectContextMenu(uuid, vqMenuItemType_UserCommand, QStringLiteral("Polyline entry"), id,
                                               vqObjectType_e(27), &entry),
            1);
  struct Case {
    const wchar_t* kind;
    bool shown;
  };
  // The polyline type (27) stands for the light-weight and the 2D polyline.
  const Case cases[] = {{L"LWPOLYLINE", true}, {L"lwpolyline", true}, {L"POLYLINE", true}, {L"LINE", false}};
  for (Case const& c : cases)
    EXPECT_EQ(objectMenuNames(impl, c.kind).contains(QStringLiteral("Polyline entry")), c.shown)
      << QString::fromWCharArray(c.kind).toStdString();
  ASSERT_EQ(entry->Remove(), 1);
  for (const wchar_t* kind : {L"LWPOLYLINE", L"POLYLINE"})
    EXPECT_FALSE(objectMenuNames(impl, kind).contains(QStringLiteral("Polyline entry")))
      << QString::fromWCharArray(kind).toStdString();
  EXPECT_EQ(application->RemoveUserInterface(uuid), 1);
}
