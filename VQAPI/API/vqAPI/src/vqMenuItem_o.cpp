#include "vqMenuItem_o.h"
#include "vqApplication_o.h"
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>

bool vqUIUtility::InsertAtPosition(CJxUIMenuItemCollection* collection, long position, CJxUIMenuItem* item)
{
  // Entry number position follows entry number position - 1; past the end
  // there is no such entry and the item goes in front, as for position 1.
  const unsigned long index = static_cast<unsigned long>(position - 2);
  if (position <= 1 || index >= collection->GetCount())
    return collection->InsertAfter(nullptr, item);
  return collection->InsertAfter(collection->GetItem(static_cast<unsigned int>(index)), item);
}

vqMenuItemType_e vqUIUtility::MenuItemKind(CJxUIMenuItem* item, bool madeAsMenu)
{
  if (item->IsSeparator())
    return vqMenuItemType_Separator;
  CJxUIMenuItemCollection* children = item->GetChildren();
  if (madeAsMenu || item->GetType() == CJxUI::kMainMenu || (children && children->GetCount() > 0))
    return vqMenuItemType_Menu;
  return vqMenuItemType_UserCommand;
}

namespace {

// The collection that holds the item, searched from the last entry down
// through the items that have an API object.
CJxUIMenuItemCollection* findParent(CJxUIMenuItemCollection* collection, QString const& apiId,
                                    CJxUIMenuItem* item)
{
  if (!collection)
    return nullptr;
  for (int i = int(collection->GetCount()) - 1; i >= 0; --i) {
    CJxUIMenuItem* child = collection->GetItem(unsigned(i));
    vqMenuItem_o* object = child ? vqApplication_o::FindMenuItem(child, false) : nullptr;
    if (!object)
      continue;
    if (child == item && object->GetVqApiUuid() == apiId)
      return collection;
    if (CJxUIMenuItemCollection* found = findParent(child->GetChildren(), apiId, item))
      return found;
  }
  return nullptr;
}

void refreshMenus(CJxUI* ui)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (ui && !(app && app->GetIsUIBlocked()))
    ui->UpdateMenu();
}

} // namespace

vqMenuItem_o::vqMenuItem_o(CJxUIMenuItem* item)
  : m_pItem(item)
{
  setVqType(vqMenuItemType);
}

int vqMenuItem_o::IsSame(vqMenuItem* other)
{
  auto* theirs = dynamic_cast<vqMenuItem_o*>(other);
  if (!theirs || !m_pItem || !theirs->m_pItem)
    return 0;
  return m_pItem->GetUID() == theirs->m_pItem->GetUID();
}

int vqMenuItem_o::GetType(vqMenuItemType_e* type)
{
  if (!type || !m_pItem)
    return 0;
  *type = vqUIUtility::MenuItemKind(m_pItem, m_madeAsMenu);
  return 1;
}

int vqMenuItem_o::GetMenuItems(QList<vqMenuItem*>* items)
{
  if (!items || !m_pItem)
    return 0;
  items->clear();
  if (CJxUIMenuItemCollection* children = m_pItem->GetChildren())
    for (unsigned i = 0; i < children->GetCount(); ++i)
      if (vqMenuItem_o* child = vqApplication_o::FindMenuItem(children->GetItem(i), true)) {
        child->SetVqUIState(m_state);
        items->append(child);
      }
  return 1;
}

int vqMenuItem_o::InsertMenuItem(QString const& apiUuid, vqMenuItemType_e type, long position, QString const& name,
                                 QString const& userCommandId, vqMenuItem** item)
{
  if (!m_pItem || apiUuid.isEmpty() || type == 0 || position < 1 || !item)
    return 0;
  const QString uuid = vqApplication_o::FixUuid(apiUuid);
  *item = nullptr;
  CJxUI* ui = vqApplication_o::GetJxUI();
  if (!ui)
    return 0;
  CJxUIMenuItem* entry = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(L"ID_VQAPI_MENU"),
                                                   CJxString(userCommandId),
                                                   CJxString(QStringLiteral("ID_VQAPIMENUITEM_") + name));
  if (!entry)
    return 0;
  vqMenuItem_o* object = vqApplication_o::FindMenuItem(entry, true);
  // The object stays registered without its item when the entry goes.
  auto discard = [&]() {
    if (object)
      object->clearUiItem();
    ui->DestroyRuntimeMenuItem(entry);
    return 0;
  };
  if (!object)
    return discard();
  entry->SetName(CJxString(name));
  object->SetApiUuid(uuid);
  object->SetVqUIState(m_state);
  CJxUIMenuItemCollection* children = m_pItem->GetChildren();
  if (!children)
    return discard();
  if (type != vqMenuItemType_Separator)
    for (unsigned i = 0; i < children->GetCount(); ++i)
      if (CJxUIMenuItem* child = children->GetItem(i))
        if (child->GetName().toQString() == name)
          return discard();
  vqUIUtility::InsertAtPosition(children, position, entry);
  if (type == vqMenuItemType_Separator) {
    entry->SetToSeparator();
  } else {
    CJxUIItemDefinition* definition = vqApplication_o::GetItemDefinition(userCommandId);
    if (type == vqMenuItemType_UserCommand && !definition) {
      children->Remove(entry);
      return discard();
    }
    entry->SetDefinition(definition);
  }
  object->m_madeAsMenu = type == vqMenuItemType_Menu;
  refreshMenus(ui);
  *item = object;
  return 1;
}

int vqMenuItem_o::get_Name(QString* name)
{
  if (!name || !m_pItem)
    return 0;
  *name = m_pItem->GetName().toQString();
  return 1;
}

int vqMenuItem_o::put_Name(QString const& name)
{
  if (!m_pItem)
    return 0;
  m_pItem->SetName(CJxString(name));
  refreshMenus(vqApplication_o::GetJxUI());
  return 1;
}

int vqMenuItem_o::GetID(QString* id)
{
  if (!id || !m_pItem)
    return 0;
  CJxUIItemDefinition* definition = m_pItem->GetDefinition();
  *id = definition ? definition->GetId().toQString() : m_pItem->GetUID().toQString();
  return 1;
}

int vqMenuItem_o::get_Enabled(bool* enabled)
{
  if (!enabled || !m_pItem)
    return 0;
  *enabled = !m_pItem->GetName().toQString().startsWith(QLatin1Char('~'));
  return 1;
}

int vqMenuItem_o::put_Enabled(bool enabled)
{
  if (!m_pItem)
    return 0;
  // A separator has no enabled state: it is left alone and the answer is false.
  if (!vqUIUtility::EnableJxUIItem(m_pItem, enabled))
    return 0;
  refreshMenus(vqApplication_o::GetJxUI());
  return 1;
}

int vqMenuItem_o::Remove()
{
  CJxUI* ui = vqApplication_o::GetJxUI();
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!m_pItem || !ui || !app)
    return 0;
  CJxUIMenuItemCollection* collection = nullptr;
  if (m_state == vqUIState_Frame) {
    CJxUIGroup* startUp = ui->GetStartUpGroup();
    if (!startUp)
      return 0;
    collection = startUp->GetMenus();
  } else if (CJxUIGroup* group = app->GetRuntimeUiGroup(GetVqApiUuid())) {
    collection = group->GetMenus();
  }
  CJxUIMenuItemCollection* parent = findParent(collection, GetVqApiUuid(), m_pItem);
  if (!parent)
    return 0;
  parent->Remove(m_pItem);
  app->RemoveMenu(this); // deletes this object
  refreshMenus(ui);
  return 1;
}

int vqMenuItem_o::GetApiID(QString* id)
{
  if (!id)
    return 0;
  *id = m_apiId.toQString();
  return 1;
}
