// The add-ins' entries of the context menus.
#include "vqApplication_o.h"
#include "vqContextMenuItem_o.h"
#include <CJxUI.h>
#include <CJxUIUserContextMenus.h>

int vqApplication_o::addContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                                    QString const& userCommandId, int contextType, vqObjectType_e objectType,
                                    QString const& commandName, vqContextMenuItem** item)
{
  if (apiUuid.isEmpty() || name.isEmpty() || !item)
    return 0;
  if (contextType == vqContextMenuType_Command && commandName.isEmpty())
    return 0;
  const QString uuid = NoteAddinUuid(apiUuid);
  *item = nullptr;
  CJxUI* ui = GetJxUI();
  CJxUIUserContextMenus* menus = dynamic_cast<CJxUIUserContextMenus*>(ui);
  if (!ui || !menus)
    return 0;
  QStringList classNames;
  if (contextType == vqContextMenuType_Object) {
    classNames = vqContextMenuItem_o::getObjectTypeStrings(objectType);
    if (classNames.isEmpty())
      return 0;
  }
  auto* entry = new vqContextMenuItem_o(uuid, type, name, userCommandId, vqContextMenuType_e(contextType), objectType,
                                        commandName);
  if (!entry->uiItem()) {
    delete entry;
    return 0;
  }
  switch (contextType) {
  case vqContextMenuType_Default: menus->AddUserDefaultContextMenu(entry->helper()); break;
  case vqContextMenuType_Object:
    for (QString const& className : classNames)
      menus->AddUserObjectContextMenu(CJxString(className), entry->helper());
    break;
  default: menus->AddUserCommandContextMenu(CJxString(commandName), entry->helper()); break;
  }
  if (!m_ContextMenuItemList.contains(entry))
    m_ContextMenuItemList.append(entry);
  *item = entry;
  return 1;
}

int vqApplication_o::AddDefaultContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                                           QString const& userCommandId, vqContextMenuItem** item)
{
  return addContextMenu(apiUuid, type, name, userCommandId, vqContextMenuType_Default, vqObjectType_e(0), QString(),
                        item);
}

int vqApplication_o::AddObjectContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                                          QString const& userCommandId, vqObjectType_e objectType,
                                          vqContextMenuItem** item)
{
  return addContextMenu(apiUuid, type, name, userCommandId, vqContextMenuType_Object, objectType, QString(), item);
}

int vqApplication_o::AddCommandContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                                           QString const& userCommandId, QString const& commandName,
                                           vqContextMenuItem** item)
{
  return addContextMenu(apiUuid, type, name, userCommandId, vqContextMenuType_Command, vqObjectType_e(0),
                        commandName, item);
}

int vqApplication_o::GetContextMenuItems(QList<vqContextMenuItem*>* items)
{
  if (!items)
    return 0;
  for (vqContextMenuItem_o* entry : m_ContextMenuItemList)
    if (!entry->parentUiItem())
      items->append(entry);
  return 1;
}

void vqApplication_o::RemoveContextMenus(QString const& uuid)
{
  // Only the add-in's own top-level entries: another add-in's stay.
  QList<vqContextMenuItem_o*> entries;
  for (vqContextMenuItem_o* entry : m_ContextMenuItemList)
    if (!entry->parentUiItem() && entry->GetVqApiUuid() == uuid)
      entries.append(entry);
  for (vqContextMenuItem_o* entry : entries)
    if (m_ContextMenuItemList.contains(entry))
      entry->Remove();
}
