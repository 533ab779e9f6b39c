// The UI reactor: the API's own menu entries and Macro toolbar, merged into
// the Tools and Help menus as they show, and the toolbar objects kept in
// step with the UI model. (The macro toolbar's place in the position file
// is read and written beside the add-ins' toolbars.)
#include "vqUIReactor.h"
#include "vqApplication_o.h"
#include "vqMenuItem_o.h"
#include "vqToolbarItem_o.h"
#include "vqUserCommand_o.h"
#include "vqUiText.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <QCoreApplication>
#include <memory>

char const* const vqUIReactor::MacroUuid = "94529619-A2B0-463E-96FE-B828E05A5156";

namespace {

// Null when the services or the UI manager cannot be had; creating and deleting the elements then
// does nothing.
CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

// The first argument is the translation context. It has to match the one in the translation files,
// or translate() hands back the source text.
QString tr(char const* text, char const* comment = nullptr)
{
  return QCoreApplication::translate("CJxMainWindowImplVq", text, comment);
}

// Makes a runtime definition under a fresh unique id. A null result is passed on to entry(), which
// then leaves the item without a definition.
CJxUIItemDefinition* definition(CJxUI* ui, QString const& command, QString const& icon = QString(),
                                QString const& iconId = QString())
{
  CJxUIItemDefinition* made = ui->CreateRuntimeItemDefinition(ui->CreateUniqueID(), nullptr);
  if (!made)
    return nullptr;
  made->SetCommand(command);
  if (!icon.isEmpty())
    made->SetSmallIconInfo(icon, iconId);
  return made;
}

// An empty name or a null definition is simply not set; the separator of the Tools menu is made
// with neither.
CJxUIMenuItem* entry(CJxUI* ui, QString const& name, CJxUIItemDefinition* definition)
{
  CJxUIMenuItem* item = ui->CreateRuntimeMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString());
  if (!item)
    return nullptr;
  if (!name.isEmpty())
    item->SetName(name);
  if (definition)
    item->SetDefinition(definition);
  return item;
}

CJxUIToolbarItem* button(CJxUI* ui, QString const& name, CJxUIItemDefinition* definition)
{
  CJxUIToolbarItem* item = ui->CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
  if (item) {
    item->SetName(name);
    item->SetDefinition(definition);
  }
  return item;
}

// Detaches the definition first, as definitions are destroyed separately at the end of
// DeleteVqUIElements(). The caller's pointer is cleared through the reference, so a second call
// does nothing.
void destroyEntry(CJxUI* ui, CJxUIMenuItem*& item)
{
  if (!item)
    return;
  item->SetDefinition(nullptr);
  ui->DestroyRuntimeMenuItem(item);
  item = nullptr;
}

// Accepts null entries and entries that are not in this collection, so callers can pass a whole
// set without testing each one.
void removeFrom(CJxUIMenuItemCollection* children, std::initializer_list<CJxUIMenuItem*> items)
{
  for (CJxUIMenuItem* item : items)
    if (item && children->Has(item))
      children->Remove(item);
}

} // namespace

vqUIReactor::vqUIReactor() { CreateVqUIElements(); }

// Makes the entries, the macro group and its toolbar once. The menu entries are not placed here:
// they join their menus when OnSubMenuAboutToShow() runs.
void vqUIReactor::CreateVqUIElements()
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  m_pToolsSeparator = entry(ui, QString(), nullptr);
  m_pAddInsItem = entry(ui, tr("Add-Ins..."), definition(ui, QStringLiteral("_ADDINS")));
  m_pLoadApplicationItem = entry(ui, tr("Load application..."), definition(ui, QStringLiteral("_LOADAPPLICATION")));
  m_pMacroMenu = entry(ui, tr("Macro"), nullptr);
  // The menu entry and the toolbar button share this definition, as they do the one for stopping.
  // It must therefore outlive both of them.
  CJxUIItemDefinition* record = definition(ui, QStringLiteral("_RECORDMACRO"),
                                           QStringLiteral(":/images/icons/macro_recording/record_macro.png"),
                                           QStringLiteral("_ID_APIRECORDMACRO"));
  m_pRecordMenuItem = entry(ui, tr("Record"), record);
  CJxUIItemDefinition* stop = definition(ui, QStringLiteral("_STOPMACRO"),
                                         QStringLiteral(":/images/icons/macro_recording/stop_macro.png"),
                                         QStringLiteral("ID_APISTOPMACRO"));
  m_pStopMenuItem = entry(ui, tr("Stop"), stop);
  m_pRecordButton = button(ui, tr("Record"), record);
  m_pStopButton = button(ui, tr("Stop"), stop);
  m_pMacroGroup = ui->CreateRuntimeGroup(tr("Macro"));
  if (m_pMacroGroup)
    ui->AddGroup(m_pMacroGroup);
  // The toolbar is created by the name of its group, so the group has to exist and be added first.
  m_pMacroToolbar = m_pMacroGroup ? ui->CreateRuntimeToolbar(tr("Macro"), m_pMacroGroup->GetName()) : nullptr;
  if (m_pMacroToolbar) {
    if (m_pMacroToolbar->GetUID().empty())
      m_pMacroToolbar->SetUID(tr("Macro"));
    if (m_pRecordButton)
      m_pMacroToolbar->GetChildren()->Add(m_pRecordButton);
    if (m_pStopButton)
      m_pMacroToolbar->GetChildren()->Add(m_pStopButton);
    // A state that is already recorded is kept. The entry is needed because
    // OnToolbarVisibilityChanged() updates known names only and adds none.
    if (!vqApplication_o::m_ToolbarStates.contains(tr("Macro")))
      vqApplication_o::m_ToolbarStates.insert(tr("Macro"), true);
    // Runs once the toolbar has its UID, its buttons and a recorded state.
    LoadMacroRecordingToolbar(m_pMacroToolbar);
  }
  m_pApiHelpItem = entry(ui,
                         tr("API && LISP Help...", "Note: This is a menu entry. We need two ampersands here to "
                                                   "finally have one in application menu entry."),
                         definition(ui, QStringLiteral("'_APIHELP ")));
  m_pPremiumHelpItem = entry(ui, tr("Vellmark Premium Help..."), definition(ui, QStringLiteral("'_PREMIUMHELP ")));
  // Taken before any entry joins a menu: what they hold now is what was made.
  for (CJxUIMenuItem* item : {m_pAddInsItem, m_pLoadApplicationItem, m_pRecordMenuItem, m_pStopMenuItem,
                              m_pApiHelpItem, m_pPremiumHelpItem})
    if (CJxUIItemDefinition* made = item ? item->GetDefinition() : nullptr)
      if (!m_madeDefinitions.contains(made))
        m_madeDefinitions.append(made);
}

// Undoes CreateVqUIElements() in a fixed order: entries leave the menus, the macro toolbar's place
// is saved, items are destroyed, and the definitions go last because items refer to them.
void vqUIReactor::DeleteVqUIElements()
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    if (group->IsBaseGroup()) {
      CJxUIMenuItemCollection* menus = group->GetMenus();
      for (unsigned i = 0; menus && i < menus->GetCount(); ++i) {
        CJxUIMenuItemCollection* children = menus->GetItem(i) ? menus->GetItem(i)->GetChildren() : nullptr;
        if (!children)
          continue;
        // The Add-Ins entry stands for the whole set, since OnSubMenuAboutToShow() puts these
        // entries into the Tools menu together.
        if (children->Has(m_pAddInsItem))
          removeFrom(children, {m_pAddInsItem, m_pLoadApplicationItem, m_pToolsSeparator});
        if (children->Has(m_pMacroMenu))
          removeFrom(children, {m_pStopMenuItem, m_pRecordMenuItem, m_pMacroMenu});
        removeFrom(children, {m_pApiHelpItem, m_pPremiumHelpItem});
      }
    } else if (group == m_pMacroGroup && group->GetName() == CJxString(tr("Macro"))) {
      // Has to happen here, while the macro toolbar still exists; it is destroyed further down.
      SaveMacroRecordingToolbar();
    }
  }
  // The start-up group is searched in its own right, as the loop above looks only into the menus
  // of base groups.
  if (CJxUIGroup* startUp = ui->GetStartUpGroup()) {
    CJxUIMenuItemCollection* menus = startUp->GetMenus();
    for (unsigned i = 0; menus && i < menus->GetCount(); ++i) {
      CJxUIMenuItemCollection* children = menus->GetItem(i) ? menus->GetItem(i)->GetChildren() : nullptr;
      if (!children)
        continue;
      if (children->Has(m_pMacroMenu))
        removeFrom(children, {m_pStopMenuItem, m_pRecordMenuItem, m_pMacroMenu});
      removeFrom(children, {m_pApiHelpItem, m_pPremiumHelpItem});
    }
  }
  // Record and Stop are taken out of the Macro menu before it is destroyed, because they are
  // destroyed one by one through their own pointers.
  if (m_pMacroMenu && m_pMacroMenu->GetChildren())
    removeFrom(m_pMacroMenu->GetChildren(), {m_pRecordMenuItem, m_pStopMenuItem});
  if (m_pToolsSeparator)
    ui->DestroyRuntimeMenuItem(m_pToolsSeparator);
  m_pToolsSeparator = nullptr;
  destroyEntry(ui, m_pAddInsItem);
  destroyEntry(ui, m_pLoadApplicationItem);
  // The record and stop definitions are shared with the buttons, which let
  // go of them here too.
  if (m_pRecordButton)
    m_pRecordButton->SetDefinition(nullptr);
  if (m_pStopButton)
    m_pStopButton->SetDefinition(nullptr);
  destroyEntry(ui, m_pRecordMenuItem);
  destroyEntry(ui, m_pStopMenuItem);
  destroyEntry(ui, m_pApiHelpItem);
  destroyEntry(ui, m_pPremiumHelpItem);
  if (m_pMacroMenu)
    ui->DestroyRuntimeMenuItem(m_pMacroMenu);
  m_pMacroMenu = nullptr;
  if (m_pMacroToolbar) {
    // The buttons leave the toolbar before it goes, since they are destroyed separately
    // afterwards.
    if (m_pRecordButton)
      m_pMacroToolbar->GetChildren()->Remove(m_pRecordButton);
    if (m_pStopButton)
      m_pMacroToolbar->GetChildren()->Remove(m_pStopButton);
    ui->DestroyRuntimeToolbarItem(m_pMacroToolbar);
  }
  m_pMacroToolbar = nullptr;
  if (m_pRecordButton)
    ui->DestroyRuntimeToolbarItem(m_pRecordButton);
  if (m_pStopButton)
    ui->DestroyRuntimeToolbarItem(m_pStopButton);
  m_pRecordButton = m_pStopButton = nullptr;
  // Nothing of the module runs them now.
  const QList<CJxUIItemDefinition*> made = m_madeDefinitions;
  // The loop below runs over a copy. Destroying a definition can call
  // OnItemDefinitionAboutToDestroy(), which removes it from m_madeDefinitions and would disturb a
  // loop over the member itself.
  m_madeDefinitions.clear();
  for (CJxUIItemDefinition* definition : made)
    ui->DestroyRuntimeItemDefinition(definition);
}

// Places the items behind the entry whose definition has the id anchor. If there is no such entry
// they go to the beginning or the end of the menu, and only when the first of them is not there
// yet. Null items are left out.
void vqUIReactor::AddVQAPIMenus(CJxUIMenuItemCollection* collection, QList<CJxUIMenuItem*> const& items,
                                QString const& anchor, bool atBeginning)
{
  if (!collection || items.isEmpty())
    return;
  CJxUIMenuItem* found = nullptr;
  for (unsigned i = 0; i < collection->GetCount() && !found; ++i) {
    CJxUIMenuItem* item = collection->GetItem(i);
    CJxUIItemDefinition* def = item ? item->GetDefinition() : nullptr;
    if (def && def->GetId() == CJxString(anchor))
      found = item;
  }
  if (found) {
    // Moving the insertion point along keeps the order of the list: anchor, first, second and so
    // on. Inserting each item behind the anchor itself would reverse it.
    CJxUIMenuItem* after = found;
    for (CJxUIMenuItem* item : items)
      if (item) {
        collection->InsertAfter(after, item);
        after = item;
      }
    return;
  }
  if (collection->Has(items.first()))
    return;
  if (atBeginning) {
    // The first entry goes in with a null predecessor and the following ones behind the entry
    // before them, which keeps the list's order at the top of the menu.
    CJxUIMenuItem* after = nullptr;
    for (CJxUIMenuItem* item : items)
      if (item) {
        collection->InsertAfter(after, item);
        after = item;
      }
  } else {
    for (CJxUIMenuItem* item : items)
      if (item)
        collection->Add(item);
  }
}

// Puts the API's entries into a menu at the moment it is to be shown. The menu is recognised by
// its UID, so a translated or changed title makes no difference; other menus are left alone.
void vqUIReactor::OnSubMenuAboutToShow(CJxUIMenuItem* menu)
{
  if (!vqApplication_o::GetVqApplication() || !menu || !menu->GetChildren())
    return;
  const QString uid = menu->GetUID().toQString();
  if (uid == QLatin1String("ID_MnTools")) {
    AddVQAPIMenus(menu->GetChildren(), {m_pToolsSeparator, m_pAddInsItem, m_pLoadApplicationItem, m_pMacroMenu},
                  QStringLiteral("ID_LOADSHAPESCRIPT"), false);
    // The Macro submenu is filled here as well, after it has been offered to the Tools menu.
    if (m_pMacroMenu && m_pMacroMenu->GetChildren()) {
      if (m_pRecordMenuItem)
        m_pMacroMenu->GetChildren()->Add(m_pRecordMenuItem);
      if (m_pStopMenuItem)
        m_pMacroMenu->GetChildren()->Add(m_pStopMenuItem);
    }
  } else if (uid == QLatin1String("ID_MnHelp")) {
    AddVQAPIMenus(menu->GetChildren(), {m_pApiHelpItem, m_pPremiumHelpItem}, QStringLiteral("ID_HELP"), true);
  }
}

void vqUIReactor::OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item)
{
  if (!item)
    return;
  // Cuts the link between the API object and the UI item while the pointer is still known, so the
  // object does not go on using a destroyed item.
  vqApplication_o::m_ToolbarItems.detach(item);
  // The macro toolbar or one of its buttons unloaded by an add-in is
  // nothing this listener may touch any more.
  if (item == m_pMacroToolbar)
    m_pMacroToolbar = nullptr;
  if (item == m_pRecordButton)
    m_pRecordButton = nullptr;
  if (item == m_pStopButton)
    m_pStopButton = nullptr;
}

// Clears the item from every menu object that refers to it, not just the first one found.
void vqUIReactor::OnMenuItemAboutToDestroy(CJxUIMenuItem* item)
{
  if (!item)
    return;
  QList<vqMenuItem_o*> const& objects = vqApplication_o::menuItems();
  // Going from the end, an object that leaves the list while being cleared would not shift the
  // ones still to be visited.
  for (int i = objects.size() - 1; i >= 0; --i)
    if (objects.at(i)->uiItem() == item)
      objects.at(i)->clearUiItem();
}

void vqUIReactor::OnItemDefinitionAboutToDestroy(CJxUIItemDefinition* definition)
{
  if (!definition)
    return;
  // A definition destroyed by somebody else must leave this list, or DeleteVqUIElements() would
  // destroy it a second time.
  m_madeDefinitions.removeAll(definition);
  QList<vqUserCommand_o*> const& objects = vqApplication_o::userCommands();
  for (int i = objects.size() - 1; i >= 0; --i)
    if (objects.at(i)->definition() == definition)
      objects.at(i)->clearDefinition();
}

// Hands the new widget to the toolbar's API object, but only for toolbars that carry an add-in's
// id. From then on calls such as get_Visible() and put_Visible() work for that toolbar and its
// buttons.
void vqUIReactor::OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar)
{
  if (vqToolbarItem_o* object = vqApplication_o::m_ToolbarItems.find(item))
    if (!object->GetVqApiUuid().isEmpty())
      object->SetQToolBar(toolbar);
}

// Keeps the recorded state in step with what is shown; SaveVqToolbarPosition() writes it as
// on_by_default. Changes made while m_bBlockToolbarStateUpdate is set are not recorded.
void vqUIReactor::OnToolbarVisibilityChanged(CJxUIToolbarItem* item, bool visible)
{
  if (!item || vqApplication_o::m_bBlockToolbarStateUpdate)
    return;
  auto state = vqApplication_o::m_ToolbarStates.find(vqUiText(item->GetName()));
  if (state != vqApplication_o::m_ToolbarStates.end())
    *state = visible;
}
