// The main window's answers to the host interface's palette and toolbar
// operations: toolbar widgets by their items' object names, the Tool
// Matrix of the main window and the workspaces of the UI manager.
#include "CJxDockWidgetImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxToolbarHostHook.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <QToolBar>
#include <memory>

namespace {

// Holds no state: the main window and its matrix are looked up at every call, so nothing here has
// to be reset when they come or go.
class ToolbarHost : public CJxToolbarHostHook {
public:
  QMainWindow* MainWindow() const override { return CJxMainWindowImpl::GetInstance(); }

  QToolBar* ToolbarWidget(CJxUIToolbarItem* item) const override
  {
    // Items of another implementation have no object name to search by, and an item with an empty
    // one cannot be matched to its widget; both give null.
    auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
    QMainWindow* window = MainWindow();
    if (!impl || !window || impl->GetObjectName().empty())
      return nullptr;
    return window->findChild<QToolBar*>(impl->GetObjectName().toQString());
  }

  QWidget* MatrixToolbar() const override { return matrix(); }

  bool IsMatrixSmallView() const override
  {
    CJxMatrixToolbar* m = matrix();
    return m && m->isSmallView();
  }

  void RemoveFromMatrix(const CJxString& uid) override
  {
    if (CJxMatrixToolbar* m = matrix())
      m->RemoveToolbar(uid);
  }

  // The result tells whether the matrix has an entry for the uid, not whether its expansion
  // changed.
  bool ExpandInMatrix(const CJxString& uid, bool expand) override
  {
    CJxMatrixToolbar* m = matrix();
    CJxMatrixToolbarWidget* entry = m ? m->GetMatrixTooBarWidget(uid) : nullptr;
    if (!entry)
      return false;
    entry->expandToolbar(expand);
    return true;
  }

  void ForgetGroupInWorkspaces(CJxUIGroup* group) override
  {
    auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    if (!impl || !ui)
      return;
    // The true includes the start-up workspace, which is kept outside the manager's map. The
    // iterator belongs to the caller.
    std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(ui->CreateWorkspaceIterator(true));
    for (; !workspaces->Done(); workspaces->Next())
      if (auto* workspace = dynamic_cast<CJxUIWorkspaceImpl*>(workspaces->GetItem()))
        workspace->ForgetGroup(impl->GetId());
  }

  void SetVisibleOnStartup(QWidget* widget) override
  {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    // Once the window is initialized the request is ignored, as it is for a widget that is not one
    // of our docks.
    if (auto* dock = dynamic_cast<CJxDockWidgetImpl*>(widget))
      if (window && !window->GetInitialized())
        dock->SetForceVisible(true);
  }

private:
  static CJxMatrixToolbar* matrix()
  {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    return window ? window->GetMatrixToolbar() : nullptr;
  }
};

CJxToolbarHostHook* toolbarHost()
{
  // One shared object, handed out only while a main window exists.
  static ToolbarHost host;
  return CJxMainWindowImpl::GetInstance() ? &host : nullptr;
}

} // namespace

// Registers the function and not the object, so this can run from the UI manager's constructor
// before there is a main window.
void JxRegisterToolbarHost() { CJxToolbarHostHook::SetProvider(&toolbarHost); }
