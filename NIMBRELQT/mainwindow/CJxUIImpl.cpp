// Construction, loading of the UI definition and the registry of groups,
// workspaces, items and UI reactors.
#include "CJxUIImpl.h"
#include <CJxUserActivity.h>
#include "CJxTempOverrideKey.h"
#include <QCursor>
#include "CJxCommandWindow.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxProfileUIHook.h"
#include "CJxSystemFilesImpl.h"
#include "CJxPredefinedShortcut.h"
#include "CJxShortcut.h"
#include "CJxToolBarImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIDockableWindowImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIIteratorImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include "JxUIManager.h"
#include "JxUIResources.h"
#include <CJxIncrementalTimer.h>
#include <CJxLanguageManager.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxDocumentManager.h>
#include <CJxUIReactor.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QUuid>
#include <algorithm>

const QStringList CJxUIImpl::ProfileNames = {QStringLiteral("window"), QStringLiteral("layout"),
                                             QStringLiteral("dockwidgets"), QStringLiteral("geometry"),
                                             QStringLiteral("toolbars")};

namespace {

// Goes through the services, so it gives null when there are no services, no main frame, or a
// frame that is not a QMainWindow. Callers have to allow for that.
QMainWindow* mainFrameWindow()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? qobject_cast<QMainWindow*>(frame->GetQWidget()) : nullptr;
}

// What the profiles ask of the manager of the running application.
class UIHook : public CJxProfileUIHook {
public:
  // Keeps a plain reference to the manager, which therefore drops the hook first in its
  // destructor.
  explicit UIHook(CJxUIImpl& ui) : m_ui(ui) {}
  void Load(CJxSettingsImpl* settings) override { m_ui.Load(settings); }
  void Save(CJxSettingsImpl* settings) override { m_ui.Save(settings); }
  void LoadToolBarLayout(CJxSettingsImpl* settings, const CJxString& layout) override
  {
    m_ui.LoadToolBarLayout(settings, layout);
  }
  void SaveToolBarLayout(CJxSettingsImpl* settings, const CJxString& layout) override
  {
    m_ui.SaveToolBarLayout(settings, layout);
  }
  void SaveState() override { m_ui.SaveState(); }
  void RestoreState() override { m_ui.RestoreState(); }
  void RestoreToolbarsFromLayout() override { m_ui.RestoreToolbarsFromLayout(); }
  void SetCleanScreenState(bool on) override { m_ui.SetCleanScreenState(on); }
  void Update(bool full) override { m_ui.Update(full); }
  void SelectWorkspace(const CJxString& name) override
  {
    // Choosing the workspace already in use is skipped, since SetCurrentWorkspace would also leave
    // full screen and write the profile again.
    CJxUIWorkspace* workspace = m_ui.GetWorkspace(name);
    if (workspace && workspace != m_ui.GetCurrentWorkspace())
      m_ui.SetCurrentWorkspace(workspace);
  }

private:
  CJxUIImpl& m_ui;
};

// Both maps are sorted by name, which fixes the order of every walk over them: the first group to
// answer a search is the first by name.
typedef std::map<CJxString, CJxUIGroupImpl*> GroupMap;
typedef std::map<CJxString, CJxUIWorkspaceImpl*> WorkspaceMap;

} // namespace

// Construction

CJxUIImpl* CJxUIImpl::GetInstance() { return dynamic_cast<CJxUIImpl*>(CJxUIModelHook::Get()); }

void JxRegisterMacroMenus();
void JxRegisterMenuCommands();
void JxRegisterToolbarHost();
void JxRegisterMainTrackerUI();

namespace {
// A long work of the libraries begins: what the user does from now on is
// asked for.
void beginActivityObservation()
{
  // Takes the present cursor position and event state as the new starting point for CheckEvents.
  if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
    ui->ResetEvents();
}
} // namespace

CJxUIImpl::CJxUIImpl() : m_eventHandler(CreateEventHandler())
{
  CJxUserActivity::SetBeginObservation(&beginActivityObservation);
  JxInitUIResources();
  JxRegisterMacroMenus();
  JxRegisterMenuCommands();
  JxRegisterToolbarHost();
  JxRegisterMainTrackerUI();
  // The first manager made serves the profiles: the one of the services.
  if (CJxProfileUIHook::Get() && typeid(*CJxProfileUIHook::Get()) == typeid(CJxProfileUIHook)) {
    // The exact type is compared because a dynamic_cast to the base would succeed for a UIHook as
    // well. A second manager finds the first one's hook in place and registers none.
    m_profileHook.reset(new UIHook(*this));
    CJxProfileUIHook::Register(m_profileHook.get());
  }
}

CJxUIImpl::~CJxUIImpl()
{
  // The hook unregisters itself when it goes; the registries are emptied by
  // ClearInterface at shutdown, and here for a manager that is not.
  m_profileHook.reset();
  // Workspaces are filled with the items of the groups, so they are deleted before the groups that
  // supply those items.
  for (auto& entry : m_workspaces)
    delete entry.second;
  m_workspaces.clear();
  m_currentWorkspace = nullptr;
  // The start-up workspace and group are not in the maps and need their own deletes.
  delete m_noDocumentWorkspace;
  m_noDocumentWorkspace = nullptr;
  delete m_noDocumentGroup;
  m_noDocumentGroup = nullptr;
  // The map is emptied before the first delete, so a lookup made while a group is going finds
  // nothing instead of a group already gone.
  GroupMap groups;
  groups.swap(m_groups);
  for (auto& entry : groups)
    delete entry.second;
  m_baseGroup = nullptr;
}

CJxString CJxUIImpl::GetLanguage(int* language) { return JxGetLanguageFolder(language); }

// Hands the group's own menu and toolbar pointers to the workspace's collections, adding to what
// is there. A missing collection on either side skips that half only.
void CJxUIImpl::CopyGroupToWorkspace(CJxUIGroup* group, CJxUIWorkspace* workspace)
{
  if (!group || !workspace)
    return;
  CJxUIMenuItemCollection* fromMenus = group->GetMenus();
  CJxUIMenuItemCollection* toMenus = workspace->GetMenus();
  if (fromMenus && toMenus)
    for (unsigned int i = 0; i < fromMenus->GetCount(); ++i)
      toMenus->Add(fromMenus->GetItem(i));
  CJxUIToolbarItemCollection* fromToolbars = group->GetToolbars();
  CJxUIToolbarItemCollection* toToolbars = workspace->GetToolbars();
  if (fromToolbars && toToolbars)
    for (unsigned int i = 0; i < fromToolbars->GetCount(); ++i)
      toToolbars->Add(fromToolbars->GetItem(i));
}

// The flag has to be set before AddGroup sees the group, or the main file would be listed among
// the partial files. An item of another implementation is ignored.
void CJxUIImpl::SetBaseGroup(CJxUIGroup* group)
{
  auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
  if (!impl)
    return;
  impl->SetBaseGroup(true);
  m_baseGroup = impl;
}

CJxUIGroup* CJxUIImpl::GetBaseGroup() { return m_baseGroup; }

// Works in three stages: the start-up menu, the customisation and workspace files the profile
// names, and last the choice of a current workspace. The order matters, as the choice is made
// among the workspaces loaded before it.
void CJxUIImpl::LoadInterface()
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::LoadInterface"), true, true, false);
  // The start-up menu, of the language in use or else the English one.
  const QString application = CJxUtils::applicationDirPath().toQString();
  // cleanPath resolves the step upward: a program in /opt/app/bin reads below /opt/app/Default
  // Files/StartupMenu.
  QString startup = QDir::cleanPath(application + QDir::separator() + QStringLiteral("../Default Files/StartupMenu/") +
                                    GetLanguage(nullptr).toQString() + QStringLiteral("menu.xml"));
  if (!QFile::exists(startup))
    startup = QDir::cleanPath(application + QDir::separator() +
                              QStringLiteral("../Default Files/StartupMenu/english/menu.xml"));
  // A program without the start-up menu beside it goes without quietly.
  auto* startupGroup = new CJxUIGroupImpl();
  if (QFile::exists(startup) && startupGroup->LoadXML(CJxString(startup))) {
    // Kept outside m_groups, so a walk over the groups meets it only when the start-up group is
    // asked for. WorkspaceInUse relies on these members staying null when no menu was loaded.
    m_noDocumentGroup = startupGroup;
    m_noDocumentWorkspace = new CJxUIWorkspaceImpl(CJxString(L"StartUP"), CJxString());
    CopyGroupToWorkspace(m_noDocumentGroup, m_noDocumentWorkspace);
  } else {
    delete startupGroup;
  }

  // The main customisation file with its partial files. A manager outside a
  // running application has no profile to name one; it still settles a
  // current workspace below.
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  if (profile) {
    const CJxString menuFile = profile->GetSystemFiles()->GetMenuFile();
    // An empty file name ends the whole loading, the choice of a workspace included.
    if (menuFile.empty())
      return;
    auto* base = new CJxUIGroupImpl(CJxString(), menuFile);
    base->Load(menuFile);
    // Comes before AddGroup, which reads the base flag; a refused group is taken back below, so
    // that m_baseGroup does not point at a deleted object.
    SetBaseGroup(base);
    if (!AddGroup(base)) {
      m_baseGroup = nullptr;
      delete base;
    }
    if (m_baseGroup) {
      // Taken by value: each LoadResourceFile below may reach AddGroup, which adds a partial file
      // to the base group while this loop runs.
      const OdArray<CJxString> partials = m_baseGroup->GetPartialFiles();
      for (const CJxString& partial : partials)
        LoadResourceFile(partial, nullptr);
    }

    // The workspace files of every workspace folder.
    for (const CJxString& folder : profile->GetSystemFiles()->GetWorkspacePath()) {
      const QDir dir(folder.toQString());
      for (const QString& entry : dir.entryList(QStringList() << QStringLiteral("*.xml"))) {
        const QString path = QDir::toNativeSeparators(folder.toQString() + QDir::separator() + entry);
        // Made without a name, because the file supplies it. Load has to run before AddWorkspace,
        // which uses the name as the key.
        auto* workspace = static_cast<CJxUIWorkspaceImpl*>(CreateWorkspace(CJxString(), CJxString(path)));
        workspace->Load();
        if (workspace->GetName().empty())
          workspace->SetName(CJxString(QCoreApplication::translate("CJxUIImpl", "Classic Default")));
        // Of two files with the same workspace name the first one read stays; the later one is
        // refused and deleted.
        if (!AddWorkspace(workspace))
          delete workspace;
      }
    }
  }

  // The current workspace: the profile's, else "Classic Default", else the
  // first by name; with none at all an empty "Classic Default" is made.
  CJxString name;
  // Left empty when there is no profile or it names no workspace; the default name then takes its
  // place.
  if (profile)
    profile->GetCurrentWorkspace(name);
  if (name.empty())
    name = CJxString(QCoreApplication::translate("CJxUIImpl", "Classic Default"));
  if (CJxUIWorkspace* named = GetWorkspace(name)) {
    SetCurrentWorkspace(named);
    return;
  }
  // The start-up workspace is left out by the false, so it cannot become the current one here.
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> it(CreateWorkspaceIterator(false));
  if (!it->Done()) {
    SetCurrentWorkspace(it->GetItem());
    return;
  }
  // Reached only with no workspace registered, so AddWorkspace cannot meet a duplicate name.
  CJxUIWorkspace* workspace = CreateWorkspace(CJxString(L"Classic Default"), CJxString());
  AddWorkspace(workspace);
  SetCurrentWorkspace(workspace);
}

CJxUIWorkspaceImpl* CJxUIImpl::GetWorkspaceImpl(const CJxString& name) const
{
  // An unknown name gives null, and find adds no entry for it.
  auto it = m_workspaces.find(name);
  return it == m_workspaces.end() ? nullptr : it->second;
}

// Looks for the file under the name as given, then through the services' search, then beside the
// main customisation file. On success the registry owns the new group; on failure the group is
// deleted and out stays null.
bool CJxUIImpl::LoadResourceFile(const CJxString& fileName, CJxUIGroup** out)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxUIImpl::LoadResourceFile"), true, true, false);
  if (out)
    *out = nullptr;
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  const QString menuFile =
    profile ? QDir::toNativeSeparators(profile->GetSystemFiles()->GetMenuFile().toQString()) : QString();
  QString found = fileName.toQString();
  if (!QFile::exists(found)) {
    CJxSystemServices* services = GetJxSystemServices();
    found = services ? services->FindFile(fileName, false, nullptr, 0).toQString() : QString();
    // With the main file in C:/cfg, the partial name tools.cuix is tried here as
    // C:/cfg/tools.cuix.
    if (found.isEmpty() || !QFile::exists(found))
      found = QDir::cleanPath(QFileInfo(menuFile).absolutePath() + QDir::separator() + fileName.toQString());
    if (!QFile::exists(found))
      return false;
  }
  found = QDir::toNativeSeparators(found);
  // The group is made with the name as the caller gave it; the path found serves the loading.
  auto* group = new CJxUIGroupImpl(CJxString(), fileName);
  const bool loaded = group->Load(CJxString(found));
  // Tested after Load, which can supply the name and id. AddGroup compares names only and refuses
  // without a word, so a group that shares just the id has to be caught here, and the user is told
  // why.
  if (m_baseGroup && (group->GetName() == m_baseGroup->GetName() || group->GetId() == m_baseGroup->GetId())) {
    QMainWindow* window = mainFrameWindow();
    CJxMessageBox::information(window, QCoreApplication::translate("CJxUIImpl", "Loading customization file"),
                               QCoreApplication::translate("CJxUIImpl", "Partial customization file cannot be the "
                                                                        "same as the main customization file"),
                               QMessageBox::Ok, QMessageBox::Ok);
    delete group;
    return false;
  }
  if (!loaded || !AddGroup(group)) {
    delete group;
    return false;
  }
  if (out)
    *out = group;
  // A file of this type can carry workspaces besides its group, so they are read from it too. The
  // ending is compared without regard to case: TOOLS.CUIX counts as well.
  if (QFileInfo(found).suffix().compare(QLatin1String("cuix"), Qt::CaseInsensitive) == 0)
    GetWorkspaceFromCUIXFile(CJxString(found));
  return true;
}

// Registry

CJxUIItemDefinition* CJxUIImpl::FindItem(const CJxString& groupName, const CJxString& id)
{
  // An empty id matches nothing, so it does not pick up some definition that has none.
  if (id.empty())
    return nullptr;
  if (groupName.empty()) {
    // Without a group name all registered groups are searched in order of name and the first hit
    // wins. The start-up group is not among them.
    for (auto& entry : m_groups)
      if (entry.second)
        if (CJxUIItemDefinition* found = entry.second->GetUIItemDefinitions()->FindItem(id))
          return found;
    return nullptr;
  }
  // A named group that does not exist gives null; the other groups are not tried in its place.
  CJxUIGroupImpl* group = GetGroupImpl(groupName);
  return group ? group->GetUIItemDefinitions()->FindItem(id) : nullptr;
}

// The name is the key, so the group must have its final name by now. A duplicate is refused and
// stays with the caller, who has to free it.
bool CJxUIImpl::AddGroup(CJxUIGroup* group)
{
  auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
  if (!impl || GetGroupImpl(impl->GetName()))
    return false;
  m_groups[impl->GetName()] = impl;
  // Only groups that come from partial files are listed in the base group. Runtime groups are made
  // in code with no file name, and the base group is the main file itself.
  if (!impl->IsBaseGroup() && !impl->IsRuntimeGroup() && m_baseGroup)
    m_baseGroup->AddPartialFile(impl->GetFileName());
  // The group's temporary override keys are placed with those of the rest.
  CJxTempOverrideKey::PlaceAll();
  return true;
}

void CJxUIImpl::AddPartialFile(const CJxString& file)
{
  if (m_baseGroup)
    m_baseGroup->AddPartialFile(file);
}

// Takes the group apart from the outside in: its menus and toolbars leave the workspaces, the
// interface is updated, and the group is deleted last. The base group cannot be removed.
bool CJxUIImpl::RemoveGroup(const CJxString& name)
{
  auto found = m_groups.find(name);
  if (found == m_groups.end() || !found->second || found->second->IsBaseGroup())
    return false;
  CJxUIGroupImpl* group = found->second;
  // The items still belong to the group at this point. Each has to leave every workspace now, or
  // the workspaces would keep pointers to deleted items.
  CJxUIMenuItemCollectionImpl* menus = group->GetMenusImpl();
  for (unsigned int i = 0; i < menus->GetCount(); ++i)
    for (auto& entry : m_workspaces)
      entry.second->GetMenus()->Remove(menus->GetItem(i));
  UpdateMenu();
  UpdateDockMenu();
  CJxUIToolbarItemCollectionImpl* toolbars = group->GetToolbarsImpl();
  for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
    for (auto& entry : m_workspaces)
      entry.second->GetToolbars()->Remove(toolbars->GetItem(i));
    // The widget goes while its item still exists, after the workspaces have let go of the item.
    DestroyToolbar(toolbars->GetItem(i));
  }
  // Can find the workspaces that lived on this group alone only once its menus and toolbars have
  // left them.
  RemoveEmptyWorkspaces();
  if (m_baseGroup)
    m_baseGroup->RemovePartialFile(group->GetFileName());
  m_groups.erase(name);
  // A section item owned by this group would dangle after the delete below, so its slot is set to
  // null; the slot itself stays.
  for (auto& section : m_menuSectionItems)
    if (section.second && dynamic_cast<CJxUIMenuItemImpl*>(section.second) &&
        static_cast<CJxUIMenuItemImpl*>(section.second)->GetOwnerGroup() == group)
      section.second = nullptr;
  delete group;
  // Runs after the group has left the map, so the override keys are placed from the groups that
  // remain.
  CJxTempOverrideKey::PlaceAll();
  return true;
}

void CJxUIImpl::RemoveEmptyWorkspaces()
{
  // A workspace that no group feeds any more is no longer offered; its file
  // stays, so that nothing the user saved is lost with a partial file.
  std::vector<CJxUIWorkspaceImpl*> empty;
  // The empty ones are gathered first, because erasing from the map inside this walk would break
  // its iterator.
  for (auto& entry : m_workspaces)
    if (entry.second && entry.second->GetToolbars()->GetCount() == 0 && entry.second->GetMenus()->GetCount() == 0)
      empty.push_back(entry.second);
  for (CJxUIWorkspaceImpl* workspace : empty) {
    if (workspace == m_currentWorkspace) {
      // The fallback must not be the workspace about to be deleted; in that case none is current.
      // If the fallback is itself empty and comes later in the list, its own turn ends with none
      // as well.
      CJxUIWorkspace* fallback = GetWorkspace(CJxString(L"Drafting and Annotation"));
      SetCurrentWorkspace(fallback != workspace ? fallback : nullptr);
    }
    // Erased by name before the delete, since the key is read from the object.
    m_workspaces.erase(workspace->GetName());
    delete workspace;
  }
}

CJxUIGroup* CJxUIImpl::GetStartUpGroup() { return m_noDocumentGroup; }
CJxUIWorkspace* CJxUIImpl::GetStartUpWorkspace() { return m_noDocumentWorkspace; }
CJxUIGroup* CJxUIImpl::GetGroup(const CJxString& name) const { return GetGroupImpl(name); }

CJxUIGroupImpl* CJxUIImpl::GetGroupImpl(const CJxString& name) const
{
  auto it = m_groups.find(name);
  return it == m_groups.end() ? nullptr : it->second;
}

CJxUIGroupImpl* CJxUIImpl::GetGroupImplById(const CJxString& id) const
{
  // The map is keyed by name, so an id needs a walk over all groups.
  for (const auto& entry : m_groups)
    if (entry.second && entry.second->GetId() == id)
      return entry.second;
  return nullptr;
}

// The caller owns the iterator and has to delete it. The start-up group is handed over separately,
// being outside the map.
CJxUIIterator<CJxUIGroup>* CJxUIImpl::CreateGroupIterator(bool includeStartUp) const
{
  return new CJxUIIteratorImpl<CJxUIGroup, GroupMap>(m_groups, includeStartUp ? m_noDocumentGroup : nullptr);
}

// As with groups, a name already taken is refused and the caller keeps the object.
bool CJxUIImpl::AddWorkspace(CJxUIWorkspace* workspace)
{
  auto* impl = dynamic_cast<CJxUIWorkspaceImpl*>(workspace);
  if (!impl || GetWorkspaceImpl(impl->GetName()))
    return false;
  m_workspaces[impl->GetName()] = impl;
  return true;
}

bool CJxUIImpl::RemoveWorkspace(CJxUIWorkspace* workspace)
{
  if (!workspace)
    return false;
  // Looked up by name, so what is removed is the workspace registered under that name.
  auto it = m_workspaces.find(workspace->GetName());
  if (it == m_workspaces.end() || !it->second)
    return false;
  CJxUIWorkspaceImpl* removed = it->second;
  m_workspaces.erase(it);
  // No replacement is chosen here; the caller has to set a new current workspace if one is wanted.
  if (removed == m_currentWorkspace)
    m_currentWorkspace = nullptr;
  // Deletes the file as well, unlike RemoveEmptyWorkspaces, which leaves files in place. The
  // object itself is not freed here.
  removed->DeleteWorkspaceFile();
  return true;
}

CJxUIWorkspace* CJxUIImpl::GetWorkspace(const CJxString& name) const { return GetWorkspaceImpl(name); }

CJxUIIterator<CJxUIWorkspace>* CJxUIImpl::CreateWorkspaceIterator(bool includeStartUp) const
{
  return new CJxUIIteratorImpl<CJxUIWorkspace, WorkspaceMap>(m_workspaces,
                                                              includeStartUp ? m_noDocumentWorkspace : nullptr);
}

// Null is allowed and clears the current workspace, but the profile then keeps the last name, so
// the user's choice is still there for the next start.
void CJxUIImpl::SetCurrentWorkspace(CJxUIWorkspace* workspace)
{
  m_currentWorkspace = workspace;
  if (QMainWindow* window = mainFrameWindow())
    if (window->windowState() & Qt::WindowFullScreen) {
      // Leaving full screen ends the clean screen too. Were the flag left on,
      // GetVisibleToolbarCollection would go on giving null.
      m_cleanScreenState = false;
      // Only the full-screen bit is cleared, so a maximized window stays maximized.
      window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    }
  if (workspace)
    if (CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile())
      profile->SetCurrentWorkspace(workspace->GetName());
}

CJxString CJxUIImpl::CreateUniqueID() const { return CJxString(QUuid::createUuid().toString()); }

// Factories

CJxUIGroup* CJxUIImpl::CreateGroup(const CJxString& name, const CJxString& fileName) const
{
  // Only makes the group. It is not known to the manager until AddGroup takes it, and the same
  // holds for workspaces and AddWorkspace.
  return new CJxUIGroupImpl(name, fileName);
}

CJxUIGroup* CJxUIImpl::CreateRuntimeGroup(const CJxString& name) const
{
  auto* group = new CJxUIGroupImpl(name, CJxString());
  // The mark keeps AddGroup from listing the group, which has no file, among the partial files.
  group->SetRuntimeGroup(true);
  return group;
}

CJxUIWorkspace* CJxUIImpl::CreateWorkspace(const CJxString& name, const CJxString& fileName) const
{
  return new CJxUIWorkspaceImpl(name, fileName);
}

CJxUIItemDefinition* CJxUIImpl::CreateItemDefinition(const CJxString& id, CJxUIContext* context) const
{
  // Without a context the definition gets the manager's own default one. The cast is needed
  // because this method is const while the definition takes a changeable context.
  auto* definition =
    new CJxUIItemDefinitionImpl(id, context ? context : const_cast<CJxUIContextImpl*>(&m_defaultContext));
  Fire_OnItemDefinitionCreated(definition);
  return definition;
}

void CJxUIImpl::DestroyItemDefinition(CJxUIItemDefinition* definition)
{
  // Reactors are told first, while the definition is still whole and can be read.
  Fire_OnItemDefinitionAboutToDestroy(definition);
  // No shortcut object may run a definition that is gone.
  if (auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    CJxShortcut::DefinitionDestroyed(impl);
  delete definition;
}

bool CJxUIImpl::RemoveItemDefinition(CJxUIItemDefinition* definition)
{
  auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
  // A definition that something still refers to is refused, so no item loses the definition it
  // uses.
  if (!impl || impl->NumRefs() != 0)
    return false;
  bool removed = false;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator(true));
  // Remove stands on the left of the || so that it runs for every group; the other way round the
  // first success would stop the later ones.
  for (; !groups->Done(); groups->Next())
    if (auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem()))
      removed = group->GetUIItemDefinitionsImpl()->Remove(impl) || removed;
  return removed;
}

CJxUIMenuItem* CJxUIImpl::CreateMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                         const CJxString& uid) const
{
  auto* item = new CJxUIMenuItemImpl(type, dxfName, command, uid);
  Fire_OnMenuItemCreated(item);
  return item;
}

void CJxUIImpl::DestroyMenuItem(CJxUIMenuItem* item)
{
  Fire_OnMenuItemAboutToDestroy(item);
  if (!item)
    return;
  // Clears the item from the section slots, so that GetMenuSectionItem does not hand out a deleted
  // item.
  for (auto& section : m_menuSectionItems)
    if (section.second == item)
      section.second = nullptr;
  delete item;
}

CJxUIToolbarItem* CJxUIImpl::CreateToolbarItem(_ToolbarType type, const CJxString& uid) const
{
  auto* item = new CJxUIToolbarItemImpl(type, uid);
  Fire_OnToolbarItemCreated(item);
  return item;
}

void CJxUIImpl::DestroyToolbarItem(CJxUIToolbarItem* item)
{
  if (!item)
    return;
  // Told while the item and its widget both still exist.
  Fire_OnToolbarItemAboutToDestroy(item);
  auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
  QMainWindow* window = mainFrameWindow();
  // The widget is found by object name but destroyed only if it serves this very item, since
  // another item may bear the same name.
  if (impl && window && !impl->GetObjectName().empty())
    if (auto* toolbar = window->findChild<CJxToolBarImpl*>(impl->GetObjectName().toQString()))
      if (toolbar->GetToolbarItem() == item)
        DestroyToolbar(item);
  delete item;
}

CJxUIAccelerator* CJxUIImpl::CreateAccelerator(CJxUIItemDefinition* definition, const CJxString& uid) const
{
  auto* accelerator = new CJxUIAcceleratorImpl(uid);
  accelerator->SetDefinition(definition);
  return accelerator;
}

void CJxUIImpl::DestroyAccelerator(CJxUIAccelerator* accelerator) { delete accelerator; }

// Gives a window the key bindings of all registered groups, then the predefined function keys of
// the main window. The shortcuts made for the groups come first, because the second part leaves
// their keys alone.
void CJxUIImpl::CreateShortcutsForWidget(QWidget* widget)
{
  if (!widget)
    return;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator());
  for (; !groups->Done(); groups->Next()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem());
    CJxUIAcceleratorsCollectionImpl* bindings = group ? group->GetAcceleratorsImpl() : nullptr;
    for (unsigned int i = 0; bindings && i < bindings->GetCount(); ++i) {
      // Every binding the groups hold, an obsolete one too (one marked so
      // in its file never joined its group).
      CJxUIAcceleratorImpl* binding = bindings->GetItemImpl(i);
      // A binding without a key has nothing to react to.
      if (binding->GetKeySequence().isEmpty())
        continue;
      // The portable text is the same in every interface language, so it can serve as the object
      // name by which the shortcut of a key is found again.
      const QString name = binding->GetKeySequence().toString(QKeySequence::PortableText);
      // The newest binding of a key holds it, as on every other window.
      if (auto* old = qobject_cast<CJxShortcut*>(widget->findChild<QShortcut*>(name)))
        old->Discard();
      // Qt treats two enabled shortcuts on one key in one window as ambiguous, which is why the
      // older one was discarded first. Groups come in order of name, so for a key bound twice the
      // later group wins.
      auto* shortcut = new CJxShortcut(dynamic_cast<CJxUIItemDefinitionImpl*>(binding->GetDefinition()),
                                       binding->GetKeySequence(), widget, nullptr, nullptr, Qt::WindowShortcut);
      shortcut->setObjectName(name);
    }
  }
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // Counting through the keys relies on the values from kF1 to kF11 being consecutive.
  for (int key = CJxPredefinedShortcut::kF1; window && key <= CJxPredefinedShortcut::kF11; ++key) {
    const QString name = CJxPredefinedShortcut::NameOf(CJxPredefinedShortcut::_KeySequence(key));
    // Two conditions: the main window's shortcut of that name is still the predefined one and not
    // a user's binding, and the widget has no shortcut for the key yet. So a group binding for F3
    // made above keeps F3.
    if (qobject_cast<CJxPredefinedShortcut*>(window->findChild<QShortcut*>(name)) && !widget->findChild<QShortcut*>(name))
      new CJxPredefinedShortcut(CJxPredefinedShortcut::_KeySequence(key), widget, nullptr, nullptr, Qt::WindowShortcut);
  }
}

CJxUIItemDefinition* CJxUIImpl::CreateRuntimeItemDefinition(const CJxString& id, CJxUIContext* context) const
{
  // Reactors hear of the new definition inside this call, before it is marked as a runtime one.
  CJxUIItemDefinition* definition = CreateItemDefinition(id, context);
  // The static cast holds because CreateItemDefinition makes no other type.
  static_cast<CJxUIItemDefinitionImpl*>(definition)->SetRuntime();
  return definition;
}

void CJxUIImpl::DestroyRuntimeItemDefinition(CJxUIItemDefinition* definition) { DestroyItemDefinition(definition); }

CJxUIMenuItem* CJxUIImpl::CreateRuntimeMenuItem(_MenuType type, const CJxString& dxfName, const CJxString& command,
                                                const CJxString& uid) const
{
  // As with definitions, the creation is announced before the runtime mark is set.
  CJxUIMenuItem* item = CreateMenuItem(type, dxfName, command, uid);
  static_cast<CJxUIMenuItemImpl*>(item)->SetRuntime();
  return item;
}

void CJxUIImpl::DestroyRuntimeMenuItem(CJxUIMenuItem* item)
{
  // A runtime item belongs to its maker, not to the collection that lists
  // it: it leaves that collection before it goes.
  if (auto* impl = dynamic_cast<CJxUIMenuItemImpl*>(item)) {
    // A submenu entry is listed by its parent, not by a group, so it has to leave there
    // separately.
    if (CJxUIMenuItemImpl* parent = impl->GetParentImpl())
      parent->GetChildren()->Remove(impl);
    // The start-up group is included, as a runtime item may have been put into its menus too.
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator(true));
    for (; !groups->Done(); groups->Next()) {
      groups->GetItem()->GetMenus()->Remove(impl);
      groups->GetItem()->GetContextMenus()->Remove(impl);
    }
    // Nor does it hold its definition any more: a user command it ran may
    // be given up after it (its maker lets go of what it destroyed first).
    impl->SetDefinition(nullptr);
  }
  // Tells the reactors, clears the section slots and deletes the item.
  DestroyMenuItem(item);
}

CJxUIToolbarItem* CJxUIImpl::CreateRuntimeToolbarItem(_ToolbarType type) const
{
  // A runtime toolbar item is made with an empty uid.
  CJxUIToolbarItem* item = CreateToolbarItem(type, CJxString());
  static_cast<CJxUIToolbarItemImpl*>(item)->SetRuntime();
  return item;
}

void CJxUIImpl::DestroyRuntimeToolbarItem(CJxUIToolbarItem* item)
{
  if (!item)
    return;
  // Hidden first, while the item is still listed and its widget still exists. The lists let go of
  // it next and the delete comes last.
  item->SetVisible(false);
  std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(CreateWorkspaceIterator(true));
  // Every workspace is visited, not just the current one, since each keeps a toolbar list of its
  // own.
  for (; !workspaces->Done(); workspaces->Next())
    workspaces->GetItem()->GetToolbars()->Remove(item);
  // Nor may a group go on listing it.
  if (auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item))
    if (CJxUIToolbarItemImpl* parent = impl->GetParentImpl())
      parent->GetChildren()->Remove(impl);
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(CreateGroupIterator(true));
  for (; !groups->Done(); groups->Next())
    groups->GetItem()->GetToolbars()->Remove(item);
  // By now no list walked above holds the item; this call removes its widget and frees it.
  DestroyToolbarItem(item);
}

// Reactors

void CJxUIImpl::AddUIReactor(CJxUIReactor* reactor)
{
  // A reactor is kept once, however often it is added, so it is told once per event and a single
  // removal is enough. The manager does not own it.
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CJxUIImpl::RemoveUIReactor(CJxUIReactor* reactor)
{
  // Removing a reactor that was not added does nothing.
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it != m_reactors.end())
    m_reactors.erase(it);
}

// By position, the end read anew after each call: a reactor may add or
// remove reactors while it is told.
template <class F> void CJxUIImpl::ForEachReactor(F&& notify) const
{
  // With two reactors, if the first adds a third, the size read next is 3 and the new one is told
  // in the same round. The pointer is copied out before the call because adding may move the
  // vector's storage.
  for (size_t i = 0; i < m_reactors.size(); ++i)
    if (CJxUIReactor* reactor = m_reactors[i])
      notify(reactor);
}

void CJxUIImpl::Fire_OnItemDefinitionCreated(CJxUIItemDefinition* definition) const
{
  // The lambda may capture by reference, here and in the methods below, because ForEachReactor
  // makes its calls before it returns and keeps nothing.
  ForEachReactor([&](CJxUIReactor* r) { r->OnItemDefinitionCreated(definition); });
}
void CJxUIImpl::Fire_OnMenuItemCreated(CJxUIMenuItem* item) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnMenuItemCreated(item); });
}
void CJxUIImpl::Fire_OnToolbarItemCreated(CJxUIToolbarItem* item) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnToolbarItemCreated(item); });
}
void CJxUIImpl::Fire_OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item) const
{
  // Reactors must drop their pointers to the item during this call; DestroyToolbarItem deletes it
  // afterwards.
  ForEachReactor([&](CJxUIReactor* r) { r->OnToolbarItemAboutToDestroy(item); });
}
void CJxUIImpl::Fire_OnItemDefinitionAboutToDestroy(CJxUIItemDefinition* definition) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnItemDefinitionAboutToDestroy(definition); });
}
void CJxUIImpl::Fire_OnMenuItemAboutToDestroy(CJxUIMenuItem* item) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnMenuItemAboutToDestroy(item); });
}
void CJxUIImpl::Fire_OnToolbarVisibilityChnaged(CJxUIToolbarItem* item, bool visible) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnToolbarVisibilityChanged(item, visible); });
}
void CJxUIImpl::Fire_OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnToolbarWidgetCreated(item, toolbar); });
}
void CJxUIImpl::Fire_OnSubMenuAboutToShow(CJxUIMenuItem* item) const
{
  ForEachReactor([&](CJxUIReactor* r) { r->OnSubMenuAboutToShow(item); });
}
void CJxUIImpl::Fire_OnInterfaceAboutToReload() const
{
  ForEachReactor([](CJxUIReactor* r) { r->OnInterfaceAboutToReload(); });
}
void CJxUIImpl::Fire_OnInterfaceReloaded() const
{
  ForEachReactor([](CJxUIReactor* r) { r->OnInterfaceReloaded(); });
}

// Visibility

CJxUIWorkspace* CJxUIImpl::WorkspaceInUse() const
{
  // In state 1 the current workspace is used if there is one. In any other state the start-up
  // workspace comes first and the current one only stands in for it.
  if (m_layoutState == 1 && m_currentWorkspace)
    return m_currentWorkspace;
  // Without a start-up menu the layout with drawings stays shown, with its
  // menus and toolbars.
  return m_noDocumentWorkspace ? m_noDocumentWorkspace : m_currentWorkspace;
}

CJxUIMenuItemCollection* CJxUIImpl::GetVisibleMenuCollection()
{
  // Null when there is neither a current nor a start-up workspace.
  CJxUIWorkspace* workspace = WorkspaceInUse();
  return workspace ? workspace->GetMenus() : nullptr;
}

CJxUIToolbarItemCollection* CJxUIImpl::GetVisibleToolbarCollection()
{
  // A clean screen shows no toolbars. The null can go straight to SetVisible for a collection,
  // which ignores it.
  if (m_cleanScreenState)
    return nullptr;
  CJxUIWorkspace* workspace = WorkspaceInUse();
  return workspace ? workspace->GetToolbars() : nullptr;
}

// Carries out the showing or hiding of one toolbar, either through the Tool Matrix or on its own
// widget, and then brings the menu's check mark into line.
void CJxUIImpl::SetVisible(CJxUIToolbarItem* item, bool visible)
{
  auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
  if (!impl)
    return;
  QMainWindow* window = mainFrameWindow();
  CJxToolBarImpl* toolbar = window && !impl->GetObjectName().empty()
                              ? window->findChild<CJxToolBarImpl*>(impl->GetObjectName().toQString())
                              : nullptr;
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  // Without a profile the mode counts as off.
  const bool topLevel = profile && profile->GetPreferences()->System()->GetTopLevelMode();
  CJxMatrixToolbar* matrix = GetMatrixToolbar();
  // The matrix is used for items that live in it and, in top-level mode, also for toolbars whose
  // widget is not floating. A toolbar that has neither place nor widget is left alone.
  if (impl->IsInMatrixToolbar() || (topLevel && toolbar && !toolbar->isFloating())) {
    if (matrix) {
      // Inserted only when it is to be shown; hiding a toolbar the matrix does not hold adds
      // nothing.
      if (!matrix->HasToolbar(impl->GetUID()) && visible)
        matrix->InsertToolbar(impl, impl->GetMatrixToolbarIndex());
      matrix->setToolbarVisible(impl->GetUID(), visible);
      // A toolbar shows in the palette, never beside it as well (a kept
      // window arrangement may have shown its widget).
      if (toolbar && !toolbar->isHidden() && impl->IsInMatrixToolbar())
        toolbar->HideQuietly();
    }
  } else if (toolbar) {
    toolbar->setVisible(visible);
  }
  // Set on every route, because a toolbar shown in the matrix has a hidden widget, and the
  // widget's own visibility would leave the check mark wrong.
  if (toolbar)
    toolbar->toggleViewAction()->setChecked(visible);
}

void CJxUIImpl::SetVisible(CJxUIToolbarItemCollection* toolbars, bool visible)
{
  if (!toolbars)
    return;
  // Each item is told through its own SetVisible, so the item's state changes along with the
  // display.
  for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
    if (CJxUIToolbarItem* item = toolbars->GetItem(i))
      item->SetVisible(visible);
}

// The new visibility passed in is not used; the workspace's entry reads the state itself in
// UpdateCurrentState.
void CJxUIImpl::OnDockWidgetVisibilityChanged(const CJxString& objectName, bool)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  auto* workspace = dynamic_cast<CJxUIWorkspaceImpl*>(m_currentWorkspace);
  // With no document open the change is not recorded in the current workspace.
  if (!workspace || !manager || manager->GetDocumentCount() == 0)
    return;
  // Docks hidden with a window that is not shown keep the workspace's word.
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // In top-level mode the main window may be hidden during normal work, so there an initialized
  // window is enough.
  if (!window ||
      !(window->isVisible() || (window->GetDocumentWindowManager()->IsTopLevelMode() && window->IsInitialized())))
    return;
  // A dock the workspace has no entry for is ignored.
  if (CJxUIDockableWindowImpl* entry = workspace->GetDockableWindowsImpl()->GetByObjectName(objectName))
    entry->UpdateCurrentState();
}

CJxUIMenuItem* CJxUIImpl::GetMenuSectionItem(int section) const
{
  // Only section 0 is kept; other numbers give null here and are ignored by SetMenuSectionItem.
  auto it = m_menuSectionItems.find(section);
  return section == 0 && it != m_menuSectionItems.end() ? it->second : nullptr;
}

void CJxUIImpl::SetMenuSectionItem(int section, CJxUIMenuItem* item)
{
  if (section == 0)
    m_menuSectionItems[0] = item;
}

// What the model asks of the main window

CJxMatrixToolbar* CJxUIImpl::GetMatrixToolbar() const
{
  // Null until there is a main window, so each method that uses the matrix tests the result.
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  return window ? window->GetMatrixToolbar() : nullptr;
}

bool CJxUIImpl::IsMatrixToolbarAccepting() const
{
  CJxMatrixToolbar* matrix = GetMatrixToolbar();
  return matrix && matrix->isAcceptingToolbars();
}

int CJxUIImpl::GetMatrixToolbarIndexOf(const CJxString& uid) const
{
  CJxMatrixToolbar* matrix = GetMatrixToolbar();
  // Without a matrix the answer is -1, as no index can be given.
  return matrix ? matrix->GetIndexOf(uid) : -1;
}

void CJxUIImpl::RemoveFromMatrixToolbar(const CJxString& uid)
{
  if (CJxMatrixToolbar* matrix = GetMatrixToolbar())
    matrix->RemoveToolbar(uid);
}

QToolBar* CJxUIImpl::GetToolbarWidget(const CJxString& objectName) const
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  // Finds only toolbars of our own class; a plain QToolBar with the same object name is passed
  // over.
  return window ? window->findChild<CJxToolBarImpl*>(objectName.toQString()) : nullptr;
}

// Lists the windows that need key bindings of their own: the main window first, then a second
// command window if there is one. In top-level mode the command window, properties, matrix and
// document frames follow, since a shortcut bound to one window does not act in another.
QList<QWidget*> CJxUIImpl::GetAcceleratorWindows() const
{
  QList<QWidget*> windows;
  CJxMainWindowImpl* main = CJxMainWindowImpl::GetInstance();
  if (!main)
    return windows;
  windows << main->GetQWidget();
  CJxCommandWindow* commands = main->GetCommandWindow();
  if (commands && commands->GetSecondCommandWindow())
    windows << commands->GetSecondCommandWindow();
  CJxDocumentWindowManager* manager = main->GetDocumentWindowManager();
  if (manager && manager->IsTopLevelMode()) {
    if (commands)
      windows << commands;
    if (QWidget* properties = main->GetPropertiesWindow())
      windows << properties;
    if (CJxMatrixToolbar* matrix = main->GetMatrixToolbar())
      windows << matrix;
    for (QMainWindow* frame : manager->GetTopLevelWindows())
      windows << frame;
  }
  return windows;
}

bool CJxUIImpl::CheckEvents(bool mouse, bool wheel, bool motion, bool key)
{
  // A cursor that has moved since the last reset counts as activity even if no event was seen.
  // Reset at 100,100 and now at 101,100 gives true when mouse or motion is asked for; wheel and
  // key alone do not look at the cursor.
  if ((mouse || motion) && QCursor::pos() != m_resetCursor)
    return true;
  // Without an event handler the remaining answer is false.
  return m_eventHandler && m_eventHandler->CheckEvents(mouse, wheel, motion, key);
}

void CJxUIImpl::ResetEvents()
{
  // Position and handler are reset together, so that both tests in CheckEvents measure from the
  // same moment.
  m_resetCursor = QCursor::pos();
  if (m_eventHandler)
    m_eventHandler->ResetEvents();
}
