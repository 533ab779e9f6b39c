// The main window's answers to the host interface's palette and toolbar
// operations: toolbar widgets by their items' object names and the Tool
// Matrix of the main window.
#include "CJxDockWidgetImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxToolbarHostHook.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <QToolBar>

namespace {

class ToolbarHost : public CJxToolbarHostHook {
public:
  QMainWindow* MainWindow() const override { return CJxMainWindowImpl::GetInstance(); }

  QToolBar* ToolbarWidget(CJxUIToolbarItem* item) const override
  {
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

  bool ExpandInMatrix(const CJxString& uid, bool expand) override
  {
    CJxMatrixToolbar* m = matrix();
    CJxMatrixToolbarWidget* entry = m ? m->GetMatrixTooBarWidget(uid) : nullptr;
    if (!entry)
      return false;
    entry->expandToolbar(expand);
    return true;
  }

  bool IsGroupEmpty(CJxUIGroup* group) const override
  {
    auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
    return impl && impl->HoldsNothing();
  }

  void SetVisibleOnStartup(QWidget* widget) override
  {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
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
  static ToolbarHost host;
  return CJxMainWindowImpl::GetInstance() ? &host : nullptr;
}

} // namespace

void JxRegisterToolbarHost() { CJxToolbarHostHook::SetProvider(&toolbarHost); }
