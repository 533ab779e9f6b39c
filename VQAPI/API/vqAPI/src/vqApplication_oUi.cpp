// The add-ins' menus and user commands, and what every add-in UI operation
// shares: the add-in's run-time group, the UI state, the registries of the
// API objects that stand for UI items.
#include "vqApplication_o.h"
#include "vqAddin.h"
#include "vqCommand_o.h"
#include "vqContextMenuItem_o.h"
#include "vqMenuItem_o.h"
#include "vqUserCommand_o.h"
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIItemDefinitionCollection.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIWorkspace.h>
#include <NimbrelAssert.h>
#include <QSet>
#include <memory>

namespace {

// Destroys a run-time menu, which the workspaces list as well: nothing may
// point at it afterwards.
void destroyMenu(CJxUI* ui, CJxUIMenuItem* item)
{
  if (!ui || !item)
    return;
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(ui->CreateWorkspaceIterator(true));
  for (; workspaces && !workspaces->Done(); workspaces->Next())
    if (CJxUIWorkspace* workspace = workspaces->GetItem())
      if (CJxUIMenuItemCollection* shown = workspace->GetMenus())
        shown->Remove(item);
  ui->DestroyRuntimeMenuItem(item);
}

} // namespace

// The three registries are static, so every instance shares them. They hold raw pointers:
// FindMenuItem and FindUserCommand add to them, and whoever deletes an object must take it out of
// its list as well, or a later search reads freed memory.
QList<vqMenuItem_o*> vqApplication_o::m_MenuItemList;
QList<vqUserCommand_o*> vqApplication_o::m_UserCommandList;
QList<vqContextMenuItem_o*> vqApplication_o::m_ContextMenuItemList;

// Returns null while the system services are not there, so callers test the result before they use
// it.
CJxUI* vqApplication_o::GetJxUI()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

// Callers go on with the returned form, not with the uuid they were given: the menu records and
// the ownership tests compare uuids as exact strings.
QString vqApplication_o::NoteAddinUuid(QString const& uuid)
{
  const QString fixed = FixUuid(uuid);
  SetLastPassedAddinUuid(fixed);
  return fixed;
}

// The last uuid is held here and in the add-in manager; setting both in one place keeps them in
// step.
void vqApplication_o::SetLastPassedAddinUuid(QString const& uuid)
{
  m_LastPassedAddinUuid = uuid;
  m_AddinMgr.setCurrentAddinUuid(uuid);
}

// Finds the group by name and creates it on first use. The name is the key, so uuids that resolve
// to the same name share one group.
CJxUIGroup* vqApplication_o::GetRuntimeUiGroup(QString const& uuid)
{
  QString name;
  GetUiGroupName(uuid, &name);
  CJxUI* ui = GetJxUI();
  if (!ui)
    return nullptr;
  if (CJxUIGroup* group = ui->GetGroup(CJxString(name)))
    return group;
  CJxUIGroup* group = ui->CreateRuntimeGroup(CJxString(name));
  // Without this the new group would not be known to the UI, and the next call could not find it
  // by name.
  if (group)
    ui->AddGroup(group);
  return group;
}

// Prefers the name of a registered add-in and falls back on a generated one, so it succeeds for an
// unknown uuid too. The name pointer is written without a test and must not be null.
bool vqApplication_o::GetUiGroupName(QString const& uuid, QString* name)
{
  if (vqAddin* addin = m_AddinMgr.findAddInByCLSID(uuid))
    *name = addin->getName();
  else
    *name = GetGeneratedUiGroupName(uuid);
  return true;
}

// The map remembers each name, so a uuid keeps its generated name on later calls and leads back to
// the same group.
QString vqApplication_o::GetGeneratedUiGroupName(QString const& uuid)
{
  auto it = m_GeneratedUiGroupNames.constFind(uuid);
  if (it != m_GeneratedUiGroupNames.constEnd())
    return it.value();
  // The number is the map size plus one: with two names stored, the next uuid gets "Add-in group
  // 3". The names stay distinct only as long as entries are not taken out of the map.
  const QString name = QStringLiteral("Add-in group %1").arg(m_GeneratedUiGroupNames.size() + 1);
  m_GeneratedUiGroupNames.insert(uuid, name);
  return name;
}

// Returns the first group that reports itself as a base group, or null if there is none or no UI.
CJxUIGroup* vqApplication_o::vqGetBaseGroup()
{
  CJxUI* ui = GetJxUI();
  if (!ui)
    return nullptr;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
    if (CJxUIGroup* group = groups->GetItem())
      if (group->IsBaseGroup())
        return group;
  return nullptr;
}

// An active document decides the state. Missing services or a missing document manager count as
// the frame state.
vqUIState_e vqApplication_o::GetUIState() const
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  return manager && manager->GetActiveDocument() ? vqUIState_Document : vqUIState_Frame;
}

// The id is compared as passed. CreateUserCommand stores its definitions under "ID_" plus the
// name, so a command is found here only with that prefix. The first group with a match wins.
CJxUIItemDefinition* vqApplication_o::GetItemDefinition(QString const& id)
{
  CJxUI* ui = GetJxUI();
  if (!ui)
    return nullptr;
  const CJxString key(id);
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
    if (CJxUIGroup* group = groups->GetItem())
      if (CJxUIItemDefinitionCollection* definitions = group->GetUIItemDefinitions())
        if (CJxUIItemDefinition* found = definitions->FindItem(key))
          return found;
  // The start-up group is asked by itself at the end, so its definitions are found whether or not
  // the iterator lists it.
  CJxUIGroup* startUp = ui->GetStartUpGroup();
  CJxUIItemDefinitionCollection* definitions = startUp ? startUp->GetUIItemDefinitions() : nullptr;
  return definitions ? definitions->FindItem(key) : nullptr;
}

// Keeps one API object per UI item, matched by pointer. Lookups made for a removal pass create as
// false, so that they don't make an object just to delete it.
vqMenuItem_o* vqApplication_o::FindMenuItem(CJxUIMenuItem* item, bool create)
{
  if (!item)
    return nullptr;
  for (vqMenuItem_o* object : m_MenuItemList)
    if (object->uiItem() == item)
      return object;
  if (!create)
    return nullptr;
  auto* object = new vqMenuItem_o(item);
  // From here the registry answers for the object, until RemoveMenu, DestroyAddinMenus or
  // DeleteUiObjects deletes it.
  m_MenuItemList.append(object);
  return object;
}

// Works as FindMenuItem does, with the item definition as the key.
vqUserCommand_o* vqApplication_o::FindUserCommand(CJxUIItemDefinition* definition, bool create)
{
  if (!definition)
    return nullptr;
  for (vqUserCommand_o* object : m_UserCommandList)
    if (object->definition() == definition)
      return object;
  if (!create)
    return nullptr;
  auto* object = new vqUserCommand_o(definition);
  m_UserCommandList.append(object);
  return object;
}

// The return value and *error have to be read together: 1 comes back for a new command and also
// for a name already taken, which only *error tells apart. A 0 means no command was delivered, and
// *error then doesn't give the reason.
int vqApplication_o::CreateUserCommand(QString const& apiUuid, QString const& name, QString const& commandString,
                                       QString const& description, QString const& smallIcon,
                                       QString const& largeIcon, vqUIState_e state, vqCreateCommandError_e* error,
                                       vqUserCommand** command)
{
  const QString uuid = NoteAddinUuid(apiUuid);
  if (!error || !command)
    return 0;
  *command = nullptr;
  *error = vqCreateCommand_Succeeded;
  CJxUI* ui = GetJxUI();
  if (!ui)
    return 0;
  const CJxString id(QStringLiteral("ID_") + name);
  // The frame state uses the start-up group, any other state the add-in's own group. The search
  // for a taken name below covers that one group only.
  CJxUIGroup* group = state == vqUIState_Frame ? ui->GetStartUpGroup() : GetRuntimeUiGroup(uuid);
  CJxUIItemDefinitionCollection* definitions = group ? group->GetUIItemDefinitions() : nullptr;
  if (!definitions)
    return 0;
  // A definition may exist without an API object, so one is made on demand and the caller still
  // gets a usable command.
  if (CJxUIItemDefinition* existing = definitions->FindItem(id)) {
    *error = vqCreateCommand_CommandNameExisted;
    *command = FindUserCommand(existing, true);
    return 1;
  }
  CJxUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(id, nullptr);
  if (!definition)
    return 0;
  vqUserCommand_o* object = FindUserCommand(definition, true);
  definition->SetName(CJxString(name));
  definition->SetDescription(CJxString(description));
  definition->SetSmallIconInfo(CJxString(smallIcon), CJxString());
  definition->SetLargeIconInfo(CJxString(largeIcon), CJxString());
  definition->SetCommand(CJxString(commandString));
  // RemoveUserCommands picks an add-in's commands by this id; a command without it would stay
  // behind.
  object->setApiId(CJxString(uuid));
  definitions->Add(definition);
  *command = object;
  return 1;
}

// Creates a main menu entry, lists it in the group for the state and in a workspace, and records
// it under the add-in for later removal. Bad arguments are turned down before the add-in is noted
// as the current one.
int vqApplication_o::AddMenu(QString const& apiUuid, vqUIState_e state, long position, QString const& name,
                             vqMenuItem** menu)
{
  if (apiUuid.isEmpty() || position < 1 || name.isEmpty() || !menu)
    return 0;
  const QString uuid = NoteAddinUuid(apiUuid);
  *menu = nullptr;
  CJxUI* ui = GetJxUI();
  if (!ui)
    return 0;
  CJxUIMenuItem* item =
    ui->CreateRuntimeMenuItem(CJxUI::kMainMenu, CJxString(), CJxString(), CJxString(QStringLiteral("ID_") + name));
  if (!item)
    return 0;
  vqMenuItem_o* object = FindMenuItem(item, true);
  // The object stays registered without its item when the item goes.
  auto discard = [&]() {
    // The API object has to let go of the item before the item is destroyed, or it would keep a
    // dangling pointer in the registry.
    if (object)
      object->clearUiItem();
    ui->DestroyRuntimeMenuItem(item);
    return 0;
  };
  if (!object)
    return discard();
  item->SetName(CJxString(name));
  object->SetApiUuid(uuid);
  object->SetVqUIState(state);
  // A state other than frame or document gives no group, and the new item is then discarded.
  CJxUIGroup* group = state == vqUIState_Frame      ? ui->GetStartUpGroup()
                      : state == vqUIState_Document ? GetRuntimeUiGroup(uuid)
                                                    : nullptr;
  CJxUIMenuItemCollection* menus = group ? group->GetMenus() : nullptr;
  if (!menus)
    return discard();
  // The group's collection is where GetMenuItems looks; the workspace's collection, filled below,
  // is a separate list.
  menus->Add(item);
  CJxUIWorkspace* workspace = state == vqUIState_Document ? ui->GetCurrentWorkspace() : ui->GetStartUpWorkspace();
  if (CJxUIMenuItemCollection* shown = workspace ? workspace->GetMenus() : nullptr) {
    // Positions count from 1 while the collection counts from 0, and the item goes after its
    // predecessor. With three menus, position 4 gives index 2, so the item follows the third menu.
    // Position 6 gives index 4, which is out of range, so the item is appended.
    if (position >= 2 && static_cast<unsigned long>(position - 2) < shown->GetCount())
      shown->InsertAfter(shown->GetItem(unsigned(position - 2)), item);
    else
      shown->Add(item);
  }
  // The index operator makes an empty list for an add-in's first menu. DestroyAddinMenus works
  // from this record.
  QList<CJxUIMenuItem*>& recorded = m_AddinMenuItems[uuid];
  if (!recorded.contains(item))
    recorded.append(item);
  if (!m_bIsUIBlocked)
    ui->UpdateMenu();
  *menu = object;
  return 1;
}

// Appends to the caller's list without clearing it. An unknown state adds nothing and still
// returns 1.
int vqApplication_o::GetMenuItems(vqUIState_e state, QList<vqMenuItem*>* menus)
{
  CJxUI* ui = GetJxUI();
  if (!menus || !ui)
    return 0;
  CJxUIGroup* startUp = ui->GetStartUpGroup();
  if (state == vqUIState_Frame) {
    if (startUp)
      AddMenusFromGroup(startUp, state, menus);
  } else if (state == vqUIState_Document) {
    // Document menus are those of every group but the start-up group, which holds the frame menus.
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      if (CJxUIGroup* group = groups->GetItem())
        if (group != startUp)
          AddMenusFromGroup(group, state, menus);
  }
  return 1;
}

void vqApplication_o::AddMenusFromGroup(CJxUIGroup* group, vqUIState_e state, QList<vqMenuItem*>* menus)
{
  CJxUIMenuItemCollection* collection = group ? group->GetMenus() : nullptr;
  if (!collection || !menus)
    return;
  for (unsigned i = 0; i < collection->GetCount(); ++i)
    if (CJxUIMenuItem* item = collection->GetItem(i))
      if (vqMenuItem_o* object = FindMenuItem(item, true)) {
        // The state follows from the group the item was found in, so an object made just now gets
        // a valid one too.
        object->SetVqUIState(state);
        menus->append(object);
      }
}

// Removes a menu with its submenus, children first, by calling itself. The object is deleted at
// the end, so the caller's pointer is dead afterwards.
void vqApplication_o::RemoveMenu(vqMenuItem_o* menu)
{
  if (!menu)
    return;
  CJxUIMenuItem* item = menu->uiItem();
  CJxUI* ui = GetJxUI();
  if (item) {
    // Counts down because each removal shortens the collection: with three children the order is
    // 2, 1, 0, and no index still to come shifts.
    if (CJxUIMenuItemCollection* children = item->GetChildren())
      for (int i = int(children->GetCount()) - 1; i >= 0; --i) {
        CJxUIMenuItem* child = children->GetItem(unsigned(i));
        vqMenuItem_o* childObject = FindMenuItem(child, false);
        if (!childObject) {
          NimbrelAssertFuncW(L"", L"vqApplication_o", __LINE__);
          continue;
        }
        // A child of another add-in is only reported; it is removed along with its parent all the
        // same.
        if (childObject->GetVqApiUuid() != menu->GetVqApiUuid())
          NimbrelAssertFuncW(L"pChild_o->GetVqApiUuid() == pItem_o->GetVqApiUuid()", L"vqApplication_o", __LINE__);
        // The child leaves its parent's collection before the call below destroys it.
        children->Remove(child);
        RemoveMenu(childObject);
      }
    item->SetDefinition(nullptr);
    // The record must lose the item as well, or DestroyAddinMenus would later destroy it a second
    // time. Using find avoids adding an empty record for an add-in that has none.
    auto recorded = m_AddinMenuItems.find(menu->GetVqApiUuid());
    if (recorded != m_AddinMenuItems.end())
      recorded->removeAll(item);
    menu->clearUiItem();
    destroyMenu(ui, item);
  }
  m_MenuItemList.removeAll(menu);
  delete menu;
}

// Removes the add-in's items at any depth below items of other owners. An item without an API
// object is passed over together with its children.
void vqApplication_o::RemoveAddInItemsFromMenuCollection(QString const& uuid, CJxUIMenuItemCollection* collection)
{
  if (!collection)
    return;
  for (int i = int(collection->GetCount()) - 1; i >= 0; --i) {
    CJxUIMenuItem* item = collection->GetItem(unsigned(i));
    vqMenuItem_o* object = item ? FindMenuItem(item, false) : nullptr;
    if (!object)
      continue;
    if (object->GetVqApiUuid() == uuid) {
      // The item has to leave this collection first, since RemoveMenu destroys it.
      collection->Remove(item);
      RemoveMenu(object);
    } else if (CJxUIMenuItemCollection* children = item->GetChildren()) {
      if (children->GetCount() > 0)
        RemoveAddInItemsFromMenuCollection(uuid, children);
    }
  }
}

// Works in two passes: it gathers the definitions whose command carries this uuid, then removes
// them.
void vqApplication_o::RemoveUserCommands(QString const& uuid, CJxUIItemDefinitionCollection* definitions)
{
  CJxUI* ui = GetJxUI();
  if (!definitions || !ui)
    return;
  // The ones to go first: removing changes the collection under the walk.
  QList<CJxUIItemDefinition*> found;
  std::unique_ptr<CJxUIIterator<CJxUIItemDefinition>> it(definitions->CreateIterator());
  for (; it && !it->Done(); it->Next())
    if (CJxUIItemDefinition* definition = it->GetItem())
      if (vqUserCommand_o* object = FindUserCommand(definition, false))
        if (object->apiId().toQString() == uuid)
          found.append(definition);
  // The iterator is released before the collection it walks starts to change.
  it.reset();
  for (CJxUIItemDefinition* definition : found) {
    vqUserCommand_o* object = FindUserCommand(definition, false);
    m_UserCommandList.removeAll(object);
    object->clearDefinition();
    // The definition is destroyed only once the UI has given it up. If the UI refuses, the
    // definition stays and only the API object goes.
    if (ui->RemoveItemDefinition(definition))
      ui->DestroyRuntimeItemDefinition(definition);
    else
      NimbrelAssertFuncW(L"", L"vqApplication_o", __LINE__);
    delete object;
  }
}

void vqApplication_o::DestroyAddinMenus(QString const& uuid)
{
  auto recorded = m_AddinMenuItems.find(uuid);
  if (recorded == m_AddinMenuItems.end())
    return;
  // A copy, because erasing the record ends the life of the list the iterator refers to.
  const QList<CJxUIMenuItem*> items = *recorded;
  m_AddinMenuItems.erase(recorded);
  CJxUI* ui = GetJxUI();
  for (CJxUIMenuItem* item : items) {
    // An item may have no API object left; it is destroyed in either case.
    if (vqMenuItem_o* object = FindMenuItem(item, false)) {
      m_MenuItemList.removeAll(object);
      delete object;
    }
    destroyMenu(ui, item);
  }
}

// Final clean-up in a fixed order: the add-ins' own items, then context menu entries, then the
// remaining API objects, and the command list last.
void vqApplication_o::DeleteUiObjects()
{
  // What the add-ins made and did not remove goes back to the UI model
  // first, as on a removal: the model leaves an add-in's items to it.
  QSet<QString> owners;
  // The owners are gathered into a set first. An add-in with toolbars, menus and commands is
  // handled once, and the loop that takes things back doesn't walk containers that may change
  // under it.
  for (auto it = m_AddinToolbarItems.cbegin(); it != m_AddinToolbarItems.cend(); ++it)
    owners.insert(it.key());
  for (auto it = m_AddinMenuItems.cbegin(); it != m_AddinMenuItems.cend(); ++it)
    owners.insert(it.key());
  for (vqUserCommand_o* command : m_UserCommandList)
    owners.insert(command->apiId().toQString());
  for (const QString& uuid : owners)
    if (!uuid.trimmed().isEmpty())
      TakeBackUserInterface(uuid);
  // Entries first: they take their contexts back from the UI manager.
  const QList<vqContextMenuItem_o*> entries = m_ContextMenuItemList;
  // Walks a copy, as removing an entry may change the registry. The contains test comes first, so
  // an entry already gone is not touched; entries with a parent are left to the removal of that
  // parent or to the deletion below.
  for (vqContextMenuItem_o* entry : entries)
    if (m_ContextMenuItemList.contains(entry) && !entry->parentUiItem())
      entry->Remove();
  // qDeleteAll deletes the objects but leaves their pointers in the list, so each call is followed
  // by a clear.
  qDeleteAll(m_ContextMenuItemList);
  m_ContextMenuItemList.clear();
  qDeleteAll(m_MenuItemList);
  m_MenuItemList.clear();
  qDeleteAll(m_UserCommandList);
  m_UserCommandList.clear();
  // The commands are children, deleted with the object tree; their kit
  // commands leave the stack now, while it is there.
  for (vqCommand_o* command : m_CommandList)
    command->unregisterKitCommand();
  m_CommandList.clear();
}
