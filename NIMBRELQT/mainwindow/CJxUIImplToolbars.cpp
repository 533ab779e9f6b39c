// The toolbars of the main window, built from the groups' toolbars, the
// workspaces they show, runtime toolbars, the deferred update and the
// document events that switch between the two layouts.
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxFlyoutToolButton.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIDockableWindowImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxMenuLabel.h"
#include <CJxDocument.h>
#include <CJxDockWidget.h>
#include <CJxDocumentManager.h>
#include <CJxIncrementalTimer.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QToolBar>
#include <map>

namespace {

// The event that makes the main window carry out a deferred update.
const QEvent::Type kUpdateEvent = QEvent::Type(1285);

bool largeButtons()
{
  // Without a profile the small buttons are used.
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile && profile->GetPreferences()->Display()->GetUseLargeToolbarsButtons();
}

CJxString groupId(CJxUIGroup* group)
{
  // A null group gives an empty id, so a toolbar made without a group is named with a leading
  // underscore, such as "_U" for the UID U.
  auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
  return impl ? impl->GetId() : CJxString();
}

CJxToolBarImpl* findToolbar(QWidget* window, const CJxString& objectName)
{
  // Qt's findChild takes a null name as a match for any child of the type, so an empty name must
  // be turned away here or an unrelated toolbar could be returned.
  return window && !objectName.empty() ? window->findChild<CJxToolBarImpl*>(objectName.toQString()) : nullptr;
}

bool isDockArea(int orientation)
{
  // The item's orientation is compared with Qt's own area values; a floating or unknown one fails
  // all four tests.
  return orientation == Qt::LeftToolBarArea || orientation == Qt::RightToolBarArea ||
         orientation == Qt::TopToolBarArea || orientation == Qt::BottomToolBarArea;
}

CJxDocumentManager* documents()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

} // namespace

QSize CJxUIImpl::GetToolbarIconSize()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  // This invalid size stands for "no profile"; UpdateToolbarsInternals tests for a positive width
  // before it gives the size to the whole window.
  if (!profile)
    return QSize(-1, -1);
  CJxPreferencesDisplayImpl* display = profile->GetPreferences()->Display();
  const int side = display->GetUseLargeToolbarsButtons() ? display->GetLargeToolbarsIconSize()
                                                         : display->GetSmallToolbarsIconSize();
  return QSize(side, side);
}

bool CJxUIImpl::CreateToolBars(QMainWindow*)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::CreateToolBars"), true, true, false);
  for (auto& entry : m_groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
      CreateToolbar(entry.second, toolbars->GetItem(i));
  }
  // The indices are renewed once, after the loop has put the groups' toolbars into the Tool
  // Matrix, not at each insertion.
  if (CJxMatrixToolbar* matrix = GetMatrixToolbar())
    matrix->UpdateToolbarsIndices();
  if (m_noDocumentGroup) {
    CJxUIToolbarItemCollection* toolbars = m_noDocumentGroup->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
      CreateToolbar(m_noDocumentGroup, toolbars->GetItem(i));
  }
  return true;
}

CJxToolBarImpl* CJxUIImpl::CreateToolbar(CJxUIGroup* group, CJxUIToolbarItem* item)
{
  auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!impl || !window)
    return nullptr;
  // The object name ties item and widget together: both receive it, and later refreshes and
  // DestroyRuntimeToolbar find the widget by it. Group id G and UID U give "G_U". Changing the
  // format here means changing it in UpdateToolbarsInternals too.
  const CJxString objectName = groupId(group) + CJxString(L"_") + impl->GetUID();
  impl->SetObjectName(objectName);
  auto* toolbar = new CJxToolBarImpl(window, impl);
  toolbar->setIconSize(GetToolbarIconSize());
  toolbar->setFloatable(true);
  toolbar->setObjectName(objectName.toQString());
  toolbar->setWindowTitle(impl->GetName().toQString());
  // The toolbar is placed before it is filled, because CreateSubToolbar reads its orientation to
  // decide whether controls are added.
  PlaceToolbar(impl, toolbar);
  if (impl->IsInMatrixToolbar())
    if (CJxMatrixToolbar* matrix = GetMatrixToolbar())
      matrix->InsertToolbar(impl, impl->GetMatrixToolbarIndex());
  CreateSubToolbar(toolbar, impl->GetChildren());
  // Visibility follows the item once the contents are complete, and listeners are told last, so
  // they receive a placed and filled toolbar.
  toolbar->setVisible(impl->IsVisible());
  Fire_OnToolbarWidgetCreated(impl, toolbar);
  return toolbar;
}

void CJxUIImpl::PlaceToolbar(CJxUIToolbarItem* item, CJxToolBarImpl* toolbar)
{
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
    window->LayoutToolBar(item, toolbar);
}

// Appends the entries to whatever the toolbar already holds, so a refill must clear it first. A
// null toolbar or collection counts as nothing to do and still returns true.
bool CJxUIImpl::CreateSubToolbar(QToolBar* toolbar, CJxUIToolbarItemCollection* entries)
{
  if (!toolbar || !entries)
    return true;
  const bool large = largeButtons();
  const unsigned int count = entries->GetCount();
  for (unsigned int i = 0; i < count; ++i) {
    auto* child = dynamic_cast<CJxUIToolbarItemImpl*>(entries->GetItem(i));
    if (!child)
      continue;
    auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(child->GetDefinition());
    switch (child->GetType()) {
    case CJxUI::kToolbarButton: {
      if (child->IsSeparator()) {
        toolbar->addSeparator();
        break;
      }
      // An action the item already has for this button size is used again; a new one is made from
      // the definition only when there is none. An entry with neither action nor definition is
      // skipped.
      QAction* action = child->GetAction(large);
      if (!action) {
        if (!definition)
          break;
        action = qobject_cast<QAction*>(definition->CreateToolbarAction());
        if (!action)
          break;
      }
      // The item owns it: fly-outs and Tool Matrix entries of the button
      // share it.
      child->SetAction(action);
      // A runtime button's name may carry menu modifiers. The name is evaluated and split, so the
      // button shows the bare label and is greyed when the modifiers say so.
      if (child->IsRuntime()) {
        CJxString label;
        bool disabled = false, checked = false;
        CJxUIMenuItemImpl::SplitMenuModifiers(JxEvaluateMenuLabel(child->GetName()), label, disabled, checked);
        action->setIconText(label.toQString());
        action->setEnabled(!disabled);
      }
      toolbar->addAction(action);
      // The text is the unsplit name. For a runtime button the icon text set above stays in force,
      // since Qt derives it from the text only when none was set.
      action->setText(child->GetName().toQString());
      break;
    }
    case CJxUI::kToolbarControl:
      // Control entries are left out of a vertical toolbar, and also where the definition returns
      // no widget.
      if (toolbar->orientation() == Qt::Horizontal && definition)
        if (QWidget* control = definition->CreateControl(toolbar, false)) {
          child->SetAction(control);
          toolbar->addWidget(control);
        }
      break;
    case CJxUI::kToolbarFlyout:
      toolbar->addWidget(new CJxFlyoutToolButton(child, large, toolbar));
      break;
    default:
      break;
    }
  }
  // The size is taken from the hint after the last entry is in, since nothing earlier knows the
  // final extent.
  toolbar->resize(toolbar->sizeHint());
  return true;
}

// Brings the existing toolbar widgets in line with their items and creates the ones not yet there.
// Widgets are kept and refilled rather than replaced, so their place in the window survives.
void CJxUIImpl::UpdateToolbarsInternals()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  const QSize iconSize = GetToolbarIconSize();
  auto refresh = [&](CJxUIGroupImpl* group) {
    CJxUIToolbarItemCollectionImpl* toolbars = group->GetToolbarsImpl();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItemImpl* item = toolbars->GetItemImpl(i);
      if (item->IsObsolete())
        continue;
      // The name has to be composed just as CreateToolbar does it. With another form the search
      // below would miss the existing widget and a second toolbar would be made.
      if (item->GetObjectName().empty())
        item->SetObjectName(group->GetId() + CJxString(L"_") + item->GetUID());
      CJxToolBarImpl* toolbar = findToolbar(window, item->GetObjectName());
      if (toolbar) {
        toolbar->clear();
        CreateSubToolbar(toolbar, item->GetChildren());
      } else {
        // This is also where a toolbar item added to a group without a widget gets one, such as
        // the item from the CreateRuntimeToolbar overload that takes a group name.
        toolbar = CreateToolbar(group, item);
      }
      if (toolbar)
        toolbar->setIconSize(iconSize);
      // The toolbar's entry in the Tool Matrix shows the buttons just made.
      if (item->IsInMatrixToolbar())
        if (CJxMatrixToolbar* matrix = window->GetMatrixToolbar())
          if (CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(item->GetUID()))
            if (entry->toolbarItem() == item)
              entry->syncToolbar();
    }
  };
  for (auto& entry : m_groups)
    if (entry.second)
      refresh(entry.second);
  if (m_noDocumentGroup)
    refresh(m_noDocumentGroup);
  if (m_currentWorkspace) {
    CJxUIToolbarItemCollection* toolbars = m_currentWorkspace->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      auto* item = dynamic_cast<CJxUIToolbarItemImpl*>(toolbars->GetItem(i));
      if (!item)
        continue;
      // An item that went through the group pass already has its group's name and keeps it. Only a
      // nameless one is searched by its bare UID.
      if (item->GetObjectName().empty())
        item->SetObjectName(item->GetUID());
      CJxToolBarImpl* toolbar = findToolbar(window, item->GetObjectName());
      // No group is passed, so CreateToolbar renames the item to "_" plus its UID. The name is
      // stored in the item, and the next refresh finds the widget by it.
      if (!toolbar)
        toolbar = CreateToolbar(nullptr, item);
      if (toolbar)
        toolbar->setIconSize(iconSize);
    }
  }
  // Every other toolbar of the window takes the size too.
  if (iconSize.width() > 0) {
    // The width is -1 without a profile, and the window then keeps the icon size it has.
    window->setIconSize(iconSize);
    for (QToolBar* toolbar : window->findChildren<QToolBar*>())
      toolbar->setIconSize(iconSize);
  }
}

void CJxUIImpl::LoadToolbarsFromWorkspace()
{
  // State 0 is the layout without drawings. Its workspace is used only if the group for that
  // layout exists; otherwise the current workspace serves even in state 0.
  CJxUIWorkspace* workspace = m_layoutState == 0 && m_noDocumentGroup ? m_noDocumentWorkspace : m_currentWorkspace;
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!workspace)
    return;
  CJxUIToolbarItemCollection* shown = workspace->GetToolbars();
  if (window)
    for (CJxToolBarImpl* toolbar : window->findChildren<CJxToolBarImpl*>()) {
      CJxUIToolbarItem* item = toolbar->GetToolbarItem();
      // Runtime toolbars are not listed in the workspace file's sense of shown toolbars, so they
      // are exempt and keep their present visibility.
      if (item && !shown->Has(item) && !item->IsRuntime())
        item->SetVisible(false);
    }
  SetVisible(shown, true);
}

void CJxUIImpl::SwitchToolbars(CJxUIToolbarItemCollection* toolbars)
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window || !toolbars)
    return;
  // Unlike LoadToolbarsFromWorkspace, this makes no exception for runtime toolbars: what the
  // collection does not hold is hidden.
  for (CJxToolBarImpl* toolbar : window->findChildren<CJxToolBarImpl*>()) {
    CJxUIToolbarItem* item = toolbar->GetToolbarItem();
    if (item && !toolbars->Has(item))
      item->SetVisible(false);
  }
  SetVisible(toolbars, true);
}

void CJxUIImpl::ResetWorkspaceToolbars()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  for (CJxToolBarImpl* toolbar : window->findChildren<CJxToolBarImpl*>()) {
    CJxUIToolbarItem* item = toolbar->GetToolbarItem();
    if (!item)
      continue;
    // Only floating and docked orientations are handled; a toolbar with another value stays where
    // it is.
    const int orientation = item->GetOrientation();
    if (orientation == CJxUI::kFloating) {
      toolbar->setFloatable(true);
      // The flags are set before the move because changing them makes Qt set the window up anew.
      // Qt also hides the widget at that point, and this method does not show it again.
      toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
      toolbar->move(item->GetDefXLocation(), item->GetDefYLocation());
    } else if (isDockArea(orientation)) {
      // The toolbar is taken out of its present area first, so that PlaceToolbar lays it out from
      // the item's values and not from where the user dragged it.
      window->removeToolBar(toolbar);
      PlaceToolbar(item, toolbar);
    }
  }
}

void CJxUIImpl::ApplyWorkspaceSettings()
{
  auto* workspace = dynamic_cast<CJxUIWorkspaceImpl*>(m_currentWorkspace);
  if (!CJxMainWindowImpl::GetInstance() || !workspace)
    return;
  CJxUIDockableWindowCollectionImpl* windows = workspace->GetDockableWindowsImpl();
  // The collection is synchronized before its size is read and before the widgets are updated, so
  // the loop works on the settled list.
  windows->Synchronize();
  for (unsigned int i = 0; i < windows->GetCount(); ++i)
    windows->GetItemImpl(i)->UpdateWidget();
}

void CJxUIImpl::ApplyNoDocSettings()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window || !m_noDocumentWorkspace)
    return;
  SetVisible(m_noDocumentWorkspace->GetToolbars(), true);
  // No dock widget belongs to the layout without drawings, the command
  // window included.
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (QWidget* widget = dock->GetQWidget())
      widget->hide();
}

CJxString CJxUIImpl::CreateRuntimeToolbar(const CJxString& name)
{
  CJxUIToolbarItem* item = CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
  // The name must be set before CreateToolbar runs, which copies it into the window title.
  item->SetName(name);
  CJxUIGroupImpl* base = nullptr;
  for (auto& entry : m_groups)
    if (entry.second && entry.second->IsBaseGroup()) {
      base = entry.second;
      break;
    }
  if (base)
    base->GetToolbars()->Add(item);
  // The widget is made at once, with or without a base group. The returned object name is written
  // by this call and is the handle DestroyRuntimeToolbar expects.
  CreateToolbar(base, item);
  return static_cast<CJxUIToolbarItemImpl*>(item)->GetObjectName();
}

// Adds an item to the first group of that name and makes no widget; one appears when the toolbars
// are next refreshed. If no group matches, nothing is created and null is returned.
CJxUIToolbarItem* CJxUIImpl::CreateRuntimeToolbar(const CJxString& name, const CJxString& groupName)
{
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator(true));
  for (; !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    if (group->GetName() != groupName)
      continue;
    CJxUIToolbarItem* item = CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
    item->SetName(name);
    group->GetToolbars()->Add(item);
    return item;
  }
  return nullptr;
}

void CJxUIImpl::DestroyRuntimeToolbar(const CJxString& objectName)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  CJxToolBarImpl* toolbar = findToolbar(frame ? frame->GetQWidget() : nullptr, objectName);
  CJxUIToolbarItem* item = toolbar ? toolbar->GetToolbarItem() : nullptr;
  if (!item)
    return;
  for (auto& entry : m_groups)
    if (entry.second && entry.second->IsBaseGroup()) {
      // The item leaves the base group before it is destroyed, so the group's collection does not
      // keep a pointer to a dead item.
      entry.second->GetToolbars()->Remove(item);
      break;
    }
  DestroyToolbarItem(item);
}

void CJxUIImpl::Update(bool full)
{
  // The flag is only raised here, not lowered: Update(true) followed by Update(false) before the
  // event arrives still reloads.
  if (full)
    m_reloadRequested = true;
  m_updateHandled = false;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  // The work is deferred to the event loop, which takes ownership of the event. Three calls in a
  // row post three events, but the first DoUpdate marks the update handled and the other two
  // return at once.
  if (frame && frame->GetQWidget())
    QCoreApplication::postEvent(frame->GetQWidget(), new QEvent(kUpdateEvent));
}

void CJxUIImpl::DoUpdate()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (m_updateHandled || !window)
    return;
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::DoUpdate"), true, true, false);
  // A reload saves state, interface and toolbar layout while the old objects still exist, and only
  // then clears and loads. Saving after ClearInterface would record an empty interface.
  if (m_reloadRequested) {
    Fire_OnInterfaceAboutToReload();
    CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
    const CJxString layout = profile ? profile->GetSystemFiles()->GetMenuFile() : CJxString();
    SaveState();
    SaveInterface();
    SaveToolBarLayout(GetSettingsImpl(), layout);
    ClearInterface();
    LoadInterface();
  }
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator());
  for (; !groups->Done(); groups->Next()) {
    std::unique_ptr<CJxUIIterator<CJxUIItemDefinition>> definitions(groups->GetItem()->GetUIItemDefinitions()->CreateIterator());
    for (; !definitions->Done(); definitions->Next()) {
      // The getters return references, so these assignments empty the definitions' own icons. It
      // is done ahead of the menu and toolbar rebuild below.
      definitions->GetItem()->GetSmallIcon() = QIcon();
      definitions->GetItem()->GetLargeIcon() = QIcon();
    }
  }
  UpdateMenu();
  UpdateDockMenu();
  UpdateToolbarsInternals();
  if (m_layoutState != 0 && m_currentWorkspace)
    if (CJxStatusBarImpl* bar = window->GetStatusBarImpl())
      bar->setVisible(m_currentWorkspace->GetStatusBarVisible());
  // The saved layout can be applied only now, when UpdateToolbarsInternals has created the
  // toolbars it refers to. Listeners hear of the reload after both layout and state are back.
  if (m_reloadRequested) {
    LoadToolBarLayout(GetSettingsImpl(), CJxString());
    RestoreState();
    Fire_OnInterfaceReloaded();
    m_reloadRequested = false;
  }
  // The settings of the active layout come last, so they have the final say over what the restored
  // state made visible.
  if (m_layoutState != 0)
    ApplyWorkspaceSettings();
  else
    ApplyNoDocSettings();
  m_updateHandled = true;
}

void CJxUIImpl::setHideFloatingToolbars(bool hide)
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (hide) {
    m_hiddenFloatingToolbars.clear();
    for (auto& entry : m_groups) {
      if (!entry.second)
        continue;
      CJxUIToolbarItemCollectionImpl* toolbars = entry.second->GetToolbarsImpl();
      for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
        CJxUIToolbarItemImpl* item = toolbars->GetItemImpl(i);
        // Orientation is not tested: any visible group toolbar outside the Tool Matrix is hidden
        // and remembered, docked ones as well.
        if (item->IsInMatrixToolbar() || !item->IsVisible())
          continue;
        CJxToolBarImpl* toolbar = findToolbar(window, item->GetObjectName());
        item->SetVisible(false);
        if (toolbar)
          m_hiddenFloatingToolbars.append(toolbar);
      }
    }
    return;
  }
  // Shown again as widgets alone: the items keep the hidden flag they were
  // given, and the list stays until the next hiding.
  // The widget's own show signal would set its item's flag again: it is
  // held back while the widget alone is shown.
  for (const QPointer<QWidget>& widget : m_hiddenFloatingToolbars)
    if (widget) {
      // blockSignals returns the earlier state, and putting that back keeps a block set elsewhere
      // in force. The list holds guarded pointers, so a toolbar deleted in the meantime reads as
      // null and is skipped.
      const bool blocked = widget->blockSignals(true);
      widget->setVisible(true);
      widget->blockSignals(blocked);
    }
}

bool CJxUIImpl::isMacMenuVisible() const
{
  // The answer depends only on whether the application is the active one, not on the contents of
  // the menu bar.
  return QApplication::applicationState() == Qt::ApplicationActive;
}

// Document events

void CJxUIImpl::DocumentCreateStarted(CJxDocument* document)
{
  // Only a drawing begun in the layout without drawings is arranged here; with others open,
  // nothing is done.
  if (m_layoutState != 0 || !document)
    return;
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  CJxDocumentWindow* documentWindow = impl ? impl->GetJxDocumentWindow() : nullptr;
  if (!documentWindow)
    return;
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // The first drawing's window takes the whole drawing area.
  if (documentWindow->parentWidget() && window && !window->GetDocumentWindowManager()->IsTopLevelMode())
    if (QWidget* area = window->centralWidget())
      documentWindow->parentWidget()->resize(area->size());
  // The arranging follows the resize of the parent, so it can work with the final area.
  documentWindow->ArrangeWindows();
}

// False as the first argument asks for the layout with drawings, true for the one without. This
// runs for each created drawing, not just the first.
void CJxUIImpl::DocumentCreated(CJxDocument*) { SwitchUILayout(false, false); }

void CJxUIImpl::DocumentCreateCanceled(CJxDocument* document)
{
  CJxDocumentManager* manager = documents();
  // The layout goes back only when the canceled drawing is the active one; canceling another
  // leaves the layout alone.
  if (m_layoutState != 1 || !manager || manager->GetActiveDocument() != document)
    return;
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance())
    window->GetDocumentWindowManager()->Reset();
  SwitchUILayout(true, false);
}

void CJxUIImpl::DocumentDestroyed(CJxDocument*, const CJxString&)
{
  CJxDocumentManager* manager = documents();
  // While at least one drawing remains, neither the cascade nor the layout changes.
  if (!manager || manager->GetDocumentCount() != 0)
    return;
  // The next first drawing starts the cascade again.
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (window && !window->GetDocumentWindowManager()->IsTopLevelMode())
    window->GetDocumentWindowManager()->Reset();
  // The workspace keeps the palettes as the user left them; a window never
  // shown (a run that ended at once) left nothing, and its docks, hidden
  // with it, say nothing of what the user wants.
  if (m_layoutState == 1 && m_currentWorkspace && window &&
      (window->isVisible() || (window->GetDocumentWindowManager()->IsTopLevelMode() && window->IsInitialized())))
    if (CJxUIDockableWindowCollection* windows = m_currentWorkspace->GetDockableWindows())
      windows->UpdateCurrentState();
  // The switch comes after the palettes' state is recorded, because the layout without drawings
  // hides the dock widgets and would be recorded in its place.
  SwitchUILayout(true, false);
}
