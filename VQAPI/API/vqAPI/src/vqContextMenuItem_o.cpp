/*
 * Wraps run-time context menu items of the host's UI as API objects that add-ins can nest, query
 * and remove. A helper creates the UI item and later destroys it, while the wrapper keeps what the
 * item was registered under. Submenu entries are also held in a list shared through the
 * application, which is how GetMenuItems finds the wrapper of a UI child. An entry hangs either
 * below a parent item or directly in the user context menus, and Remove takes the matching way out
 * before the wrapper deletes itself.
 */
#include "vqContextMenuItem_o.h"
#include "vqApplication_o.h"
#include "vqMenuItem_o.h"
#include "vqUtility.h"
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIItemDefinitionCollection.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIUserContextMenus.h>
#include <OdRxClass.h>
#include <memory>

namespace {

// Null when the UI is null or does not offer user context menus, so the result is tested before
// each use.
CJxUIUserContextMenus* userContextMenus(CJxUI* ui) { return dynamic_cast<CJxUIUserContextMenus*>(ui); }

} // namespace

// The items are run-time ones: the context menus shown hold them for a
// while but never destroy them; only the helper does.
vqContextMenuItemHelper::vqContextMenuItemHelper(vqMenuItemType_e type, QString const& name,
                                                 QString const& userCommandId)
{
  CJxUI* ui = vqApplication_o::GetJxUI();
  if (!ui)
    return;
  // Submenus and separators run no command, so they are made without looking up a definition, and
  // userCommandId is ignored for them.
  if (type == vqMenuItemType_Menu || type == vqMenuItemType_Separator) {
    m_pItem = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
    if (!m_pItem)
      return;
    if (type == vqMenuItemType_Menu)
      m_pItem->SetName(CJxString(name));
    else
      m_pItem->SetToSeparator();
    return;
  }
  // A command entry needs the definition that carries its id. The groups are searched in turn and
  // the first hit ends the search; if no group knows the id, no item is made, which InsertMenuItem
  // sees as an entry without a UI item and refuses.
  const CJxString id(userCommandId);
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    CJxUIItemDefinitionCollection* definitions = group ? group->GetUIItemDefinitions() : nullptr;
    CJxUIItemDefinition* definition = definitions ? definitions->FindItem(id) : nullptr;
    if (!definition)
      continue;
    m_pItem = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
    if (m_pItem) {
      m_pItem->SetDefinition(definition);
      m_pItem->SetName(CJxString(name));
    }
    return;
  }
}

vqContextMenuItemHelper::~vqContextMenuItemHelper()
{
  // Destruction goes through the UI, so once the UI is gone the item is left alone.
  if (CJxUI* ui = vqApplication_o::GetJxUI())
    if (m_pItem)
      ui->DestroyRuntimeMenuItem(m_pItem);
}

vqContextMenuItem_o::vqContextMenuItem_o(QString const& apiId, vqMenuItemType_e type, QString const& name,
                                         QString const& userCommandId, vqContextMenuType_e contextType,
                                         vqObjectType_e objectType, QString const& commandName)
  : m_apiId(apiId)
  , m_commandName(commandName)
  , m_contextType(contextType)
  , m_objectType(objectType)
  , m_madeAsMenu(type == vqMenuItemType_Menu)
{
  m_pHelper = new vqContextMenuItemHelper(type, name, userCommandId);
  m_pItem = m_pHelper->menuItem();
  setVqType(vqContextMenuItemType);
}

vqContextMenuItem_o::~vqContextMenuItem_o()
{
  // The helper destroys the item: it must have left its parent first.
  if (m_pParentItem && m_pItem)
    if (CJxUIMenuItemCollection* siblings = m_pParentItem->GetChildren())
      siblings->Remove(m_pItem);
  delete m_pHelper;
}

QStringList vqContextMenuItem_o::getObjectTypeStrings(vqObjectType_e type)
{
  // The UI manager finds an object's entries by the DXF name of the
  // selection's class (LWPOLYLINE, not the class's own name), so that is
  // the name an entry is kept under; a class without one keeps its own.
  QStringList names;
  for (OdRxClass* cls : vqUtility::vqObjectTypeToOdRxClass(type))
    if (cls) {
      const QString name = CJxString(cls->dxfName().isEmpty() ? cls->name() : cls->dxfName()).toQString();
      // Several classes can share one DXF name. Keeping it once makes Remove unregister the entry
      // once for each name.
      if (!names.contains(name))
        names << name;
    }
  return names;
}

// Two wrappers are the same when they stand for the same UI item; one without an item equals
// nothing, not even itself.
int vqContextMenuItem_o::IsSame(vqContextMenuItem* other)
{
  auto* theirs = dynamic_cast<vqContextMenuItem_o*>(other);
  return theirs && m_pItem && theirs->m_pItem == m_pItem;
}

int vqContextMenuItem_o::GetID(QString* id)
{
  if (!id || !m_pItem)
    return 0;
  // An item tied to a definition answers with the definition's id; one without, such as a submenu,
  // falls back on its own UID.
  CJxUIItemDefinition* definition = m_pItem->GetDefinition();
  *id = definition ? definition->GetId().toQString() : m_pItem->GetUID().toQString();
  return 1;
}

int vqContextMenuItem_o::GetType(vqMenuItemType_e* type)
{
  if (!type || !m_pItem)
    return 0;
  *type = vqUIUtility::MenuItemKind(m_pItem, m_madeAsMenu);
  return 1;
}

int vqContextMenuItem_o::GetContextType(vqContextMenuType_e* type)
{
  if (!type || !m_pItem)
    return 0;
  *type = m_contextType;
  return 1;
}

int vqContextMenuItem_o::GetObjectType(vqObjectType_e* type)
{
  if (!type || !m_pItem)
    return 0;
  *type = m_objectType;
  return 1;
}

int vqContextMenuItem_o::GetCommand(QString* name)
{
  if (!name || !m_pItem)
    return 0;
  *name = m_commandName.toQString();
  return 1;
}

// Unlike the other getters this one also answers when there is no UI item, since the id lives in
// the wrapper.
int vqContextMenuItem_o::GetApiID(QString* id)
{
  if (!id)
    return 0;
  *id = m_apiId.toQString();
  return 1;
}

// Works from the leaves up: children first, then this entry's place in its parent or in the
// context menus, then the shared list, and the object itself last. After a return of 1 the pointer
// is dead and must not be used; after a return of 0 the object still exists.
int vqContextMenuItem_o::Remove()
{
  CJxUI* ui = vqApplication_o::GetJxUI();
  if (!ui || !m_pItem)
    return 0;
  // The children are gathered into a separate list because each child's Remove changes both the UI
  // collection and the shared list, and walking either of those live would skip entries.
  QList<vqContextMenuItem*> children;
  GetMenuItems(&children);
  for (vqContextMenuItem* child : children)
    child->Remove();
  if (m_pParentItem) {
    CJxUIMenuItemCollection* siblings = m_pParentItem->GetChildren();
    if (!siblings)
      return 0;
    if (siblings->Has(m_pItem))
      siblings->Remove(m_pItem);
    // With the parent cleared, the destructor does not try to take the item out of the same
    // collection again.
    m_pParentItem = nullptr;
  } else {
    // Without a parent the entry sits directly in the user context menus, which must be asked with
    // the same context type and key it was registered under.
    CJxUIUserContextMenus* menus = userContextMenus(ui);
    if (m_contextType == vqContextMenuType_Object) {
      // An object entry is kept under one name per DXF class, so it has to be withdrawn under each
      // of them.
      const QStringList names = getObjectTypeStrings(m_objectType);
      if (names.isEmpty())
        return 0;
      for (QString const& name : names)
        if (menus)
          menus->RemoveUserObjectContextMenu(CJxString(name), m_pHelper);
    } else if (m_contextType == vqContextMenuType_Default) {
      if (menus)
        menus->RemoveUserDefaultContextMenu(m_pHelper);
    } else {
      if (menus)
        menus->RemoveUserCommandContextMenu(m_commandName, m_pHelper);
      m_commandName = CJxString();
    }
  }
  // Each entry has an item of its own, which its helper destroys.
  vqApplication_o::contextMenuItems().removeAll(this);
  delete this;
  return 1;
}

// Adds a child entry below this one. Positions count from 1, and a name is required for every
// type, separators included. The new wrapper is handed out and listed only once its item is in
// place; each failure after it is built deletes it again.
int vqContextMenuItem_o::InsertMenuItem(QString const& apiUuid, vqMenuItemType_e type, long position,
                                        QString const& name, QString const& userCommandId,
                                        vqContextMenuItem** item)
{
  if (apiUuid.isEmpty() || name.isEmpty() || !item || position < 1)
    return 0;
  const QString uuid = vqApplication_o::FixUuid(apiUuid);
  *item = nullptr;
  if (!vqApplication_o::GetJxUI() || !m_pItem)
    return 0;
  // The child takes over the context type but gets object type 0 and no command name: having a
  // parent, it is removed through that parent's children, and those two keys are not consulted.
  auto* entry = new vqContextMenuItem_o(uuid, type, name, userCommandId, m_contextType, vqObjectType_e(0), QString());
  if (!entry->uiItem()) {
    delete entry;
    return 0;
  }
  CJxUIMenuItemCollection* children = m_pItem->GetChildren();
  // Sibling names must differ, compared exactly: "Zoom" and "zoom" can stand side by side, a
  // second "Zoom" cannot. Separators are exempt.
  bool clash = false;
  if (children && type != vqMenuItemType_Separator)
    for (unsigned i = 0; i < children->GetCount(); ++i)
      if (CJxUIMenuItem* child = children->GetItem(i))
        if (child->GetName().toQString() == name)
          clash = true;
  if (!children || clash) {
    // Never registered anywhere: it goes with its item.
    delete entry;
    return 0;
  }
  vqUIUtility::InsertAtPosition(children, position, entry->uiItem());
  QList<vqContextMenuItem_o*>& list = vqApplication_o::contextMenuItems();
  if (!list.contains(entry))
    list.append(entry);
  // The parent is set only after the insertion, so an entry deleted on a failure above does not
  // touch the children in its destructor.
  entry->setParentUiItem(m_pItem);
  *item = entry;
  return 1;
}

// The result follows the order of the UI children, not that of the shared list. A child that has
// no wrapper in the list is left out, and only the direct children are returned.
int vqContextMenuItem_o::GetMenuItems(QList<vqContextMenuItem*>* items)
{
  if (!items || !m_pItem)
    return 0;
  items->clear();
  QList<vqContextMenuItem_o*> const& list = vqApplication_o::contextMenuItems();
  if (CJxUIMenuItemCollection* children = m_pItem->GetChildren())
    for (unsigned i = 0; i < children->GetCount(); ++i) {
      CJxUIMenuItem* child = children->GetItem(i);
      for (int j = list.size() - 1; j >= 0; --j)
        if (list[j]->is_same(child))
          items->append(list[j]);
    }
  return 1;
}

int vqContextMenuItem_o::get_Name(QString* name)
{
  if (!name || !m_pItem)
    return 0;
  *name = m_pItem->GetName().toQString();
  return 1;
}

int vqContextMenuItem_o::put_Name(QString const& name)
{
  if (!m_pItem)
    return 0;
  m_pItem->SetName(CJxString(name));
  return 1;
}

// The state is read from the name: a leading '~' marks a disabled item, so "~Purge" gives false
// and "Purge" gives true.
int vqContextMenuItem_o::get_Enabled(bool* enabled)
{
  if (!enabled || !m_pItem)
    return 0;
  *enabled = !m_pItem->GetName().toQString().startsWith(QLatin1Char('~'));
  return 1;
}

int vqContextMenuItem_o::put_Enabled(bool enabled)
{
  if (!m_pItem)
    return 0;
  return vqUIUtility::EnableJxUIItem(m_pItem, enabled) ? 1 : 0;
}
