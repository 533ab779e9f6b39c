// The API's own entries in the host's menus and its macro toolbar.
#include "vqApplication_o.h"
#include "vqOdEditorReactor.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIIterator.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <QCoreApplication>
#include <memory>

namespace {

CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

QString said(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("vqUIReactor", text, comment);
}

CJxUIItemDefinition* definition(CJxUI* ui, QString const& command, QString const& label,
                                QString const& icon = QString(), QString const& iconId = QString())
{
  CJxUIItemDefinition* made = ui->CreateRuntimeItemDefinition(ui->CreateUniqueID(), nullptr);
  if (!made)
    return nullptr;
  made->SetCommand(CJxString(command));
  made->SetName(CJxString(label));
  if (!icon.isEmpty())
    made->SetSmallIconInfo(CJxString(iconId), CJxString(icon));
  return made;
}

CJxUIMenuItem* menuItem(CJxUI* ui, QString const& name, CJxUIItemDefinition* itemDefinition)
{
  CJxUIMenuItem* item = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
  if (!item)
    return nullptr;
  if (!name.isEmpty())
    item->SetName(CJxString(name));
  if (itemDefinition)
    item->SetDefinition(itemDefinition);
  return item;
}

CJxUIToolbarItem* button(CJxUI* ui, QString const& name, CJxUIItemDefinition* itemDefinition)
{
  CJxUIToolbarItem* item = ui->CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
  if (!item)
    return nullptr;
  item->SetName(CJxString(name));
  item->SetDefinition(itemDefinition);
  return item;
}

void removeFrom(CJxUIMenuItemCollection* collection, std::initializer_list<CJxUIMenuItem*> items)
{
  for (CJxUIMenuItem* item : items)
    if (item && collection->Has(item))
      collection->Remove(item);
}

} // namespace

vqUIReactor::vqUIReactor() { CreateVqUIElements(); }

vqUIReactor::~vqUIReactor() = default;

void vqUIReactor::CreateVqUIElements()
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  m_pToolsSeparator = menuItem(ui, QString(), nullptr);
  m_pAddInsItem = menuItem(ui, said("Add-Ins..."), definition(ui, QStringLiteral("_ADDINS"), said("Add-Ins...")));
  m_pLoadApplicationItem = menuItem(ui, said("Load application..."),
                                    definition(ui, QStringLiteral("_LOADAPPLICATION"), said("Load application...")));
  m_pMacroMenu = menuItem(ui, said("Macro"), nullptr);
  CJxUIItemDefinition* record =
    definition(ui, QStringLiteral("_RECORDMACRO"), said("Record"),
               QStringLiteral(":/images/icons/macro_recording/record_macro.png"), QStringLiteral("_ID_APIRECORDMACRO"));
  CJxUIItemDefinition* stop =
    definition(ui, QStringLiteral("_STOPMACRO"), said("Stop"),
               QStringLiteral(":/images/icons/macro_recording/stop_macro.png"), QStringLiteral("ID_APISTOPMACRO"));
  m_pRecordMenuItem = menuItem(ui, said("Record"), record);
  m_pStopMenuItem = menuItem(ui, said("Stop"), stop);
  m_pRecordButton = button(ui, said("Record"), record);
  m_pStopButton = button(ui, said("Stop"), stop);
  m_pMacroGroup = ui->CreateRuntimeGroup(CJxString(said("Macro")));
  if (m_pMacroGroup)
    ui->AddGroup(m_pMacroGroup);
  m_pMacroToolbar =
    m_pMacroGroup ? ui->CreateRuntimeToolbar(CJxString(said("Macro")), m_pMacroGroup->GetName()) : nullptr;
  if (m_pMacroToolbar && m_pMacroToolbar->GetChildren()) {
    for (CJxUIToolbarItem* item : {m_pRecordButton, m_pStopButton})
      if (item)
        m_pMacroToolbar->GetChildren()->Add(item);
  }
  const QString apiHelp =
    said("API && LISP Help...",
         "Note: This is a menu entry. We need two ampersands here to finally have one in application menu entry.");
  m_pApiHelpItem = menuItem(ui, apiHelp, definition(ui, QStringLiteral("'_APIHELP "), apiHelp));
  const QString premiumHelp = said("Vellmark Premium Help...");
  m_pPremiumHelpItem = menuItem(ui, premiumHelp, definition(ui, QStringLiteral("'_PREMIUMHELP "), premiumHelp));
}

void vqUIReactor::AddVQAPIMenus(CJxUIMenuItemCollection* collection, QList<CJxUIMenuItem*> const& items,
                                QString const& anchor, bool atBeginning)
{
  if (!collection || items.isEmpty())
    return;
  for (unsigned int index = 0; index < collection->GetCount(); ++index) {
    CJxUIMenuItem* item = collection->GetItem(index);
    CJxUIItemDefinition* itemDefinition = item ? item->GetDefinition() : nullptr;
    if (!itemDefinition || itemDefinition->GetId().toQString() != anchor)
      continue;
    const CJxUIMenuItem* after = item;
    for (CJxUIMenuItem* entry : items) {
      if (!entry)
        continue;
      collection->InsertAfter(after, entry);
      after = entry;
    }
    break;
  }
  if (collection->Has(items.first()))
    return;
  if (atBeginning) {
    const CJxUIMenuItem* after = nullptr;
    for (CJxUIMenuItem* entry : items) {
      if (!entry)
        continue;
      collection->InsertAfter(after, entry);
      after = entry;
    }
    return;
  }
  for (CJxUIMenuItem* entry : items)
    if (entry)
      collection->Add(entry);
}

void vqUIReactor::OnSubMenuAboutToShow(CJxUIMenuItem* menu)
{
  if (!vqApplication_o::GetVqApplication() || !menu || !menu->GetChildren())
    return;
  const QString uid = menu->GetUID().toQString();
  if (uid == QLatin1String("ID_MnTools")) {
    AddVQAPIMenus(menu->GetChildren(), {m_pToolsSeparator, m_pAddInsItem, m_pLoadApplicationItem, m_pMacroMenu},
                  QStringLiteral("ID_LOADSHAPESCRIPT"), false);
    if (m_pMacroMenu && m_pMacroMenu->GetChildren())
      for (CJxUIMenuItem* item : {m_pRecordMenuItem, m_pStopMenuItem})
        if (item)
          m_pMacroMenu->GetChildren()->Add(item);
  } else if (uid == QLatin1String("ID_MnHelp")) {
    AddVQAPIMenus(menu->GetChildren(), {m_pApiHelpItem, m_pPremiumHelpItem}, QStringLiteral("ID_HELP"), true);
  }
}

void vqUIReactor::DeleteVqUIElements()
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  auto takeOut = [this](CJxUIMenuItemCollection* menus, bool tools) {
    if (!menus)
      return;
    for (unsigned int index = 0; index < menus->GetCount(); ++index) {
      CJxUIMenuItem* menu = menus->GetItem(index);
      CJxUIMenuItemCollection* children = menu ? menu->GetChildren() : nullptr;
      if (!children)
        continue;
      if (tools && m_pAddInsItem && children->Has(m_pAddInsItem))
        removeFrom(children, {m_pAddInsItem, m_pLoadApplicationItem, m_pToolsSeparator});
      if (m_pMacroMenu && children->Has(m_pMacroMenu))
        removeFrom(children, {m_pStopMenuItem, m_pRecordMenuItem, m_pMacroMenu});
      removeFrom(children, {m_pApiHelpItem, m_pPremiumHelpItem});
    }
  };
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    if (group && group->IsBaseGroup())
      takeOut(group->GetMenus(), true);
  }
  if (CJxUIGroup* startUp = ui->GetStartUpGroup())
    takeOut(startUp->GetMenus(), false);

  if (m_pToolsSeparator)
    ui->DestroyRuntimeMenuItem(m_pToolsSeparator);
  m_pToolsSeparator = nullptr;
  // The record and stop definitions are shared by the menu entries and the
  // buttons: each definition is destroyed once.
  QList<CJxUIItemDefinition*> definitions;
  for (CJxUIMenuItem** item : {&m_pAddInsItem, &m_pLoadApplicationItem, &m_pRecordMenuItem, &m_pStopMenuItem,
                               &m_pApiHelpItem, &m_pPremiumHelpItem}) {
    if (!*item)
      continue;
    if (CJxUIItemDefinition* itemDefinition = (*item)->GetDefinition())
      if (!definitions.contains(itemDefinition))
        definitions.append(itemDefinition);
    (*item)->SetDefinition(nullptr);
    ui->DestroyRuntimeMenuItem(*item);
    *item = nullptr;
  }
  if (m_pMacroMenu)
    ui->DestroyRuntimeMenuItem(m_pMacroMenu);
  m_pMacroMenu = nullptr;
  if (m_pMacroToolbar) {
    if (m_pMacroToolbar->GetChildren())
      for (CJxUIToolbarItem* item : {m_pRecordButton, m_pStopButton})
        if (item && m_pMacroToolbar->GetChildren()->Has(item))
          m_pMacroToolbar->GetChildren()->Remove(item);
    ui->DestroyRuntimeToolbarItem(m_pMacroToolbar);
  }
  m_pMacroToolbar = nullptr;
  for (CJxUIToolbarItem** item : {&m_pRecordButton, &m_pStopButton}) {
    if (!*item)
      continue;
    if (CJxUIItemDefinition* itemDefinition = (*item)->GetDefinition())
      if (!definitions.contains(itemDefinition))
        definitions.append(itemDefinition);
    (*item)->SetDefinition(nullptr);
    ui->DestroyRuntimeToolbarItem(*item);
    *item = nullptr;
  }
  for (CJxUIItemDefinition* itemDefinition : definitions)
    ui->DestroyRuntimeItemDefinition(itemDefinition);
}
