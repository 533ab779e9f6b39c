// What an add-in's removal takes besides its toolbars and LISP functions:
// its context-menu entries and its menus with their entries; then, once no
// entry or button refers to them, its user commands and its commands.
#include "vqApplication_o.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinitionCollection.h>
#include <CJxUIMenuItemCollection.h>
#include <memory>

void vqApplication_o::RemoveAddinMenus(QString const& uuid)
{
  CJxUI* ui = GetJxUI();
  if (!ui)
    return;
  RemoveContextMenus(uuid);
  {
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      RemoveAddInItemsFromMenuCollection(uuid, groups->GetItem()->GetMenus());
  }
  if (CJxUIGroup* startUp = ui->GetStartUpGroup())
    RemoveAddInItemsFromMenuCollection(uuid, startUp->GetMenus());
  DestroyAddinMenus(uuid);
}

void vqApplication_o::RemoveAddinUserCommands(QString const& uuid)
{
  CJxUI* ui = GetJxUI();
  if (!ui)
    return;
  {
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      RemoveUserCommands(uuid, groups->GetItem()->GetUIItemDefinitions());
  }
  if (CJxUIGroup* startUp = ui->GetStartUpGroup())
    RemoveUserCommands(uuid, startUp->GetUIItemDefinitions());
  RemoveCommands(uuid);
}
