// The UI manager in a running application with a main window: the interface
// loaded without UI files, menus and toolbars built from a group made
// through the factories and running their macros in the active drawing, the
// UI reactors, removing groups, runtime toolbars, the deferred update, the
// settings of the interface, the two layouts, clean screen and LOCKUI.
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMenuImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxCloseButton.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDockWidget.h>
#include <CJxUIReactor.h>
#include <CJxUtils.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <QComboBox>
#include <QTest>
#include <string>
#include <QDir>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>


namespace {

// These accessors look up their object in the one StartedApplication::app on each call and keep no
// pointer. The tests therefore share that application, its profile and its UI manager, and what a
// test changes there lasts until it is put back.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxDocumentManagerImpl& documents() { return *services().GetJxDocumentManagerImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
CJxProfileImpl* profile() { return services().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

// Walks the model space and counts its entities. The tests compare the count before and after a
// command instead of expecting a fixed number, so what a new drawing starts with does not matter.
// safeOpenObject throws for an id it cannot open, so a wrong id ends the test there.
int entitiesIn(CJxDocument* document)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(document->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// Counts what the manager tells, by kind.
struct CountingReactor : CJxUIReactor {
  void OnToolbarItemCreated(CJxUIToolbarItem*) override { ++toolbarsMade; }
  void OnItemDefinitionCreated(CJxUIItemDefinition*) override { ++definitionsMade; }
  void OnMenuItemCreated(CJxUIMenuItem*) override { ++menusMade; }
  void OnToolbarItemAboutToDestroy(CJxUIToolbarItem*) override { ++toolbarsGone; }
  // A definition or menu item counts only when the notice carries a pointer. A notice with null
  // would leave the total short of the number made, and the comparisons in
  // ReactorsHearEveryItemMadeAndDestroyed would fail.
  void OnItemDefinitionAboutToDestroy(CJxUIItemDefinition* d) override { definitionsGone += d ? 1 : 0; }
  void OnMenuItemAboutToDestroy(CJxUIMenuItem* m) override { menusGone += m ? 1 : 0; }
  // Appending the value keeps both the number of notices and their order: a list of a single true
  // after two loads means the second load told nothing.
  void OnToolbarVisibilityChanged(CJxUIToolbarItem*, bool visible) override { visibility << visible; }
  void OnToolbarWidgetCreated(CJxUIToolbarItem*, QToolBar* toolbar) override { widgets << toolbar->objectName(); }
  void OnSubMenuAboutToShow(CJxUIMenuItem* item) override { shown << item->GetName().toQString(); }
  void OnInterfaceAboutToReload() override { ++reloads; }
  void OnInterfaceReloaded() override { ++reloaded; }
  int toolbarsMade = 0, definitionsMade = 0, menusMade = 0, toolbarsGone = 0, definitionsGone = 0, menusGone = 0;
  int reloads = 0, reloaded = 0;
  QList<bool> visibility;
  QStringList widgets, shown;
};

// The interface without UI files: the program's folder has no shipped
// start-up menu beside it, the profile's menu file and workspace folder are
// empty places.
class UIManagerTest : public ::testing::Test {
protected:
  // The order matters: the old paths are read before they are replaced, and the new ones are in
  // place before the window is made and the interface loaded, since LoadInterface works from them.
  void SetUp() override
  {
    programDir = CJxUtils::applicationDirPath();
    // The folder "bin" is never created; only its place counts. The start-up menu is looked for
    // beside it, as "Default Files/StartupMenu/english/menu.xml" under the temporary folder, where
    // one test later puts a copy.
    SetApplicationDirPath(CJxString(empty.filePath(QStringLiteral("bin"))));
    CJxSystemFiles* files = profile()->GetSystemFiles();
    menuFile = files->GetMenuFile();
    workspacePath = files->GetWorkspacePath();
    files->SetMenuFile(CJxString(empty.filePath(QStringLiteral("UI/english/application.xml"))));
    files->SetWorkspacePath({CJxString(empty.filePath(QStringLiteral("Workspace")))});
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    // Registered before LoadInterface, so an item made by the load would be counted as well. The
    // exact counts expected in the reactor test also show that this load makes none.
    ui().AddUIReactor(&reactor);
    ui().LoadInterface();
  }
  // Drawings close first, then the interface is cleared while the window and the reactor still
  // exist. The reactor is a member of the fixture and must be unregistered before it dies, because
  // the manager outlives it.
  void TearDown() override
  {
    documents().Destroy();
    ui().ClearInterface();
    ui().RemoveUIReactor(&reactor);
    // The host services outlive the test, and the LOCKUI test ends with the value 1. Left so, it
    // would lock the toolbars of the tests that follow.
    host()->setLOCKUI(0);
    delete window;
    CJxSystemFiles* files = profile()->GetSystemFiles();
    files->SetMenuFile(menuFile);
    files->SetWorkspacePath(workspacePath);
    SetApplicationDirPath(programDir);
  }
  CJxHostAppServicesImpl* host() { return services().GetHostAppServicesImpl(); }
  CJxDocument* newDrawing() { return documents().NewDocument(CJxString(), 0, OdString(), CJxString()); }

  // The id doubles as the name. Adding the definition to the group is what lets later code find it
  // by id, as the Tool Matrix test does with FindItem and "ID_ARC".
  CJxUIItemDefinitionImpl* Define(CJxUIGroup* group, const wchar_t* id, const wchar_t* command)
  {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(id), nullptr));
    definition->SetCommand(CJxString(command));
    definition->SetName(CJxString(id));
    group->GetUIItemDefinitions()->Add(definition);
    return definition;
  }
  // A null definition gives an entry without a command. With an empty name it is shown as a
  // separator; with a name and children of its own, like "~More", it becomes a submenu.
  CJxUIMenuItemImpl* Entry(CJxUIMenuItem* parent, const wchar_t* name, CJxUIItemDefinition* definition)
  {
    auto* item = static_cast<CJxUIMenuItemImpl*>(ui().CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString()));
    item->SetName(CJxString(name));
    parent->GetChildren()->Add(item);
    item->SetDefinition(definition);
    return item;
  }
  // A toolbar separator comes from a blank name with a null definition: " \n" in BuildGroup
  // appears as "|" among the toolbar's actions.
  CJxUIToolbarItemImpl* Button(CJxUIToolbarItem* toolbar, const wchar_t* name, CJxUIItemDefinition* definition)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString()));
    item->SetName(CJxString(name));
    toolbar->GetChildren()->Add(item);
    item->SetDefinition(definition);
    return item;
  }
  // The orientation decides the place: 4, the default, docks the toolbar at the top of the window,
  // and 16 makes it float. Row and column are wishes for the docked place, tried out in
  // DockedToolbarsTakeTheRowAndColumnTheirItemsAskFor.
  CJxUIToolbarItemImpl* Toolbar(CJxUIGroup* group, const wchar_t* name, const wchar_t* uid, int orientation = 4,
                                int row = 0, int column = 0)
  {
    auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(uid)));
    item->SetName(CJxString(name));
    item->SetOrientation(CJxUI::_Orientation(orientation));
    item->SetDockRow(row);
    item->SetDockColumn(column);
    group->GetToolbars()->Add(item);
    return item;
  }

  // The group "Custom" (of a file in the test's folder, or of none): a menu "&Draw" (Line, a separator, a submenu More
  // with a disabled and a ticked entry, Open) and a toolbar "Draw" (Line, a
  // separator, Line again), both shown in the current workspace.
  CJxUIGroupImpl* BuildGroup(bool withFile = true)
  {
    // Without a file the group gets an empty path, and a reload cannot bring it back. With one,
    // the path names a file in the temporary folder that is not written here.
    const CJxString file(withFile ? empty.filePath(QStringLiteral("custom.xml")) : QString());
    auto* group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Custom"), file));
    EXPECT_TRUE(ui().AddGroup(group));
    // The macro is complete in itself: ^C^C cancels a running command, LINE takes the points 0,0
    // and 3,4, and the semicolon is the Enter that ends it. One run thus adds exactly one entity,
    // which the tests count on.
    CJxUIItemDefinitionImpl* line = Define(group, L"ID_LINE", L"^C^C_LINE 0,0 3,4 ;");
    CJxUIItemDefinitionImpl* arc = Define(group, L"ID_ARC", L"^C^C_ARC");
    CJxUIItemDefinitionImpl* ortho = Define(group, L"ID_ORTHO", L"'_ORTHO");
    CJxUIItemDefinitionImpl* open = Define(group, L"ID_OPEN", L"^C^C_OPEN");
    auto* draw = static_cast<CJxUIMenuItemImpl*>(ui().CreateMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString()));
    draw->SetName(CJxString(L"&Draw"));
    group->GetMenus()->Add(draw);
    Entry(draw, L"&Line", line);
    Entry(draw, L"", nullptr);
    // Marks at the start of a name set the entry's state and are not shown: "~" disables, so
    // "~&Arc" reads "&Arc", and "!." ticks, so "!.Ortho" reads "Ortho".
    CJxUIMenuItemImpl* more = Entry(draw, L"~More", nullptr);
    Entry(more, L"~&Arc", arc);
    Entry(more, L"!.Ortho", ortho);
    Entry(draw, L"Open", open);
    CJxUIToolbarItemImpl* toolbar = Toolbar(group, L"Draw", L"TB_1");
    Button(toolbar, L"Line", line);
    Button(toolbar, L" \n", nullptr);
    Button(toolbar, L"Line again", line);
    // Listing both in the current workspace is what puts the menu on the bar in UpdateMenu and
    // shows the toolbar in LoadToolbarsFromWorkspace. A workspace must be current here, so
    // LoadInterface has to come first.
    ui().GetCurrentWorkspace()->GetMenus()->Add(draw);
    ui().GetCurrentWorkspace()->GetToolbars()->Add(toolbar);
    return group;
  }

  // Null when the bar has no such place or the menu there is of another class. The tests ask again
  // after a step that may rebuild the bar instead of keeping the earlier pointer.
  CJxMenuImpl* BarMenu(int index) const
  {
    const QList<QAction*> actions = window->menuBar()->actions();
    return index < actions.size() ? qobject_cast<CJxMenuImpl*>(actions[index]->menu()) : nullptr;
  }
  // Separators become "|", so that one list comparison checks the texts, the order and the places
  // of the separators together.
  static QStringList Texts(QMenu* menu)
  {
    QStringList texts;
    for (QAction* action : menu->actions())
      texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
  }
  // The item holds no widget here; the toolbar is found by the object name the two share. That
  // name is empty until the widget has been made, so CreateToolBars, CreateToolbar or
  // UpdateToolbarsInternals must run first.
  CJxToolBarImpl* Widget(const CJxUIToolbarItemImpl* item) const
  {
    return window->findChild<CJxToolBarImpl*>(item->GetObjectName().toQString());
  }

  CJxMainWindowImpl* window = nullptr;
  CountingReactor reactor;
  QTemporaryDir empty;
  CJxString programDir, menuFile;
  std::vector<CJxString> workspacePath;
};

TEST_F(UIManagerTest, WithoutUIFilesOneClassicDefaultWorkspaceIsCurrentAndTheProfileNamesIt)
{
  CJxUIWorkspace* current = ui().GetCurrentWorkspace();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetName(), L"Classic Default");
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(ui().CreateWorkspaceIterator());
  int count = 0;
  for (; !workspaces->Done(); workspaces->Next())
    ++count;
  EXPECT_EQ(count, 1);
  ASSERT_NE(ui().GetBaseGroupImpl(), nullptr) << "the profile's menu file makes the base group, read or not";
  EXPECT_EQ(ui().GetBaseGroupImpl()->GetFileName(), profile()->GetSystemFiles()->GetMenuFile());
  EXPECT_EQ(ui().GetStartUpGroup(), ui().GetStartUpGroup());
  EXPECT_EQ(ui().GetStartUpWorkspace(), nullptr) << "no start-up menu is read";

  CJxString named;
  profile()->GetCurrentWorkspace(named);
  EXPECT_EQ(named, L"Classic Default");
  CJxSettingsImpl* settings = profile()->GetSettingsImpl();
  // Choosing a workspace changes the profile in memory; Save carries the name into the settings,
  // where it stands under "Current Workspace".
  profile()->Save(settings);
  EXPECT_EQ(settings->Read<QString>(CJxString(L"Current Workspace"), CJxString(L"Workspace Name")),
            QStringLiteral("Classic Default"));

  // The profile's workspace is taken when it is there, else the first by
  // name.
  for (const wchar_t* wanted : {L"Drafting", L"Nowhere"}) {
    // Clearing drops the workspaces of the round before, so each round registers its own two.
    // Those registered before LoadInterface are kept by it and are the ones it chooses from.
    ui().ClearInterface();
    CJxUIWorkspace* drafting = ui().CreateWorkspace(CJxString(L"Drafting"), CJxString());
    CJxUIWorkspace* alpha = ui().CreateWorkspace(CJxString(L"Alpha"), CJxString());
    ui().AddWorkspace(drafting);
    ui().AddWorkspace(alpha);
    profile()->SetCurrentWorkspace(CJxString(wanted));
    ui().LoadInterface();
    // "Drafting" is there and is taken, although Alpha comes first by name. "Nowhere" is not
    // there, so Alpha is taken, although Drafting was added first.
    EXPECT_EQ(ui().GetCurrentWorkspace(), CJxString(wanted) == L"Drafting" ? drafting : alpha);
  }
  // The profile outlives the test, so the name set in the loop is replaced by that of the
  // workspace a load without UI files makes.
  profile()->SetCurrentWorkspace(CJxString(L"Classic Default"));
}

TEST_F(UIManagerTest, MenusOfAFactoryGroupRunTheirMacrosInTheActiveDrawing)
{
  BuildGroup();
  ui().UpdateMenu();
  ASSERT_EQ(window->menuBar()->actions().size(), 1) << "a menu of the visible workspace";
  CJxMenuImpl* draw = BarMenu(0);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->title(), QStringLiteral("&Draw"));
  EXPECT_EQ(draw->GetType(), CJxUI::kMainMenu);

  // Filled when shown; without a drawing a command that needs one is off.
  draw->OnShow();
  EXPECT_EQ(Texts(draw), (QStringList{QStringLiteral("&Line"), QStringLiteral("|"), QStringLiteral("More"),
                                      QStringLiteral("Open")}));
  EXPECT_EQ(reactor.shown, QStringList{QStringLiteral("&Draw")});
  EXPECT_FALSE(draw->actions()[0]->isEnabled());
  EXPECT_TRUE(draw->actions()[3]->isEnabled()) << "opening needs no drawing";
  auto* more = qobject_cast<CJxMenuImpl*>(draw->actions()[2]->menu());
  ASSERT_NE(more, nullptr);
  EXPECT_FALSE(more->isEnabled()) << "marked off, and no entry of it works without a drawing";
  more->OnShow();
  EXPECT_EQ(Texts(more), (QStringList{QStringLiteral("&Arc"), QStringLiteral("Ortho")}));
  EXPECT_FALSE(more->actions()[0]->isEnabled());
  EXPECT_TRUE(more->actions()[1]->isChecked());

  CJxDocument* document = newDrawing();
  ASSERT_NE(document, nullptr);
  // trigger() below returns after the macro has run. Should a command stop at a prompt and wait in
  // an event loop, the timer still fires there, every 5 seconds, and sends the drawing a command.
  // A run that ends sooner never sees it, and the timer stops when the test leaves its scope.
  QTimer safety;
  QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  // A new drawing can switch the layout and rebuild the bar, so the menu is fetched again. It also
  // needs a new OnShow, since entries are enabled for the state found when the menu is shown.
  draw = BarMenu(0);
  ASSERT_NE(draw, nullptr);
  draw->OnShow();
  QAction* line = draw->actions()[0];
  EXPECT_TRUE(line->isEnabled());
  const int before = entitiesIn(document);
  line->trigger();
  EXPECT_EQ(entitiesIn(document), before + 1) << "the entry ran its macro";
  // The way back from a QAction to its definition: the action of the entry "&Line" leads to
  // "ID_LINE", the id given in BuildGroup.
  EXPECT_EQ(CJxUIItemDefinitionImpl::FromAction(line)->GetId(), L"ID_LINE");

  // A second visible menu of the same name is not added twice; without a
  // current workspace the bar is left alone.
  auto* twin = static_cast<CJxUIMenuItemImpl*>(ui().CreateMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString()));
  twin->SetName(CJxString(L"&Draw"));
  ui().GetGroupImpl(CJxString(L"Custom"))->GetMenus()->Add(twin);
  ui().GetCurrentWorkspace()->GetMenus()->Add(twin);
  ui().UpdateMenu();
  EXPECT_EQ(window->menuBar()->actions().size(), 1);
  CJxUIWorkspace* current = ui().GetCurrentWorkspace();
  ui().SetCurrentWorkspace(nullptr);
  // CreateMenu takes its menus from the current workspace. Without one it answers false and must
  // not empty the bar, so the count stays 1.
  EXPECT_FALSE(ui().CreateMenu(window->menuBar()));
  EXPECT_EQ(window->menuBar()->actions().size(), 1);
  ui().SetCurrentWorkspace(current);
}

TEST_F(UIManagerTest, ToolbarsOfAFactoryGroupRunTheirMacrosInTheActiveDrawing)
{
  CJxUIGroupImpl* group = BuildGroup();
  CJxUIToolbarItemImpl* item = group->GetToolbarsImpl()->GetItemImpl(0);
  ui().CreateToolBars(window);
  const QString name = group->GetId().toQString() + QStringLiteral("_TB_1");
  // The object name is the group's id, an underscore and the uid. The id keeps toolbars of the
  // same uid in different groups apart, and the name is what findChild uses.
  EXPECT_EQ(item->GetObjectName().toQString(), name);
  CJxToolBarImpl* toolbar = window->findChild<CJxToolBarImpl*>(name);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->windowTitle(), QStringLiteral("Draw"));
  EXPECT_EQ(toolbar->GetToolbarItem(), item);
  EXPECT_EQ(window->toolBarArea(toolbar), Qt::TopToolBarArea);
  // The toolbar's buttons and its separator are toolbar items too, but only the toolbar itself
  // gets a widget, so one name is recorded.
  EXPECT_EQ(reactor.widgets, QStringList{name});
  QStringList texts;
  for (QAction* action : toolbar->actions())
    texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Line"), QStringLiteral("|"), QStringLiteral("Line again")}));
  EXPECT_EQ(toolbar->iconSize(), CJxUIImpl::GetToolbarIconSize());

  ui().LoadToolbarsFromWorkspace();
  EXPECT_TRUE(item->IsVisible());
  EXPECT_FALSE(toolbar->isHidden());
  EXPECT_EQ(reactor.visibility, QList<bool>{true});
  ui().LoadToolbarsFromWorkspace();
  EXPECT_EQ(reactor.visibility, QList<bool>{true}) << "told only of a change";

  CJxDocument* document = newDrawing();
  ASSERT_NE(document, nullptr);
  QTimer safety;
  QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  const int before = entitiesIn(document);
  // Action 1 is the separator, so action 2 is "Line again". Unlike the menu entry, whose macro has
  // run when trigger() returns, a button queues its macro, and the next processEvents runs it.
  toolbar->actions()[2]->trigger();
  EXPECT_EQ(entitiesIn(document), before) << "a button's command runs after the click";
  QCoreApplication::processEvents();
  EXPECT_EQ(entitiesIn(document), before + 1);

  // Without a group the name is an underscore and the uid.
  CJxUIToolbarItemImpl* loose = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(L"TB_9")));
  // An item made by the factory and added to no group stays with the test, which destroys it
  // through the manager. That call must take the widget along, or the window would keep a toolbar
  // whose item is gone.
  CJxToolBarImpl* looseWidget = ui().CreateToolbar(nullptr, loose);
  ASSERT_NE(looseWidget, nullptr);
  EXPECT_EQ(looseWidget->objectName(), QStringLiteral("_TB_9"));
  ui().DestroyToolbarItem(loose);
  EXPECT_EQ(window->findChild<CJxToolBarImpl*>(QStringLiteral("_TB_9")), nullptr) << "the widget goes with its item";
}

TEST_F(UIManagerTest, ReactorsHearEveryItemMadeAndDestroyed)
{
  // SetUp has registered this reactor already. The counts below stay at 4, 7 and 4 instead of
  // doubling, so a reactor added twice is told once.
  ui().AddUIReactor(&reactor);
  BuildGroup();
  ui().CreateToolBars(window);
  // What BuildGroup makes: four definitions; seven menu items, namely Draw, Line, the separator,
  // More, Arc, Ortho and Open; and four toolbar items, namely the toolbar, two buttons and the
  // separator.
  EXPECT_EQ(reactor.definitionsMade, 4);
  EXPECT_EQ(reactor.menusMade, 7);
  EXPECT_EQ(reactor.toolbarsMade, 4);
  ASSERT_TRUE(ui().RemoveGroup(CJxString(L"Custom")));
  EXPECT_EQ(reactor.definitionsGone, reactor.definitionsMade);
  EXPECT_EQ(reactor.menusGone, reactor.menusMade);
  EXPECT_EQ(reactor.toolbarsGone, reactor.toolbarsMade);
  EXPECT_TRUE(window->findChildren<CJxToolBarImpl*>().isEmpty());
  EXPECT_TRUE(window->menuBar()->actions().isEmpty());

  // The same for a whole interface cleared.
  ui().ClearInterface();
  // BuildGroup needs a current workspace, which ClearInterface has removed, so the interface is
  // loaded again. The counters run on, and the totals compared at the end cover both rounds.
  ui().LoadInterface();
  BuildGroup();
  ui().CreateToolBars(window);
  ui().UpdateMenu();
  ui().ClearInterface();
  EXPECT_EQ(reactor.definitionsGone, reactor.definitionsMade);
  EXPECT_EQ(reactor.menusGone, reactor.menusMade);
  EXPECT_EQ(reactor.toolbarsGone, reactor.toolbarsMade);
  EXPECT_EQ(ui().GetGroupsCount(), 0u);
  EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(ui().GetBaseGroup(), nullptr);
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(ui().CreateWorkspaceIterator(true));
  EXPECT_TRUE(workspaces->Done());
  EXPECT_TRUE(window->findChildren<CJxToolBarImpl*>().isEmpty());
  EXPECT_TRUE(window->menuBar()->actions().isEmpty());
}

TEST_F(UIManagerTest, RemovingAGroupUnregistersTheWorkspacesItEmptiedButKeepsTheirFiles)
{
  EXPECT_FALSE(ui().RemoveGroup(ui().GetBaseGroupImpl()->GetName())) << "never the base group";
  EXPECT_FALSE(ui().RemoveGroup(CJxString(L"No such group")));
  CJxUIGroupImpl* group = BuildGroup();
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("Drafting.xml"));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write("<workspace/>");
  written.close();
  auto* drafting = ui().CreateWorkspace(CJxString(L"Drafting"), CJxString(file));
  ui().AddWorkspace(drafting);
  // Drafting now shows nothing but the menu of "Custom". When that group goes the workspace is
  // left empty, which is the reason it is unregistered.
  drafting->GetMenus()->Add(group->GetMenus()->GetItem(0));
  // "Drafting and Annotation" shows a menu of the base group and stays.
  auto* kept = ui().CreateWorkspace(CJxString(L"Drafting and Annotation"), CJxString());
  ui().AddWorkspace(kept);
  auto* baseMenu = ui().CreateMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString());
  baseMenu->SetName(CJxString(L"&Base"));
  ui().GetBaseGroupImpl()->GetMenus()->Add(baseMenu);
  kept->GetMenus()->Add(baseMenu);
  // The current workspace is one of those that go with the group, so the manager has to choose
  // another. Classic Default is emptied too, which leaves "Drafting and Annotation".
  ui().SetCurrentWorkspace(drafting);

  ASSERT_TRUE(ui().RemoveGroup(CJxString(L"Custom")));
  EXPECT_EQ(ui().GetGroup(CJxString(L"Custom")), nullptr);
  EXPECT_EQ(ui().GetWorkspace(CJxString(L"Drafting")), nullptr);
  EXPECT_EQ(ui().GetWorkspace(CJxString(L"Classic Default")), nullptr) << "it showed only the group's items";
  EXPECT_TRUE(QFile::exists(file)) << "no file is deleted with a group";
  EXPECT_EQ(ui().GetCurrentWorkspace(), kept);

  // Removing a workspace explicitly deletes its file.
  QFile other(folder.filePath(QStringLiteral("Other.xml")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  auto* removed = ui().CreateWorkspace(CJxString(L"Other"), CJxString(other.fileName()));
  ui().AddWorkspace(removed);
  // Refused, the second workspace stays the caller's.
  std::unique_ptr<CJxUIWorkspace> second(ui().CreateWorkspace(CJxString(L"Other"), CJxString()));
  EXPECT_FALSE(ui().AddWorkspace(second.get())) << "the name is taken";
  // RemoveWorkspace unregisters the workspace and deletes its file but not the object, which the
  // test deletes itself below.
  EXPECT_TRUE(ui().RemoveWorkspace(removed));
  EXPECT_FALSE(QFile::exists(other.fileName()));
  delete removed;
}

TEST_F(UIManagerTest, RuntimeToolbarsOfAddIns)
{
  // Given a title alone, the call puts the toolbar into the base group, makes its widget at once
  // and returns the widget's object name. The name has the usual form, here the base group's id
  // followed by "_TTB_1".
  const CJxString name = ui().CreateRuntimeToolbar(CJxString(L"Add-in"));
  CJxUIGroupImpl* base = ui().GetBaseGroupImpl();
  EXPECT_EQ(name, base->GetId() + CJxString(L"_TTB_1"));
  CJxToolBarImpl* toolbar = window->findChild<CJxToolBarImpl*>(name.toQString());
  ASSERT_NE(toolbar, nullptr);
  CJxUIToolbarItem* item = toolbar->GetToolbarItem();
  EXPECT_TRUE(item->IsRuntime());
  EXPECT_TRUE(base->GetToolbars()->Has(item));
  // The workspace does not list it: loading the workspace's toolbars leaves
  // it shown, switching to the workspace's own list hides it.
  item->SetVisible(true);
  ui().LoadToolbarsFromWorkspace();
  EXPECT_TRUE(item->IsVisible());
  // Switching to a collection hides each toolbar that it does not list, runtime ones included.
  // LoadToolbarsFromWorkspace above leaves such a toolbar as it is.
  ui().SwitchToolbars(ui().GetCurrentWorkspace()->GetToolbars());
  EXPECT_FALSE(item->IsVisible());
  EXPECT_TRUE(toolbar->isHidden());
  ui().DestroyRuntimeToolbar(name);
  EXPECT_EQ(window->findChild<CJxToolBarImpl*>(name.toQString()), nullptr);
  EXPECT_EQ(base->GetToolbars()->GetCount(), 0u);

  EXPECT_EQ(ui().CreateRuntimeToolbar(CJxString(L"Add-in"), CJxString(L"No such group")), nullptr);
  BuildGroup();
  // Given a group's name as well, the call returns the item instead of a name, or null for an
  // unknown group. The widget is made later, by UpdateToolbarsInternals, so the object name is
  // still empty here.
  auto* later = static_cast<CJxUIToolbarItemImpl*>(ui().CreateRuntimeToolbar(CJxString(L"Later"), CJxString(L"Custom")));
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(later->GetObjectName().empty()) << "no widget yet";
  ui().UpdateToolbarsInternals();
  EXPECT_NE(Widget(later), nullptr);
  ui().DestroyRuntimeToolbarItem(later);
}

TEST_F(UIManagerTest, OneDeferredUpdateReloadsTheWholeInterface)
{
  BuildGroup(false);
  // Both requests are answered by one event. The first asks for a reload and the second, for less,
  // does not take that back: reloads becomes 1. The lone Update(false) at the end of the test
  // leaves it at 1.
  ui().Update(true);
  ui().Update(false);
  EXPECT_NE(ui().GetGroup(CJxString(L"Custom")), nullptr) << "nothing before the event is handled";
  QCoreApplication::processEvents();
  EXPECT_EQ(reactor.reloads, 1);
  EXPECT_EQ(reactor.reloaded, 1);
  EXPECT_EQ(ui().GetGroup(CJxString(L"Custom")), nullptr) << "a group without a file is gone after a reload";
  ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), L"Classic Default");
  ui().Update(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(reactor.reloads, 1);
}

TEST_F(UIManagerTest, HiddenToolbarsComeBackVisible)
{
  CJxUIGroupImpl* group = BuildGroup();
  CJxUIToolbarItemImpl* item = group->GetToolbarsImpl()->GetItemImpl(0);
  ui().CreateToolBars(window);
  ui().LoadToolbarsFromWorkspace();
  // A shown window: the widget's own show event then comes at once, as in
  // the running program.
  window->show();
  ASSERT_TRUE(item->IsVisible());
  // Docked toolbars are covered as well: Draw has orientation 4. Hiding clears the item's flag and
  // hides the widget, while showing again brings back only the widget.
  ui().setHideFloatingToolbars(true);
  EXPECT_FALSE(item->IsVisible());
  EXPECT_TRUE(Widget(item)->isHidden());
  ui().setHideFloatingToolbars(false);
  EXPECT_FALSE(item->IsVisible()) << "the widget alone is shown again; the item keeps the flag it was given";
  EXPECT_FALSE(Widget(item)->isHidden());
}

// Entries the interface greyed (the interface disabled, a drawing printing)
// come back enabled with the next bar the manager builds.
TEST_F(UIManagerTest, ARebuiltMenuBarIsEnabledAgainAndPrintingGreysIt)
{
  BuildGroup();
  ui().UpdateMenu();
  // "Open" needs no drawing: only a greyed interface disables it.
  auto openEnabled = [&]() {
    // The entry is looked up anew on each call because the steps below rebuild the bar. OnShow
    // fills the menu before it is read; a bar without the menu, or a menu without its four places
    // (Line, separator, More, Open), counts as not enabled.
    CJxMenuImpl* draw = BarMenu(0);
    if (!draw)
      return false;
    draw->OnShow();
    return draw->actions().size() == 4 && draw->actions()[3]->isEnabled();
  };
  ASSERT_TRUE(openEnabled());
  struct Step {
    const char* what;
    std::function<void()> act;
    bool enabled;
  };
  // Each step starts from the state the one before left. The second rebuilds the bar while the
  // interface is still disabled, and "Open" is enabled all the same; the third greys that new bar
  // again.
  const Step steps[] = {
    {"the interface disabled", [] { services().DisableUI(true, true, true); }, false},
    {"the bar rebuilt while it is", [] { ui().UpdateMenu(); }, true},
    {"a drawing printing", [] { ui().clearMenuOnPrinting(); }, false},
    {"the bar rebuilt after printing", [] { ui().UpdateMenu(); }, true},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(openEnabled(), step.enabled) << step.what;
  }
  // The interface has been disabled since the first step, and the services are shared with the
  // tests that follow, so it is enabled again here.
  services().DisableUI(false, true, true);
  EXPECT_TRUE(openEnabled());
}

// The Tool Matrix's entry of a toolbar shows the buttons the toolbar is
// rebuilt with.
TEST_F(UIManagerTest, AToolbarsEntryInTheToolMatrixTakesItsRebuiltButtons)
{
  CJxUIGroupImpl* group = BuildGroup();
  CJxUIToolbarItemImpl* item = group->GetToolbarsImpl()->GetItemImpl(0);
  ui().CreateToolBars(window);
  CJxMatrixToolbar* matrix = window->GetMatrixToolbar();
  ASSERT_NE(matrix, nullptr);
  // The index -1 appends the toolbar at the end of the palette. The entry is then found by the
  // item's uid, not by the longer object name.
  ASSERT_TRUE(matrix->InsertToolbar(item, -1));
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(item->GetUID());
  ASSERT_NE(entry, nullptr);
  auto buttons = [&]() { return entry->getButtonWidget()->findChildren<QToolButton*>().size(); };
  ASSERT_EQ(buttons(), 2) << "Line and Line again";
  // Adding an item to the model changes nothing on screen. UpdateToolbarsInternals rebuilds the
  // toolbar and must pass the new buttons on to its entry: the toolbar goes from 3 actions to 4,
  // the entry from 2 buttons to 3, as the separator is no button.
  Button(item, L"Arc", ui().GetGroupImpl(CJxString(L"Custom"))->GetUIItemDefinitions()->FindItem(CJxString(L"ID_ARC")));
  ui().UpdateToolbarsInternals();
  EXPECT_EQ(Widget(item)->actions().size(), 4) << "the toolbar itself: Line, a separator, Line again, Arc";
  EXPECT_EQ(buttons(), 3) << "the entry shows Arc as well";
}

// Without drawings no dock widget shows, the command window neither.
TEST_F(UIManagerTest, TheLayoutWithoutDrawingsShowsNoDockTheCommandWindowNeither)
{
  // The program's start-up menu beside the program's folder.
  QFile shipped(QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT/settings/DefaultFiles/StartupMenu/english/menu.xml"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  ASSERT_TRUE(QDir().mkpath(empty.filePath(QStringLiteral("Default Files/StartupMenu/english"))));
  QFile copy(empty.filePath(QStringLiteral("Default Files/StartupMenu/english/menu.xml")));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(shipped.readAll());
  copy.close();
  // SetUp loaded the interface before the copy existed. Clearing and loading again makes the
  // manager read the start-up menu, and GetNoDocumentGroup is no longer null.
  ui().ClearInterface();
  ui().LoadInterface();
  ASSERT_NE(ui().GetNoDocumentGroup(), nullptr);
  BuildGroup();
  ui().CreateToolBars(window);
  // A child widget is visible only while its window is shown. With a hidden window each dock would
  // count as not visible, and the check at the end would pass without testing anything.
  window->show();
  ui().SwitchUILayout(false, true);
  window->ShowCommandWindow(true);
  CJxDockWidget* command = nullptr;
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (dock->GetObjectName() == L"CommandWindow")
      command = dock;
  ASSERT_NE(command, nullptr);
  ASSERT_TRUE(command->GetQWidget()->isVisible());
  // With true the manager takes the layout without drawings, state 0; with false the one for
  // drawings, state 1. The command window was shown just before, so this call has something to
  // hide.
  ui().SwitchUILayout(true, false);
  EXPECT_EQ(ui().GetLayoutState(), 0);
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    EXPECT_FALSE(dock->GetQWidget()->isVisible()) << dock->GetObjectName().toQString().toStdString();
}

TEST_F(UIManagerTest, DockedToolbarsTakeTheRowAndColumnTheirItemsAskFor)
{
  CJxUIGroupImpl* group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Rows"), CJxString(L"rows.xml")));
  ui().AddGroup(group);
  auto make = [&](const wchar_t* name, int row, int column) {
    // The name serves as the uid too, so the object name ends in "_A", "_B" and so on, and the
    // order can be read back from it below.
    CJxToolBarImpl* toolbar = ui().CreateToolbar(group, Toolbar(group, name, name, 4, row, column));
    toolbar->show();
    return toolbar;
  };
  CJxToolBarImpl* a = make(L"A", 0, 0);
  CJxToolBarImpl* b = make(L"B", 0, 1);
  CJxToolBarImpl* c = make(L"C", 1, 0);
  // insertToolBarBreak puts the break before C, so C starts the second row. D then asks for column
  // 1 of row 1 and follows it.
  window->insertToolBarBreak(c);
  CJxToolBarImpl* d = make(L"D", 1, 1);
  // Rows [A B] [C D], then X asks for row 0 column 2, Y for row 1 column 0
  // and Z for row 5.
  CJxToolBarImpl* x = make(L"X", 0, 2);
  // Y asks for the place C holds already and lands right after it, so the second row becomes C Y
  // D. Z asks for row 5, beyond the last row, and goes to the end.
  CJxToolBarImpl* y = make(L"Y", 1, 0);
  CJxToolBarImpl* z = make(L"Z", 5, 0);
  // The map sorts the toolbars by their index in the window's layout, so walking it gives the
  // order on screen whatever the order they were made in. Cutting each name after its first
  // underscore leaves the letter.
  std::map<int, QString> order;
  for (CJxToolBarImpl* toolbar : {a, b, c, d, x, y, z})
    order[window->layout()->indexOf(toolbar)] = toolbar->objectName();
  QStringList names;
  for (auto& entry : order)
    names << entry.second.mid(entry.second.indexOf(QLatin1Char('_')) + 1);
  EXPECT_EQ(names.join(QLatin1Char(' ')), QStringLiteral("A B X C Y D Z"));
  // The break still belongs to C: X joined the first row behind B without a break of its own, and
  // Y took its place inside the second row.
  EXPECT_TRUE(window->toolBarBreak(c)) << "X ends the first row";
  EXPECT_FALSE(window->toolBarBreak(x));
  EXPECT_FALSE(window->toolBarBreak(y));
}

TEST_F(UIManagerTest, LOCKUIDecidesWhichToolbarsMove)
{
  CJxUIGroupImpl* group = static_cast<CJxUIGroupImpl*>(ui().CreateGroup(CJxString(L"Lock"), CJxString(L"lock.xml")));
  ui().AddGroup(group);
  CJxToolBarImpl* docked = ui().CreateToolbar(group, Toolbar(group, L"Docked", L"D", 4));
  CJxToolBarImpl* floating = ui().CreateToolbar(group, Toolbar(group, L"Floating", L"F", 16));
  ASSERT_TRUE(floating->isFloating());
  ASSERT_FALSE(docked->isFloating());
  struct Case {
    // The values add up. 1 fixes docked toolbars and keeps floating ones from docking, 4 fixes
    // floating ones, and 5 = 4 + 1 does both. With 4 alone a floating toolbar cannot be moved, but
    // its allowed areas stay open.
    short lock;
    bool dockedMoves, floatingMoves, floatingDocks;
  };
  for (const Case& c : {Case{0, true, true, true}, Case{1, false, true, false}, Case{4, true, false, true},
                        Case{5, false, false, false}}) {
    host()->setLOCKUI(c.lock); // the change reaches the manager
    EXPECT_EQ(docked->isMovable(), c.dockedMoves) << c.lock;
    EXPECT_EQ(floating->isMovable(), c.floatingMoves) << c.lock;
    EXPECT_EQ(floating->allowedAreas() == Qt::AllToolBarAreas, c.floatingDocks) << c.lock;
  }
  host()->setLOCKUI(1);
  // The lock applies not only when the variable changes: a toolbar made while it is 1 must take
  // the state at its creation, as no later change would tell it.
  EXPECT_FALSE(ui().CreateToolbar(group, Toolbar(group, L"New", L"N", 4))->isMovable()) << "a new toolbar is locked";
}

TEST_F(UIManagerTest, CleanScreenLeavesOnlyTheCommandWindow)
{
  CJxUIGroupImpl* group = BuildGroup();
  ui().CreateToolBars(window);
  window->show();
  // The layout for drawings shows the workspace's toolbars, so the toolbar is visible without a
  // call of LoadToolbarsFromWorkspace.
  ui().SwitchUILayout(false, true);
  window->ShowCommandWindow(true);
  CJxToolBarImpl* toolbar = Widget(group->GetToolbarsImpl()->GetItemImpl(0));
  ASSERT_FALSE(toolbar->isHidden());
  ui().SetCleanScreenState(true);
  EXPECT_TRUE(ui().GetCleanScreenState());
  EXPECT_TRUE(toolbar->isHidden());
  EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
  // Comparing the two truth values checks both sides at once: the command window must be visible,
  // and each other dock must not be.
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    EXPECT_EQ(dock->GetQWidget()->isVisible(), dock->GetObjectName() == L"CommandWindow") << dock->GetObjectName().toQString().toStdString();
  // While the screen is clean no toolbar collection counts as visible. The toolbars shown again
  // afterwards are those shown before it.
  EXPECT_EQ(ui().GetVisibleToolbarCollection(), nullptr);
  ui().SetCleanScreenState(false);
  EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
  EXPECT_FALSE(toolbar->isHidden()) << "the toolbars come back as they were";
}

TEST_F(UIManagerTest, DrawingsSwitchTheLayoutOnce)
{
  BuildGroup();
  // Without a start-up menu the layout without drawings is the one with.
  ui().SwitchUILayout(true, true);
  EXPECT_EQ(ui().GetLayoutState(), 0);
  ASSERT_NE(BarMenu(0), nullptr);
  ui().SwitchUILayout(false, true);
  EXPECT_EQ(ui().GetLayoutState(), 1);
  CJxMenuImpl* built = BarMenu(0);
  ASSERT_NE(built, nullptr);
  ui().SwitchUILayout(false, true);
  // The same menu object proves that the bar was not rebuilt; a rebuilt one could have the same
  // title.
  EXPECT_EQ(BarMenu(0), built) << "the layout shown is not switched again";
  // Without a start-up menu the last drawing closed keeps the drawing layout.
  newDrawing();
  // Closing the last drawing sets the state back to 0. Without a start-up menu there is nothing to
  // replace the workspace's menus with, so they and the status bar stay.
  documents().Destroy();
  EXPECT_EQ(ui().GetLayoutState(), 0);
  EXPECT_FALSE(window->GetStatusBarImpl()->isHidden());
  EXPECT_EQ(ui().GetVisibleMenuCollection(), ui().GetCurrentWorkspace()->GetMenus());
  ASSERT_NE(BarMenu(0), nullptr) << "the menus stay";
  EXPECT_EQ(BarMenu(0)->title(), QStringLiteral("&Draw"));
}
}

namespace {

// Stores of their own in a temporary folder.
class UISettingsTest : public ::testing::Test {
protected:
  std::unique_ptr<CJxSettingsImpl> Store(const char* name)
  {
    return std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(folder.filePath(QString::fromLatin1(name))),
                                             false);
  }
  static CJxString W() { return CJxString(L"window"); }
  // The key is "window/" followed by the path of the profile's menu file with the platform's
  // separators, so each menu file has a group of its own. An absolute path such as
  // "/elsewhere/other.xml" therefore gives "window//elsewhere/other.xml".
  static QString MenuLayoutGroup()
  {
    return QStringLiteral("window/") + QDir::toNativeSeparators(profile()->GetSystemFiles()->GetMenuFile().toQString());
  }
  QTemporaryDir folder;
};

TEST_F(UISettingsTest, DockStatesAreReadByTheirListAndWrittenWithIt)
{
  auto in = Store("in.xml");
  // The list names the keys to read. The empty name between two bars is skipped, B is listed
  // without a state and dropped, and A and C remain. Saving writes a bar after each name, hence
  // "A|C|".
  in->Write<QString>(W(), CJxString(L"dockwidgets"), QStringLiteral("A||B|C"));
  in->Write<QByteArray>(W(), CJxString(L"A"), QByteArray("state A"));
  in->Write<QByteArray>(W(), CJxString(L"C"), QByteArray("state C"));
  in->Write<QByteArray>(W(), CJxString(L"geometry"), QByteArray("geometry"));
  CJxUIImpl local;
  local.Load(in.get());
  EXPECT_FALSE(local.IsGeometryEmpty());
  auto out = Store("out.xml");
  local.Save(out.get());
  EXPECT_EQ(out->Read<QString>(W(), CJxString(L"dockwidgets")), QStringLiteral("A|C|")) << "B had no state";
  EXPECT_EQ(out->Read<QByteArray>(W(), CJxString(L"A")), QByteArray("state A"));
  EXPECT_EQ(out->Read<QByteArray>(W(), CJxString(L"geometry")), QByteArray("geometry"));

  // With nothing kept no list is written; without the group nothing is read.
  CJxUIImpl empty;
  auto none = Store("none.xml");
  // The temporary store lives until the end of this statement, which is long enough for Load. The
  // manager must not keep the pointer after it.
  empty.Load(Store("missing.xml").get());
  empty.Save(none.get());
  EXPECT_FALSE(none->HasKey(W(), CJxString(L"dockwidgets")));
  EXPECT_TRUE(empty.IsGeometryEmpty());
}

TEST_F(UISettingsTest, EachMenuFileHasItsOwnToolbarLayout)
{
  auto in = Store("in.xml");
  in->Write<QByteArray>(CJxString(MenuLayoutGroup()), CJxString(L"layout"), QByteArray("of this menu file"));
  in->Write<QByteArray>(W(), CJxString(L"layout"), QByteArray("saved last"));
  CJxUIImpl local;
  // An empty name stands for the profile's own menu file. Its group has a layout, which goes
  // before the one saved last under "window"; saving then writes the layout in both places.
  local.LoadToolBarLayout(in.get(), CJxString());
  auto out = Store("out.xml");
  local.SaveToolBarLayout(out.get(), CJxString());
  EXPECT_EQ(out->Read<QByteArray>(W(), CJxString(L"layout")), QByteArray("of this menu file"));
  EXPECT_EQ(out->Read<QByteArray>(CJxString(MenuLayoutGroup()), CJxString(L"layout")), QByteArray("of this menu file"));

  // A menu file without a layout of its own takes the one saved last; with
  // neither the kept one stays.
  local.LoadToolBarLayout(in.get(), CJxString(L"/elsewhere/other.xml"));
  local.SaveToolBarLayout(out.get(), CJxString(L"/elsewhere/other.xml"));
  EXPECT_EQ(out->Read<QByteArray>(CJxString(L"window//elsewhere/other.xml"), CJxString(L"layout")), QByteArray("saved last"));
  // The store holds neither layout, so the manager keeps the one it took last, "saved last", and
  // writes that.
  local.LoadToolBarLayout(Store("empty.xml").get(), CJxString());
  local.SaveToolBarLayout(out.get(), CJxString());
  EXPECT_EQ(out->Read<QByteArray>(W(), CJxString(L"layout")), QByteArray("saved last"));
}

TEST_F(UIManagerTest, TheWindowComesBackAsTheUserLeftIt)
{
  // With a drawing open the user moves the command window and resizes the
  // window; then the drawing is closed, as at the end of a session.
  window->show();
  ui().SwitchUILayout(true, true);
  ASSERT_NE(newDrawing(), nullptr);
  // The size has to differ from the one a new window gets, or the check after loading would prove
  // nothing; the assertion on the new window below makes sure of it.
  window->resize(900, 700);
  QDockWidget* command = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow"));
  ASSERT_NE(command, nullptr);
  window->addDockWidget(Qt::TopDockWidgetArea, command);
  QCoreApplication::processEvents();
  documents().Destroy();
  EXPECT_EQ(window->dockWidgetArea(command), Qt::TopDockWidgetArea) << "closing the last drawing keeps the arrangement";
  CJxSettingsImpl* settings = profile()->GetSettingsImpl();
  // Save must come while this window still exists, as its geometry and layout are taken from it.
  // The layout goes both under "window" and under the menu file's own group.
  profile()->Save(settings);
  EXPECT_FALSE(settings->Read<QByteArray>(CJxString(L"window"), CJxString(L"geometry")).isEmpty());
  EXPECT_FALSE(settings->Read<QByteArray>(CJxString(L"window"), CJxString(L"layout")).isEmpty());
  const QString menuLayout =
    QStringLiteral("window/") + QDir::toNativeSeparators(profile()->GetSystemFiles()->GetMenuFile().toQString());
  EXPECT_FALSE(settings->Read<QByteArray>(CJxString(menuLayout), CJxString(L"layout")).isEmpty());

  // A new window of the same profile.
  delete window;
  // Made directly, not through the helper of SetUp, and kept in the same member, so that TearDown
  // deletes this window instead of the first.
  window = new CJxMainWindowImpl(nullptr, Qt::WindowFlags());
  window->SetInitialized(true);
  window->show();
  ASSERT_NE(window->size(), QSize(900, 700));
  profile()->Load(settings);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(900, 700));
  // The earlier pointer belonged to the deleted window, so the dock is looked up again in the new
  // one.
  command = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow"));
  EXPECT_EQ(window->dockWidgetArea(command), Qt::TopDockWidgetArea);
}

TEST_F(UIManagerTest, AFloatingToolbarClosesItselfAndKeepsItsPlace)
{
  CJxUIGroupImpl* group = BuildGroup();
  CJxUIToolbarItemImpl* item = Toolbar(group, L"Float", L"FL", 16);
  item->SetDefXLocation(300);
  item->SetDefYLocation(250);
  CJxToolBarImpl* toolbar = ui().CreateToolbar(group, item);
  window->show();
  item->SetVisible(true);
  ASSERT_TRUE(toolbar->isFloating());
  EXPECT_EQ(toolbar->pos(), QPoint(300, 250));
  QAction* close = nullptr;
  // The close button sits in the toolbar as the widget of an action, so the action is found by
  // asking which one carries it.
  for (QAction* action : toolbar->actions())
    if (toolbar->widgetForAction(action) == toolbar->GetCloseButton())
      close = action;
  ASSERT_NE(close, nullptr) << "a floating toolbar carries the close button";
  EXPECT_TRUE(close->isVisible());
  // Half as wide as an icon is high, and of the full height: icons of 16 by 16 would give a button
  // of 8 by 16.
  EXPECT_EQ(toolbar->GetCloseButton()->sizeHint(),
            QSize(CJxUIImpl::GetToolbarIconSize().height() / 2, CJxUIImpl::GetToolbarIconSize().height()));
  // Moving the widget writes the new place into the item, from 300, 250 to 420, 180. The place is
  // thus known to the model and not lost with the widget.
  toolbar->move(420, 180);
  EXPECT_EQ(item->GetDefXLocation(), 420);
  EXPECT_EQ(item->GetDefYLocation(), 180);
  toolbar->GetCloseButton()->click();
  EXPECT_TRUE(toolbar->isHidden());
  EXPECT_FALSE(item->IsVisible()) << "closing hides the item too";

  // A key typed over a toolbar goes to the command line.
  // (No drawing is open here, so the command window is enabled by hand.)
  window->GetCommandWindow()->setEnabled(true);
  CJxCommandLine* line = window->GetCommandWindow()->GetCommandLine();
  // The line is emptied first, so a final "l" can come only from the key sent below. sendEvent
  // delivers at once, and no event loop has to run before the check.
  line->SetUserInput(CJxString(), true);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  QCoreApplication::sendEvent(toolbar, &key);
  EXPECT_TRUE(line->toPlainText().endsWith(QLatin1Char('l'))) << line->toPlainText().toStdString();
}

// Typed while a floating toolbar's window is in front, as a window manager
// brings it there: the toolbar's layer list must not take the letters (it
// would pick a layer by them), the command line gets them.
TEST_F(UIManagerTest, TypingOverAFloatingToolbarWithAListTypesACommand)
{
  CJxDocument* drawing = newDrawing();
  ASSERT_NE(drawing, nullptr);
  OdDbDatabase* database = drawing->GetJxDatabase();
  {
    // The block closes the layer table and the new record when their pointers go out of scope, so
    // the table is no longer open for writing when the toolbar's list is built from it.
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(database->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr lx = OdDbLayerTableRecord::createObject();
    // The name begins with L on purpose of the check below: a list that took the first letter of
    // "LINE" would jump to LX and make it the current layer.
    lx->setName(OdString(L"LX"));
    layers->add(lx);
  }
  CJxUIGroupImpl* group = BuildGroup();
  CJxUIToolbarItemImpl* item = Toolbar(group, L"Layers", L"LY", 16);
  item->SetDefXLocation(300);
  item->SetDefYLocation(250);
  // A control item takes its kind from its definition: the id "control_Layer" makes the toolbar
  // build a combo box of layers instead of a button.
  auto* list = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarControl, CJxString()));
  list->SetName(CJxString(L"Layer"));
  item->GetChildren()->Add(list);
  list->SetDefinition(Define(group, L"control_Layer", L""));
  Button(item, L"Line", group->GetUIItemDefinitionsImpl()->FindItem(CJxString(L"ID_LINE")));
  CJxToolBarImpl* toolbar = ui().CreateToolbar(group, item);
  window->show();
  item->SetVisible(true);
  ASSERT_TRUE(toolbar->isFloating());
  QComboBox* combo = toolbar->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr) << "the toolbar shows its layer list";
  CJxCommandLine* line = window->GetCommandWindow()->GetCommandLine();
  line->SetUserInput(CJxString(), true);

  // A window manager may refuse or delay the request for activation, so Qt is also told directly
  // which window is active. The assertion stops the test if the toolbar is still not in front.
  toolbar->activateWindow();
  QApplication::setActiveWindow(toolbar);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), toolbar);
  // The keys go to the window and not to a widget, so Qt chooses the receiver by focus as it does
  // for real typing. Sent straight to the command line or the toolbar, they would not test who has
  // the focus.
  for (char key : std::string("LINE"))
    QTest::keyClick(toolbar->windowHandle(), key);
  EXPECT_EQ(line->GetUserInput().toQString(), QStringLiteral("LINE"));
  EXPECT_EQ(database->getCLAYER(), database->getLayerZeroId()) << "the letters picked no layer";
  EXPECT_TRUE(combo->focusPolicy() & Qt::ClickFocus) << "a click still gives the list the keyboard";
}
}

namespace {

// A group that records where it is asked to write itself.
class RecordingGroup : public CJxUIGroupImpl {
public:
  // The list is held by reference and must outlive the group. In the test it is declared before
  // the manager, so it is destroyed after it.
  RecordingGroup(const wchar_t* name, QStringList& saved) : CJxUIGroupImpl(CJxString(name), CJxString()), m_saved(saved) {}
  // Records the file name alone and answers success without writing, so the files on disk stay as
  // the test made them and the list shows the choice of the manager.
  bool SaveXML(const CJxString& path) override
  {
    m_saved << QFileInfo(path.toQString()).fileName();
    return true;
  }

private:
  QStringList& m_saved;
};

TEST(UISaving, GroupsWriteBesideTheirFileAndNeverOverAnotherGroupsFile)
{
  QTemporaryDir folder;
  // Group files that read, each naming its group (a file that does not read
  // is never written over).
  const std::pair<const char*, const char*> files[] = {
    {"menu.2015.cui", ""}, {"menu.2015.xml", "own"}, {"other.v2.xml", "dotted"}, {"runtime.v3.xml", "runtime"}};
  // An empty group name leaves the file empty: "menu.2015.cui" exists but holds no interface. The
  // others name their group in XML.
  for (const auto& f : files) {
    QFile file(folder.filePath(QString::fromLatin1(f.first)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (*f.second)
      file.write(QByteArray("<ui><group name=\"") + f.second + "\" id=\"{" + f.second + "}\"/></ui>\n");
  }
  QStringList saved;
  CJxUIImpl local;
  // Without a file the group is registered but not loaded. The test does not delete the groups;
  // they are the manager's from AddGroup on.
  auto add = [&](const wchar_t* name, const char* file) {
    auto* group = new RecordingGroup(name, saved);
    if (file)
      group->Load(CJxString(folder.filePath(QString::fromLatin1(file))));
    local.AddGroup(group);
    return group;
  };
  add(L"imported", "menu.2015.cui"); // its XML form would be menu.2015.xml, another group's file
  add(L"own", "menu.2015.xml");
  add(L"dotted", "other.v2.xml");
  add(L"unread", nullptr);
  RecordingGroup* runtime = add(L"runtime", "runtime.v3.xml");
  runtime->SetRuntimeGroup(true);
  // Only the last suffix counts: the XML form of "menu.2015.cui" is "menu.2015.xml", not
  // "menu.xml". As that file belongs to "own", saving the import would overwrite it, so the import
  // is left out and the whole save still answers success.
  EXPECT_TRUE(local.SaveXMLFile());
  EXPECT_EQ(saved, (QStringList{QStringLiteral("other.v2.xml"), QStringLiteral("menu.2015.xml")}))
    << "in name order: dotted, own; the import, the group without a file and the runtime one write nothing";
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("menu.2015.cui"))));

  const QStringList warning = CJxUIImpl::GetXMLWarning();
  ASSERT_EQ(warning.size(), 3);
  EXPECT_EQ(warning[0], QStringLiteral(" Warning! "));
  EXPECT_TRUE(warning[2].startsWith(QStringLiteral(" If you need")) && warning[2].endsWith(QStringLiteral("software. ")));
}
}
