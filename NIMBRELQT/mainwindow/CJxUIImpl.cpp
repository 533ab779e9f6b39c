#include "CJxUIImpl.h"
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <CJxLanguageManager.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <CJxUIWorkspaceIterator.h>
#include <QCoreApplication>
#include <QDir>
#include <QToolBar>
#include <QWidget>

namespace {

typedef std::map<QString, std::unique_ptr<CJxUIWorkspaceImpl>> Workspaces;

// Visits the registered workspaces in ascending name order.
class WorkspaceIterator : public CJxUIWorkspaceIterator {
public:
  explicit WorkspaceIterator(const Workspaces& workspaces)
    : m_at(workspaces.begin()), m_end(workspaces.end()) {}
  bool Done() const override { return m_at == m_end; }
  CJxUIWorkspace* GetItem() const override { return Done() ? nullptr : m_at->second.get(); }
  void Next() override
  {
    if (!Done())
      ++m_at;
  }

private:
  Workspaces::const_iterator m_at, m_end;
};

CJxProfileImpl* currentProfile()
{
  CJxApplication* app = GetApp();
  return app ? app->GetJxSystemServicesImpl()->GetJxProfileManagerImpl()->ProfileGetCurrent() : nullptr;
}

QWidget* mainWindow()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

} // namespace

CJxUIImpl::CJxUIImpl() = default;
CJxUIImpl::~CJxUIImpl() = default;

CJxString CJxUIImpl::GetLanguage(int* language)
{
  int id = 0;
  if (language) {
    id = *language;
  } else if (GetApp() && GetApp()->GetJxSystemServicesImpl()->GetHostAppServicesImpl()) {
    id = GetApp()->GetJxSystemServicesImpl()->GetHostAppServicesImpl()->getLANGUAGE();
  }
  if (id == 0)
    id = GetLanguageManager()->GetSystemLangId();
  return CJxString(GetLanguageManager()->GetInfoByLangId(id).folder) + CJxString(QString(QDir::separator()));
}

void CJxUIImpl::LoadInterface()
{
  CJxString name;
  if (CJxProfileImpl* profile = currentProfile())
    profile->GetCurrentWorkspace(name);
  if (name.empty())
    name = CJxString(QCoreApplication::translate("CJxUIImpl", "Classic Default"));
  if (CJxUIWorkspaceImpl* named = GetWorkspace(name)) {
    SetCurrentWorkspace(named);
    return;
  }
  if (!m_workspaces.empty()) {
    SetCurrentWorkspace(m_workspaces.begin()->second.get());
    return;
  }
  auto* workspace = new CJxUIWorkspaceImpl(CJxString(L"Classic Default"), CJxString());
  AddWorkspace(workspace);
  SetCurrentWorkspace(workspace);
}

void CJxUIImpl::ClearInterface()
{
  m_currentWorkspace = nullptr;
  m_workspaces.clear();
}

void CJxUIImpl::SetCleanScreenState(bool on)
{
  QWidget* window = mainWindow();
  if (!window || on == m_cleanScreenState)
    return;
  m_cleanScreenState = on;
  window->setWindowState(on ? (window->windowState() | Qt::WindowFullScreen)
                            : (window->windowState() & ~Qt::WindowFullScreen));
}

CJxUIWorkspace* CJxUIImpl::GetCurrentWorkspace() const { return m_currentWorkspace; }

void CJxUIImpl::SetCurrentWorkspace(CJxUIWorkspace* workspace)
{
  m_currentWorkspace = workspace;
  if (QWidget* window = mainWindow())
    if (window->windowState() & Qt::WindowFullScreen) {
      m_cleanScreenState = false;
      window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    }
  if (workspace)
    if (CJxProfileImpl* profile = currentProfile())
      profile->SetCurrentWorkspace(workspace->GetName());
}

CJxUIWorkspaceIterator* CJxUIImpl::CreateWorkspaceIterator() const { return new WorkspaceIterator(m_workspaces); }

bool CJxUIImpl::AddWorkspace(CJxUIWorkspaceImpl* workspace)
{
  if (!workspace || GetWorkspace(workspace->GetName()))
    return false;
  m_workspaces[workspace->GetName().toQString()].reset(workspace);
  return true;
}

CJxUIWorkspaceImpl* CJxUIImpl::GetWorkspace(const CJxString& name) const
{
  auto it = m_workspaces.find(name.toQString());
  return it == m_workspaces.end() ? nullptr : it->second.get();
}

int CJxUIImpl::GetToolbarIconSize() const
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  if (!preferences)
    return -1;
  CJxPreferencesDisplay* display = preferences->Display();
  return display->GetUseLargeToolbarsButtons() ? display->GetLargeToolbarsIconSize() : display->GetSmallToolbarsIconSize();
}

void CJxUIImpl::UpdateToolbarsInternals()
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (!window)
    return;
  const int size = GetToolbarIconSize();
  if (size <= 0)
    return;
  window->setIconSize(QSize(size, size));
  for (QToolBar* toolbar : window->findChildren<QToolBar*>())
    toolbar->setIconSize(QSize(size, size));
}
