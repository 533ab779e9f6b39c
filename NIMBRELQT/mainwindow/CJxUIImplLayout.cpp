// Saving and clearing the interface, the window's arrangement kept in memory
// and in the profile's settings, the two layouts, clean screen and the UI
// lock.
#include "CJxDocumentWindowManager.h"
#include "CJxDockWidgetImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxMainWindowImpl.h"
#include "CJxMenuImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxFirstStartLayout.h"
#include <CJxDockWidget.h>
#include <CJxHostAppServices.h>
#include <CJxIncrementalTimer.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenuBar>
#include <QResource>
#include <set>

namespace {

CJxMainFrame* mainFrame()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetMainFrame() : nullptr;
}

QMainWindow* mainFrameWindow()
{
  CJxMainFrame* frame = mainFrame();
  return frame ? qobject_cast<QMainWindow*>(frame->GetQWidget()) : nullptr;
}

CJxSettingsImpl* profileSettings()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile ? profile->GetSettingsImpl() : nullptr;
}

QString layoutName(const CJxString& name)
{
  QString layout = QDir::toNativeSeparators(name.toQString());
  if (layout.isEmpty())
    if (CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile())
      layout = QDir::toNativeSeparators(profile->GetSystemFiles()->GetMenuFile().toQString());
  return layout;
}

// The group part of a toolbar's Tool Matrix settings: the group's id, or
// for a group made at run time (a new id every run) its name.
CJxString matrixGroupKey(CJxUIGroupImpl* group)
{
  return group->IsRuntimeGroup() ? group->GetName() : group->GetId();
}

// Whether the palette's entry of the item's uid is this item's own, not
// that of another group's toolbar of the same uid.
bool heldFor(CJxMatrixToolbar* matrix, const CJxUIToolbarItem* item)
{
  CJxMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(item->GetUID());
  return entry && entry->toolbarItem() == item;
}

short lockUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getLOCKUI() : 0;
}

// The path a group's file is known by, for comparing targets.
QString canonical(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath(); }

} // namespace

QStringList CJxUIImpl::GetXMLWarning() { return CJxUIXmlDocument::GetXMLWarning(); }

// Saving and clearing

bool CJxUIImpl::SaveXMLFile()
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::SaveXMLFile"), true, true, false);
  // Every group writes the XML form of its file, named after the file's
  // complete base name, so that "menu.2015.cui" keeps "menu.2015"; a target
  // that is another group's own file is left alone, and so is the file of a
  // group that could not be read from it: what is there stays.
  std::map<QString, CJxUIGroupImpl*> sources;
  for (auto& entry : m_groups)
    if (entry.second && !entry.second->IsRuntimeGroup()) {
      sources.emplace(canonical(entry.second->GetXMLPath().toQString()), entry.second);
      sources.emplace(canonical(entry.second->GetFileName().toQString()), entry.second);
    }
  std::set<QString> written;
  bool saved = true;
  for (auto& entry : m_groups) {
    CJxUIGroupImpl* group = entry.second;
    if (!group || group->IsRuntimeGroup() || group->IsLoadFailed())
      continue;
    QString source = group->GetXMLPath().toQString();
    if (source.isEmpty())
      source = group->GetFileName().toQString();
    if (source.isEmpty())
      continue;
    const QFileInfo info(source);
    // A group read from an entry of an archive (a file "<archive>/entry")
    // has no folder to be written to: the archive keeps it, untouched.
    const QFileInfo folder(info.path());
    if (folder.exists() && !folder.isDir())
      continue;
    const QString target = canonical(info.path() + QDir::separator() + info.completeBaseName() + QStringLiteral(".xml"));
    auto owner = sources.find(target);
    if ((owner != sources.end() && owner->second != group) || written.count(target))
      continue;
    written.insert(target);
    saved = group->SaveXML(CJxString(target)) && saved;
  }
  for (auto& entry : m_workspaces)
    if (entry.second && !entry.second->GetFileName().empty())
      saved = entry.second->Save() && saved;
  return saved;
}

void CJxUIImpl::ClearInterface()
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::ClearInterface"), true, true, false);
  delete m_noDocumentWorkspace;
  m_noDocumentWorkspace = nullptr;
  if (m_noDocumentGroup) {
    CJxUIToolbarItemCollection* toolbars = m_noDocumentGroup->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
      DestroyToolbar(toolbars->GetItem(i));
    delete m_noDocumentGroup;
    m_noDocumentGroup = nullptr;
  }
  for (auto& entry : m_workspaces)
    delete entry.second;
  m_workspaces.clear();
  m_currentWorkspace = nullptr;

  // The groups go too, once nothing in the window shows their items: the
  // menus of the bar and the toolbar widgets are taken out first.
  if (CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance()) {
    window->menuBar()->clear();
    for (CJxMenuImpl* menu : window->menuBar()->findChildren<CJxMenuImpl*>(QString(), Qt::FindDirectChildrenOnly)) {
      // Hidden and emptied now, deleted from the event loop.
      menu->clear();
      menu->setParent(nullptr);
      menu->deleteLater();
    }
  }
  std::map<CJxString, CJxUIGroupImpl*> groups;
  groups.swap(m_groups);
  for (auto& entry : groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
      DestroyToolbar(toolbars->GetItem(i));
  }
  for (auto& entry : groups)
    delete entry.second;
  m_baseGroup = nullptr;
  m_menuSectionItems.clear();
  FreeDynamicResources();
}

void CJxUIImpl::DestroyToolbar(CJxUIToolbarItem* item)
{
  auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
  QMainWindow* window = mainFrameWindow();
  if (!impl || !window)
    return;
  if (!impl->GetObjectName().empty())
    if (auto* toolbar = window->findChild<CJxToolBarImpl*>(impl->GetObjectName().toQString())) {
      toolbar->hide();
      window->removeToolBar(toolbar);
      delete toolbar;
    }
  if (CJxMatrixToolbar* matrix = GetMatrixToolbar())
    if (heldFor(matrix, impl))
      matrix->RemoveToolbar(impl->GetUID());
}

void CJxUIImpl::FreeDynamicResources()
{
  for (auto it = m_dynamicResources.constBegin(); it != m_dynamicResources.constEnd(); ++it)
    QResource::unregisterResource(it.value());
}

void CJxUIImpl::AddDynamicResource(const QString& name)
{
  if (m_dynamicResources.contains(name))
    return;
  QString path;
  if (QFile::exists(name)) {
    path = name;
  } else if (CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile()) {
    const QDir icons(profile->GetSystemFiles()->GetCustomIconPath().toQString());
    if (!profile->GetSystemFiles()->GetCustomIconPath().empty() && icons.exists(name))
      path = QDir::toNativeSeparators(icons.absolutePath() + QDir::separator() + name);
  }
  if (!path.isEmpty() && QResource::registerResource(path))
    m_dynamicResources.insert(name, path);
}

// The settings of the interface

void CJxUIImpl::Save(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  SaveToolBarLayout(settings, CJxString());
  const CJxString window(ProfileNames[0]);
  settings->Write<QByteArray>(window, CJxString(ProfileNames[3]), m_mainWindowGeometry);
  QString names;
  for (auto& entry : m_dockWidgetStates) {
    settings->Write<QByteArray>(window, entry.first, entry.second);
    names += entry.first.toQString() + QLatin1Char('|');
  }
  if (!names.isEmpty())
    settings->Write<QString>(window, CJxString(ProfileNames[2]), names);
  SaveToolMatrixContent(settings);
}

void CJxUIImpl::Load(CJxSettingsImpl* settings)
{
  const CJxString window(ProfileNames[0]);
  if (!settings || !settings->HasGroup(window))
    return;
  LoadToolBarLayout(settings, CJxString());
  m_mainWindowGeometry = settings->Read<QByteArray>(window, CJxString(ProfileNames[3]));
  const QString names = settings->Read<QString>(window, CJxString(ProfileNames[2]));
  for (const QString& name : names.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    const QByteArray state = settings->Read<QByteArray>(window, CJxString(name));
    if (!state.isEmpty())
      m_dockWidgetStates[CJxString(name)] = state;
  }
  LoadToolMatrixContent(settings);
}

void CJxUIImpl::SaveToolBarLayout(CJxSettingsImpl* settings, const CJxString& name)
{
  if (!settings)
    return;
  const QString layout = layoutName(name);
  const QString window = ProfileNames[0];
  if (!layout.isEmpty())
    settings->Write<QByteArray>(CJxString(window + QLatin1Char('/') + layout), CJxString(ProfileNames[1]),
                                m_mainWindowState);
  settings->Write<QByteArray>(CJxString(window), CJxString(ProfileNames[1]), m_mainWindowState);
}

void CJxUIImpl::LoadToolBarLayout(CJxSettingsImpl* settings, const CJxString& name)
{
  if (!settings)
    return;
  const QString window = ProfileNames[0];
  QByteArray state =
    settings->Read<QByteArray>(CJxString(window + QLatin1Char('/') + layoutName(name)), CJxString(ProfileNames[1]));
  if (state.isEmpty())
    state = settings->Read<QByteArray>(CJxString(window), CJxString(ProfileNames[1]));
  if (!state.isEmpty())
    m_mainWindowState = state;
}

// How many toolbars of the groups bear each uid: a group of the uid alone
// (the form of earlier profiles) can be told to be a toolbar's only when
// no other toolbar bears that uid.
std::map<CJxString, int> CJxUIImpl::ToolbarUIDCounts() const
{
  std::map<CJxString, int> counts;
  for (auto& entry : m_groups)
    if (entry.second) {
      CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
      for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
        ++counts[toolbars->GetItem(i)->GetUID()];
    }
  return counts;
}

void CJxUIImpl::SaveToolMatrixContent(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  for (auto& entry : m_groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItem* item = toolbars->GetItem(i);
      // The form of earlier profiles goes: its state now lives under the
      // toolbar's own group, or nowhere.
      const CJxString legacy(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(item->GetUID()));
      if (settings->HasGroup(legacy))
        settings->RemoveGroup(legacy);
      const CJxString group(CJxUIToolbarItemImpl::MatrixSettingsGroup(matrixGroupKey(entry.second), item->GetUID()));
      if (!item->IsInMatrixToolbar()) {
        if (settings->HasGroup(group))
          settings->RemoveGroup(group);
        continue;
      }
      settings->Write<int>(group, CJxString(L"expanded"), item->IsExpanded() ? 1 : 0);
      settings->Write<int>(group, CJxString(L"index"), item->GetMatrixToolbarIndex());
      settings->Write<int>(group, CJxString(L"visible"), item->IsVisibleInMatrixToolbar() ? 1 : 0);
    }
  }
}

void CJxUIImpl::LoadToolMatrixContent(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  const std::map<CJxString, int> counts = ToolbarUIDCounts();
  for (auto& entry : m_groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItem* item = toolbars->GetItem(i);
      CJxString group(CJxUIToolbarItemImpl::MatrixSettingsGroup(matrixGroupKey(entry.second), item->GetUID()));
      bool held = settings->HasGroup(group);
      if (!held) {
        auto count = counts.find(item->GetUID());
        const CJxString legacy(CJxUIToolbarItemImpl::LegacyMatrixSettingsGroup(item->GetUID()));
        if (count != counts.end() && count->second == 1 && settings->HasGroup(legacy)) {
          group = legacy;
          held = true;
        }
      }
      item->SetInMatrixToolbar(held);
      if (!held)
        continue;
      item->SetMatrixToolbarIndex(settings->Read<int>(group, CJxString(L"index")));
      item->SetExpanded(settings->Read<int>(group, CJxString(L"expanded")) != 0);
      item->SetVisibleInMatrixToolbar(settings->Read<int>(group, CJxString(L"visible")) != 0);
    }
  }
}

void CJxUIImpl::RestoreToolMatrix()
{
  CJxMatrixToolbar* matrix = GetMatrixToolbar();
  if (!matrix)
    return;
  for (auto& entry : m_groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollection* toolbars = entry.second->GetToolbars();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItem* item = toolbars->GetItem(i);
      if (item->IsInMatrixToolbar()) {
        item->SetVisible(item->IsVisibleInMatrixToolbar());
      } else if (heldFor(matrix, item)) {
        item->SetVisible(false);
        matrix->RemoveToolbar(item->GetUID());
      }
    }
  }
}

// The two layouts

void CJxUIImpl::SwitchUILayout(bool noDocument, bool skipSave)
{
  if ((noDocument && m_layoutState == 0) || (!noDocument && m_layoutState == 1))
    return;
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  m_layoutState = noDocument ? 0 : 1;
  if (noDocument && m_noDocumentGroup) {
    if (!skipSave)
      SaveLayout();
    ApplyNoDocSettings();
    window->ShowTextWindow(false);
    if (CJxStatusBarImpl* bar = window->GetStatusBarImpl())
      bar->setVisible(false);
    LoadToolbarsFromWorkspace();
  } else {
    // Without a start-up menu the layout with drawings stays when the last
    // one closes: what the user arranged is kept before it is applied again.
    if (noDocument && !skipSave)
      SaveLayout();
    ApplyWorkspaceSettings();
    LoadToolbarsFromWorkspace();
    RestoreLayout();
    if (CJxStatusBarImpl* bar = window->GetStatusBarImpl())
      bar->setVisible(true);
  }
  UpdateMenu();
  UpdateDockMenu();
}

void CJxUIImpl::SaveState()
{
  QMainWindow* frame = mainFrameWindow();
  if (m_cleanScreenState || !frame)
    return;
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // Without a start-up menu the layout with drawings is always the one shown.
  const bool documentLayout = m_layoutState == 1 || (m_layoutState == 0 && !m_noDocumentGroup);
  if (documentLayout && window && window->isVisible())
    SaveLayout();
  m_mainWindowGeometry = frame->saveGeometry();
}

void CJxUIImpl::RestoreState()
{
  QMainWindow* frame = mainFrameWindow();
  if (!frame)
    return;
  RestoreLayout();
  if (!m_mainWindowGeometry.isEmpty()) {
    frame->setWindowState(Qt::WindowNoState);
    frame->restoreGeometry(m_mainWindowGeometry);
  }
}

void CJxUIImpl::SaveLayout()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window || !mainFrame())
    return;
  if (window->isVisible() || (window->GetDocumentWindowManager()->IsTopLevelMode() && window->IsInitialized())) {
    for (CJxDockWidget* dock : window->GetDockWidgetList())
      if (auto* impl = dynamic_cast<CJxDockWidgetImpl*>(dock))
        if (!impl->GetObjectName().empty())
          m_dockWidgetStates[impl->GetObjectName()] = impl->SaveState();
    if (!m_cleanScreenState)
      m_mainWindowState = window->saveState(0);
  }
  SaveToolMatrixContent(profileSettings());
}

void GiveCommandWindowFirstHeight(CJxMainWindowImpl* window, CJxDockWidgetImpl* dock)
{
  constexpr int kFirstHeight = 140;
  QWidget* widget = dock->GetQWidget();
  if (widget->property("first_height_given").toBool())
    return;
  widget->setProperty("first_height_given", true);
  dock->Resize(widget->width(), kFirstHeight);
  if (auto* qdock = qobject_cast<QDockWidget*>(widget))
    window->resizeDocks({qdock}, {kFirstHeight}, Qt::Vertical);
}

void CJxUIImpl::RestoreLayout()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window || !mainFrame())
    return;
  // Without a kept arrangement the docks stay as the window made them: a
  // first start shows the command window instead of hiding every dock.
  if (!m_mainWindowState.isEmpty() && !m_cleanScreenState) {
    for (CJxDockWidget* dock : window->GetDockWidgetList())
      if (QWidget* widget = dock->GetQWidget())
        widget->setVisible(false);
    CJxDockWidgetImpl::LayoutRestore restoring;
    window->restoreState(m_mainWindowState, 0);
  }
  for (CJxDockWidget* dock : window->GetDockWidgetList()) {
    auto* impl = dynamic_cast<CJxDockWidgetImpl*>(dock);
    if (!impl)
      continue;
    auto kept = m_dockWidgetStates.find(impl->GetObjectName());
    if (!impl->GetObjectName().empty() && kept != m_dockWidgetStates.end())
      impl->RestoreState(kept->second);
    else if (m_mainWindowState.isEmpty() && impl->GetObjectName() == CJxString(L"CommandWindow"))
      GiveCommandWindowFirstHeight(window, impl);
    if (impl->GetForceVisible()) {
      impl->GetQWidget()->show();
      impl->GetQWidget()->raise();
      impl->SetForceVisible(false);
    }
  }
  for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea})
    window->EvaluateToolbarsPositions(area);
  LoadToolMatrixContent(profileSettings());
  RestoreToolMatrix();
}

void CJxUIImpl::RestoreToolbarsFromLayout()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window || !mainFrame())
    return;
  // The docks keep where and whether they are shown; only the toolbars
  // follow the kept arrangement.
  struct DockState {
    QDockWidget* dock;
    bool visible;
    Qt::DockWidgetArea area;
  };
  std::vector<DockState> docks;
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (auto* qdock = qobject_cast<QDockWidget*>(dock->GetQWidget()))
      if (!dock->GetObjectName().empty())
        docks.push_back({qdock, qdock->isVisible(), qdock->isFloating() ? Qt::NoDockWidgetArea : window->dockWidgetArea(qdock)});
  std::map<CJxString, QByteArray> present;
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (auto* impl = dynamic_cast<CJxDockWidgetImpl*>(dock))
      if (!impl->GetObjectName().empty())
        present[impl->GetObjectName()] = impl->SaveState();
  if (!m_mainWindowState.isEmpty() && !m_cleanScreenState) {
    CJxDockWidgetImpl::LayoutRestore restoring;
    window->restoreState(m_mainWindowState, 0);
  }
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (auto* impl = dynamic_cast<CJxDockWidgetImpl*>(dock)) {
      auto kept = present.find(impl->GetObjectName());
      if (kept != present.end())
        impl->RestoreState(kept->second);
    }
  for (const DockState& state : docks) {
    if (state.area != Qt::NoDockWidgetArea && window->dockWidgetArea(state.dock) != state.area) {
      state.dock->setFloating(false);
      window->addDockWidget(state.area, state.dock);
    }
    state.dock->setVisible(state.visible);
  }
  LoadToolMatrixContent(profileSettings());
  RestoreToolMatrix();
}

// Clean screen and the UI lock

void CJxUIImpl::SetCleanScreenState(bool on)
{
  QMainWindow* frame = mainFrameWindow();
  if (!frame || on == m_cleanScreenState)
    return;
  Qt::WindowStates state = frame->windowState();
  if (on) {
    SaveLayout();
    for (CJxToolBarImpl* toolbar : frame->findChildren<CJxToolBarImpl*>())
      toolbar->hide();
    if (CJxMainFrame* main = mainFrame())
      for (CJxDockWidget* dock : main->GetDockWidgetList())
        if (dock->GetObjectName() != L"CommandWindow")
          if (QWidget* widget = dock->GetQWidget())
            widget->hide();
    m_cleanScreenState = true;
    state |= Qt::WindowFullScreen;
  } else {
    m_cleanScreenState = false;
    RestoreLayout();
    state &= ~Qt::WindowFullScreen;
  }
  frame->setWindowState(state);
  UpdateMenu();
}

void CJxUIImpl::OnLOCKUIChanged()
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  const short lock = lockUI();
  for (auto& entry : m_groups) {
    if (!entry.second)
      continue;
    CJxUIToolbarItemCollectionImpl* toolbars = entry.second->GetToolbarsImpl();
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItemImpl* item = toolbars->GetItemImpl(i);
      auto* toolbar =
        item->GetObjectName().empty() ? nullptr : window->findChild<CJxToolBarImpl*>(item->GetObjectName().toQString());
      if (!toolbar)
        continue;
      if (!toolbar->isFloating() || item->IsInMatrixToolbar()) {
        toolbar->setMovable(!(lock & 1));
      } else {
        toolbar->setMovable(!(lock & 4));
        toolbar->setAllowedAreas(lock & 1 ? Qt::ToolBarAreas() : Qt::AllToolBarAreas);
      }
    }
  }
}
