// The user-interface model in memory: uids from the groups' counters, label
// marks, definitions and their users, items that follow their group,
// workspaces that only show the groups' items, aliases, and the default
// context that runs a definition's macro in the active drawing.
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIContextImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "CJxHostAppServicesImpl.h"
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include "JxSendCommand.h"
#include <QRegularExpression>
#include <QTimer>
#include <memory>

// Drives the user-interface model through objects made by one started application, which the
// environment registered below sets up before the first test. The tests make items through ui(),
// put them in groups and workspaces, and read back uids, links, parents and use counts. Most
// groups live on the stack of their test; those registered with ui() are shared state, so a test
// that adds a group or workspace there removes it again before it ends. The last fixture goes
// further: it opens a drawing, runs macros in it and judges them by the number of entities in
// model space.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

// Dereferences app without a check. The pointer starts as null, so neither this nor ui() may be
// called before the test environment has started the application, for example from a static
// initialiser.
CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

// The uid goes in at creation and the name right after, because a collection decides on a uid at
// the moment of Add: a kMenuItem with a name and no uid receives one, while one with neither
// counts as a separator. Set the name before adding. The static cast relies on the factory making
// Impl objects.
CJxUIMenuItemImpl* menuItem(CJxUI::_MenuType type, const wchar_t* name = L"", const wchar_t* uid = L"")
{
  auto* item = static_cast<CJxUIMenuItemImpl*>(ui().CreateMenuItem(type, CJxString(), CJxString(), CJxString(uid)));
  item->SetName(CJxString(name));
  return item;
}

// Toolbars and the buttons in them are made alike, as kToolbarButton; an item becomes a toolbar in
// these tests by being added to a group's toolbars and given children.
CJxUIToolbarItemImpl* toolbarItem(const wchar_t* name = L"", const wchar_t* uid = L"")
{
  auto* item = static_cast<CJxUIToolbarItemImpl*>(ui().CreateToolbarItem(CJxUI::kToolbarButton, CJxString(uid)));
  item->SetName(CJxString(name));
  return item;
}

// The null second argument stands for no context of its own; the definition then reports the
// default context. The result belongs to the caller until a collection accepts it, and a refused
// one has to be let go by the test.
CJxUIItemDefinitionImpl* definition(const wchar_t* id, const wchar_t* command = L"")
{
  auto* made = static_cast<CJxUIItemDefinitionImpl*>(ui().CreateItemDefinition(CJxString(id), nullptr));
  made->SetCommand(CJxString(command));
  return made;
}

// Walks model space and counts what the iterator yields, so entities drawn in a paper space would
// not show. Callers compare a count taken before a macro with one taken after it.
int entitiesIn(CJxDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// The pattern is anchored at both ends and takes lower-case hexadecimal digits alone, so a uid
// such as PMI_1, or a uuid without braces, does not match. Being static, it is compiled once.
bool isBracedUuid(const CJxString& text)
{
  static const QRegularExpression uuid(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
  return uuid.match(text.toQString()).hasMatch();
}

TEST(UIModelUids, MenusAndContextMenusShareTheGroupsCounter)
{
  // This group is made without arguments. The constructor matters: the one with a name and a file,
  // used further down, leaves the entries of its context menus without uids.
  CJxUIGroupImpl group;
  CJxUIMenuItemImpl* menu = menuItem(CJxUI::kMenuItem, L"&File");
  ASSERT_TRUE(group.GetMenus()->Add(menu));
  EXPECT_EQ(menu->GetUID(), L"PMI_1");
  CJxUIMenuItemImpl* context = menuItem(CJxUI::kMenuItem, L"Copy");
  ASSERT_TRUE(group.GetContextMenus()->Add(context));
  EXPECT_EQ(context->GetUID(), L"PMI_2") << "one counter for every menu collection of the group";
  CJxUIMenuItemImpl* separator = menuItem(CJxUI::kMenuItem);
  group.GetMenus()->Add(separator);
  EXPECT_TRUE(separator->GetUID().empty()) << "separators keep an empty uid";
  CJxUIToolbarItemImpl* toolbar = toolbarItem(L"Draw");
  group.GetToolbars()->Add(toolbar);
  EXPECT_EQ(toolbar->GetUID(), L"TTB_1") << "toolbars count on their own";
  // The refused second Add does not hand the menu back: it is still held by the group from the
  // first one and must not be destroyed here.
  EXPECT_FALSE(group.GetMenus()->Add(menu)) << "an item is at most once in a collection";

  // A group made with a name and a file gives its context menus no uids;
  // its menus still get them.
  CJxUIGroupImpl named(CJxString(L"G"), CJxString(L"/tmp/g.xml"));
  CJxUIMenuItemImpl* unnamedContext = menuItem(CJxUI::kMenuItem, L"Paste");
  named.GetContextMenus()->Add(unnamedContext);
  EXPECT_TRUE(unnamedContext->GetUID().empty());
  EXPECT_TRUE(isBracedUuid(named.GetId()));
  EXPECT_TRUE(isBracedUuid(ui().CreateUniqueID()));
  EXPECT_NE(ui().CreateUniqueID(), ui().CreateUniqueID());
  EXPECT_NE(named.GetId(), group.GetId());
}

TEST(UIModelUids, TakenUidsAreSkippedAndAGrouplessCollectionMakesUuids)
{
  CJxUIGroupImpl group;
  // These five bring their own uids, PMI_1 to PMI_5, so they take no number from the counter.
  // Adding the next item then tries 1 to 5, finds each taken, settles on 6 and leaves 7 as the
  // following number.
  for (int i = 1; i <= 5; ++i)
    group.GetMenus()->Add(menuItem(CJxUI::kMenuItem, L"m", CJxString::format(L"PMI_%d", i).c_str()));
  CJxUIMenuItemImpl* next = menuItem(CJxUI::kMenuItem, L"next");
  group.GetMenus()->Add(next);
  EXPECT_EQ(next->GetUID(), L"PMI_6");
  EXPECT_EQ(group.GetNextUIDIndex(CJxUIGroupImpl::kMenuItems), 7) << "every rejected candidate used a number";

  // A menu of a kind other than an entry has an id from birth; a workspace's
  // collection gives none.
  CJxUIMenuItemImpl* main = menuItem(CJxUI::kMainMenu, L"&Draw");
  EXPECT_TRUE(isBracedUuid(main->GetUID()));
  CJxUIWorkspaceImpl workspace(CJxString(L"W"), CJxString());
  CJxUIMenuItemImpl* shown = menuItem(CJxUI::kMenuItem, L"entry");
  workspace.GetMenus()->Add(shown);
  EXPECT_TRUE(shown->GetUID().empty());
  // Clear(false) empties the workspace's collection but leaves the entry alive. No group holds it
  // or the main menu, so both are destroyed by hand.
  workspace.GetMenus()->Clear(false);
  ui().DestroyMenuItem(shown);
  ui().DestroyMenuItem(main);

  CJxUIMenuItemCollectionImpl loose;
  CJxUIMenuItemImpl* item = menuItem(CJxUI::kMenuItem, L"loose");
  // The flag makes the collection hand out uids as a group's would, but there is no group and so
  // no counter to draw from; a uuid is used instead. It has to be set before Add, where the uid is
  // given.
  loose.SetIsGroupMember(true);
  loose.Add(item);
  EXPECT_TRUE(isBracedUuid(item->GetUID()));
}

TEST(UIModelLabels, OnlyTheFirstMarkOfALabelIsRead)
{
  struct Case {
    const wchar_t* label;
    const wchar_t* text;
    bool disabled, checked;
  };
  // Marks are not stacked: "~!.Both" loses the "~" and is disabled, and the "!." behind it stays
  // in the text and checks nothing. A lone "!" is plain text because that mark is two characters
  // long, while "~" and "!." with nothing after them leave an empty text.
  const Case cases[] = {
    {L"~Save", L"Save", true, false},  {L"!.Ortho", L"Ortho", false, true}, {L"~!.Both", L"!.Both", true, false},
    {L"~", L"", true, false},          {L"!.", L"", false, true},           {L"!", L"!", false, false},
    {L"", L"", false, false},          {L"Plain", L"Plain", false, false},
  };
  for (const Case& c : cases) {
    // The outputs start with values that are wrong for the unmarked labels, so a call that leaves
    // one of them untouched for "" or "Plain" fails the test.
    CJxString text(L"stale");
    bool disabled = true, checked = true;
    CJxUIMenuItemImpl::SplitMenuModifiers(CJxString(c.label), text, disabled, checked);
    EXPECT_EQ(text, c.text) << CJxString(c.label).toQString().toStdString();
    EXPECT_EQ(disabled, c.disabled) << CJxString(c.label).toQString().toStdString();
    EXPECT_EQ(checked, c.checked) << CJxString(c.label).toQString().toStdString();
  }
}

TEST(UIModelDefinitions, KeyedByIdAndCountedByTheirUsers)
{
  CJxUIGroupImpl group;
  CJxUIItemDefinitionCollectionImpl* definitions = group.GetUIItemDefinitionsImpl();
  CJxUIItemDefinitionImpl* line = definition(L"ID_LINE", L"^C^C_LINE   \n");
  EXPECT_EQ(line->GetCommand(), L"^C^C_LINE") << "white space at the end is dropped";
  EXPECT_EQ(line->GetContext(), ui().GetDefaultContext());
  ASSERT_TRUE(definitions->Add(line));
  EXPECT_EQ(line->GetOwnerGroup(), &group);
  // The refused twin is not taken over by the collection, so it stays alive until the test
  // destroys it at the end.
  CJxUIItemDefinitionImpl* twin = definition(L"ID_LINE");
  EXPECT_FALSE(definitions->Add(twin)) << "the first definition of an id stays";
  std::unique_ptr<CJxUIItemDefinitionImpl> noId(definition(L""));
  EXPECT_FALSE(definitions->Add(noId.get())) << "refused, it stays the caller's";
  EXPECT_FALSE(definitions->Add(nullptr));
  definitions->Add(definition(L"ID_ARC", L"_ARC"));
  EXPECT_EQ(definitions->FindByCommandName(CJxString(L"_arc")), nullptr) << "commands compare exactly";
  EXPECT_NE(definitions->FindByCommandName(CJxString(L"_ARC")), nullptr);
  // The iterator belongs to the caller, hence the unique_ptr. It runs in the order of the ids, not
  // of the additions: ID_LINE went in first, yet ID_ARC comes out first.
  std::unique_ptr<CJxUIIterator<CJxUIItemDefinition>> it(definitions->CreateIterator());
  QStringList order;
  for (; !it->Done(); it->Next())
    order << it->GetItem()->GetId().toQString();
  EXPECT_EQ(order, (QStringList{QStringLiteral("ID_ARC"), QStringLiteral("ID_LINE")}));

  // A definition in use cannot leave the groups.
  ui().AddGroup(new CJxUIGroupImpl(CJxString(L"user"), CJxString(L"/tmp/user.xml")));
  // The group is looked up by its name, which shows that registration files it under that name.
  // Removing a definition through ui() works on registered groups, so the stack group above would
  // not serve here.
  CJxUIGroupImpl* registered = ui().GetGroupImpl(CJxString(L"user"));
  CJxUIItemDefinitionImpl* used = definition(L"ID_USED", L"_CIRCLE");
  registered->GetUIItemDefinitions()->Add(used);
  CJxUIToolbarItemImpl* toolbar = toolbarItem(L"T");
  registered->GetToolbars()->Add(toolbar);
  CJxUIToolbarItemImpl* button = toolbarItem(L"Circle");
  toolbar->GetChildren()->Add(button);
  // Linking the button raises the count from 0 to 1, and a count above zero is what blocks the
  // removal. Setting the link to null brings it back to 0 and the same call then succeeds.
  button->SetDefinition(used);
  EXPECT_EQ(used->NumRefs(), 1);
  EXPECT_FALSE(ui().RemoveItemDefinition(used));
  button->SetDefinition(nullptr);
  EXPECT_EQ(used->NumRefs(), 0);
  EXPECT_TRUE(ui().RemoveItemDefinition(used));
  EXPECT_EQ(registered->GetUIItemDefinitions()->FindItem(CJxString(L"ID_USED")), nullptr);
  EXPECT_FALSE(ui().RemoveItemDefinition(used)) << "no group holds it any more";
  // Removal took the definition out of the group without destroying it, so the same object can go
  // in again for the lookups. An empty group name searches the registered groups, while an empty
  // id or an unknown group name finds nothing.
  registered->GetUIItemDefinitions()->Add(used);
  EXPECT_EQ(ui().FindItem(CJxString(), CJxString(L"ID_USED")), used) << "any group is searched";
  EXPECT_EQ(ui().FindItem(CJxString(L"user"), CJxString(L"ID_USED")), used);
  EXPECT_EQ(ui().FindItem(CJxString(L"user"), CJxString()), nullptr);
  EXPECT_EQ(ui().FindItem(CJxString(L"other"), CJxString(L"ID_USED")), nullptr);
  EXPECT_TRUE(ui().RemoveItemDefinition(used));
  // Both are out of any collection by now: this one was removed again, the twin was never
  // accepted. Destroying a definition that a group still held would leave the group with a
  // dangling pointer.
  ui().DestroyItemDefinition(used);
  ui().DestroyItemDefinition(twin);
  EXPECT_TRUE(ui().RemoveGroup(CJxString(L"user")));
}

// The group that counts is the one the item sits in when SetDefinition is called. The button is
// therefore put in a toolbar of its own group first, and only then given a definition from the
// other group.
TEST(UIModelDefinitions, AnItemTakesItsOwnGroupsDefinition)
{
  CJxUIGroupImpl other, own;
  CJxUIItemDefinitionImpl* foreign = definition(L"ID_CIRCLE", L"_CIRCLE");
  foreign->SetName(CJxString(L"Circle"));
  foreign->SetDescription(CJxString(L"Draws a circle"));
  foreign->SetLargeIconInfo(CJxString(L"circle24"), CJxString(L"icons.rcc"));
  foreign->SetSmallIconInfo(CJxString(L"circle16"), CJxString(L"icons.rcc"));
  other.GetUIItemDefinitions()->Add(foreign);

  // Without the id in its group, the item's group gains a copy.
  CJxUIToolbarItemImpl* toolbar = toolbarItem(L"Draw");
  own.GetToolbars()->Add(toolbar);
  CJxUIToolbarItemImpl* button = toolbarItem(L"Circle");
  toolbar->GetChildren()->Add(button);
  button->SetDefinition(foreign);
  auto* copy = dynamic_cast<CJxUIItemDefinitionImpl*>(button->GetDefinition());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, foreign);
  EXPECT_EQ(own.GetUIItemDefinitions()->FindItem(CJxString(L"ID_CIRCLE")), copy);
  EXPECT_EQ(copy->GetCommand(), L"_CIRCLE");
  EXPECT_EQ(copy->GetName(), L"Circle");
  EXPECT_EQ(copy->GetDescription(), L"Draws a circle");
  // Both icon getters return the icon's name and write its resource file to this variable. The
  // check on it after the two calls thus sees what the small icon's getter wrote.
  CJxString resource;
  EXPECT_EQ(copy->GetLargeIconInfo(resource), L"circle24");
  EXPECT_EQ(copy->GetSmallIconInfo(resource), L"circle16");
  EXPECT_EQ(resource, L"icons.rcc");
  EXPECT_EQ(copy->NumRefs(), 1);
  EXPECT_EQ(foreign->NumRefs(), 0) << "the foreign definition is no longer counted";

  // With the id in its group, a menu entry is linked to that one.
  CJxUIMenuItemImpl* menu = menuItem(CJxUI::kMenuItem, L"&Draw");
  own.GetMenus()->Add(menu);
  CJxUIMenuItemImpl* entry = menuItem(CJxUI::kMenuItem, L"Circle");
  menu->GetChildren()->Add(entry);
  entry->SetDefinition(foreign);
  EXPECT_EQ(entry->GetDefinition(), copy);
  // One use by the toolbar button and one by the menu entry: both were given the foreign
  // definition, and both ended on the copy in their own group.
  EXPECT_EQ(copy->NumRefs(), 2);
}

// Here the group and the workspaces are registered with ui(). Removal works in one direction: from
// a workspace it is local, from the group it reaches each workspace that shows the item.
TEST(UIModelCollections, RemovingAGroupsItemLeavesEveryWorkspace)
{
  auto* group = new CJxUIGroupImpl(CJxString(L"shown"), CJxString(L"/tmp/shown.xml"));
  ASSERT_TRUE(ui().AddGroup(group));
  auto* first = new CJxUIWorkspaceImpl(CJxString(L"First"), CJxString());
  auto* second = new CJxUIWorkspaceImpl(CJxString(L"Second"), CJxString());
  ui().AddWorkspace(first);
  ui().AddWorkspace(second);
  CJxUIToolbarItemImpl* toolbar = toolbarItem(L"Draw");
  CJxUIMenuItemImpl* menu = menuItem(CJxUI::kMainMenu, L"&Draw");
  group->GetToolbars()->Add(toolbar);
  group->GetMenus()->Add(menu);
  // The items are already in their group, which gave the toolbar its uid. A workspace adds a
  // second reference to the same object, not a copy, so the pointers can be compared directly in
  // the checks below.
  for (CJxUIWorkspaceImpl* workspace : {first, second}) {
    workspace->GetToolbars()->Add(toolbar);
    workspace->GetMenus()->Add(menu);
  }
  EXPECT_EQ(toolbar->GetUID(), L"TTB_1") << "a workspace does not renumber the group's item";

  // Taking it out of a workspace touches nothing else.
  EXPECT_TRUE(first->GetToolbars()->Remove(toolbar));
  EXPECT_TRUE(group->GetToolbars()->Has(toolbar));
  EXPECT_TRUE(second->GetToolbars()->Has(toolbar));
  // Taking it out of its group takes it out of every workspace.
  EXPECT_TRUE(group->GetToolbars()->Remove(toolbar));
  EXPECT_FALSE(second->GetToolbars()->Has(toolbar));
  EXPECT_TRUE(group->GetMenus()->Remove(menu));
  EXPECT_FALSE(first->GetMenus()->Has(menu));
  EXPECT_FALSE(second->GetMenus()->Has(menu));
  // After the removal no collection holds the two items and they are still alive, so the test
  // destroys them.
  ui().DestroyToolbarItem(toolbar);
  ui().DestroyMenuItem(menu);

  EXPECT_TRUE(ui().RemoveWorkspace(first));
  // RemoveWorkspace leaves the object alive and the test deletes what it made. The group gets no
  // such delete after RemoveGroup.
  delete first;
  EXPECT_TRUE(ui().RemoveWorkspace(second));
  delete second;
  EXPECT_TRUE(ui().RemoveGroup(CJxString(L"shown")));
}

TEST(UIModelCollections, InsertionAndRuntimeItems)
{
  CJxUIGroupImpl group;
  CJxUIToolbarItemCollection* toolbars = group.GetToolbars();
  CJxUIToolbarItemImpl* a = toolbarItem(L"A");
  CJxUIToolbarItemImpl* b = toolbarItem(L"B");
  CJxUIToolbarItemImpl* c = toolbarItem(L"C");
  // The list grows from A to B, A, since a null first item means the front, and then to B, C, A.
  // Index 3 is one past the end and gives null instead of failing.
  toolbars->Add(a);
  toolbars->InsertAfter(nullptr, b);
  toolbars->InsertAfter(b, c);
  EXPECT_EQ(toolbars->GetItem(0), b);
  EXPECT_EQ(toolbars->GetItem(1), c);
  EXPECT_EQ(toolbars->GetItem(2), a);
  EXPECT_EQ(toolbars->GetItem(3), nullptr);
  CJxUIGroupImpl other;
  CJxUIToolbarItemImpl* elsewhere = toolbarItem(L"X");
  other.GetToolbars()->Add(elsewhere);
  CJxUIToolbarItemImpl* d = toolbarItem(L"D");
  EXPECT_FALSE(toolbars->InsertAfter(elsewhere, d)) << "the first item must be in this collection";
  // The refused item was not taken over, so it is destroyed here. The lookup by name that follows
  // compares case: "c" does not find C.
  ui().DestroyToolbarItem(d);
  EXPECT_EQ(group.GetToolbarsImpl()->FindByName(CJxString(L"c")), nullptr);
  EXPECT_EQ(group.GetToolbarsImpl()->FindByName(CJxString(L"C")), c);

  // A runtime item outlives its collection, without a parent.
  CJxUIToolbarItem* runtime = ui().CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
  EXPECT_TRUE(runtime->IsRuntime());
  {
    // Destroying the holder would take ordinary children with it. The runtime button has to
    // survive that and forget its parent, or the check after this block would read a dead pointer;
    // it is then destroyed by its own function.
    CJxUIToolbarItemImpl* holder = toolbarItem(L"holder");
    holder->GetChildren()->Add(runtime);
    EXPECT_EQ(runtime->GetParent(), holder);
    ui().DestroyToolbarItem(holder);
  }
  EXPECT_EQ(runtime->GetParent(), nullptr);
  ui().DestroyRuntimeToolbarItem(runtime);
}

TEST(UIModelGroups, AliasesPartialFilesAndTheMiddleButton)
{
  CJxUIGroupImpl group;
  CJxUIMenuItemImpl* pop = menuItem(CJxUI::kMenuItem, L"Pop");
  // An alias is found by the part after the last dot: "MYMENUS.POP1" and "A.B.POP1" both resolve
  // as "POP1". Case counts, so "pop1" finds nothing, and adding the same alias again replaces the
  // item.
  group.AddAlias(CJxString(L"POP1"), pop);
  for (const wchar_t* name : {L"POP1", L"MYMENUS.POP1", L"A.B.POP1"})
    EXPECT_EQ(group.ResolveAlias(CJxString(name)), pop) << CJxString(name).toQString().toStdString();
  EXPECT_EQ(group.ResolveAlias(CJxString(L"pop1")), nullptr);
  CJxUIMenuItemImpl* later = menuItem(CJxUI::kMenuItem, L"Later");
  group.AddAlias(CJxString(L"POP1"), later);
  EXPECT_EQ(group.ResolveAlias(CJxString(L"POP1")), later);
  // An alias does not put the item in any of the group's collections, so the test made these two
  // and destroys them itself.
  ui().DestroyMenuItem(pop);
  ui().DestroyMenuItem(later);

  // The second addition of the same path is ignored and removing a path that is not listed changes
  // nothing, which leaves one entry.
  group.AddPartialFile(CJxString(L"/a/p.xml"));
  group.AddPartialFile(CJxString(L"/a/p.xml"));
  group.RemovePartialFile(CJxString(L"/a/q.xml"));
  EXPECT_EQ(group.GetPartialFiles().size(), 1u);

  CJxUIItemDefinitionImpl* pan = definition(L"ID_PAN", L"'_PAN");
  group.GetUIItemDefinitions()->Add(pan);
  // The middle button counts as a user of the definition just as an item does: the count goes to
  // 1, and back to 0 when the action is set to null.
  group.SetMiddleButtonDoubleClickAction(pan);
  EXPECT_EQ(pan->NumRefs(), 1);
  group.SetMiddleButtonDoubleClickAction(nullptr);
  EXPECT_EQ(pan->NumRefs(), 0);
  EXPECT_EQ(group.GetRibbonTabs(), nullptr);
  EXPECT_EQ(group.GetRibbonSystemMenuItems(), nullptr);
}

class UIContextTest : public ::testing::Test {
protected:
  // googletest runs this after a failed ASSERT too, so drawings opened by one test do not stay for
  // the next one, and MENUECHO is back at 0.
  void TearDown() override
  {
    services().GetJxDocumentManagerImpl()->Destroy();
    host()->setMENUECHO(0);
  }
  CJxHostAppServicesImpl* host() { return services().GetHostAppServicesImpl(); }
  CJxDocument* newDrawing()
  {
    return services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  }
};

TEST_F(UIContextTest, ADefinitionsMacroRunsInTheActiveDrawing)
{
  CJxUIGroupImpl group;
  // The semicolon at the end acts as Enter and finishes LINE; without it the command would go on
  // asking for points. The second macro does the same without the leading ^C^C.
  CJxUIItemDefinitionImpl* line = definition(L"ID_LINE", L"^C^C_LINE 0,0 3,4 ;");
  group.GetUIItemDefinitions()->Add(line);
  CJxUIItemDefinitionImpl* open = definition(L"ID_OPEN", L"_LINE 0,0 1,1 ;");
  group.GetUIItemDefinitions()->Add(open);

  // No drawing: a command that needs one is not sent.
  ui().GetDefaultContext()->OnCommand(line);

  CJxDocument* document = newDrawing();
  ASSERT_NE(document, nullptr);
  // A macro that left a prompt waiting would hold the test: it is cancelled.
  QTimer safety;
  // The timer can fire only while an event loop runs, which is the case when a macro is stuck at a
  // prompt. It repeats every 5000 milliseconds until it goes out of scope, before TearDown
  // disposes of the drawing it points to.
  QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
  safety.start(5000);
  // Counted before the first macro, so the checks do not depend on what a new drawing contains.
  // OnCommand must have finished the macro when it returns, because the count is read right after
  // it.
  const int before = entitiesIn(document->GetJxDatabase());
  ui().GetDefaultContext()->OnCommand(line);
  EXPECT_EQ(entitiesIn(document->GetJxDatabase()), before + 1);

  line->SetObsolete(true);
  ui().GetDefaultContext()->OnCommand(line);
  EXPECT_EQ(entitiesIn(document->GetJxDatabase()), before + 1) << "an obsolete definition sends nothing";
  // Being obsolete belongs to the one definition, not to the context: the other definition still
  // runs and brings the total to two lines.
  ui().GetDefaultContext()->OnCommand(open);
  EXPECT_EQ(entitiesIn(document->GetJxDatabase()), before + 2);
}
}
