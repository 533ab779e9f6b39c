#pragma once
// What the host interface's palette and toolbar operations, and the
// automation helper, need of the main window above it: a toolbar's widget,
// the Tool Matrix with its views and entries, the workspaces' references
// to a UI group unloaded, and a dock window kept visible while the window starts. The main window
// registers who answers; without one there is no window to act on.
#include <CJxString.h>

class CJxUIGroup;
class CJxUIToolbarItem;
class QMainWindow;
class QToolBar;
class QWidget;

class CJxToolbarHostHook {
public:
  virtual QMainWindow* MainWindow() const = 0;
  // The toolbar's widget among the main window's, by its object name.
  virtual QToolBar* ToolbarWidget(CJxUIToolbarItem* item) const = 0;
  // The Tool Matrix widget (inside its dock), null without one.
  virtual QWidget* MatrixToolbar() const = 0;
  virtual bool IsMatrixSmallView() const = 0;
  // Takes the toolbar out of the Tool Matrix, clearing its flag; nothing
  // for one that is not in it.
  virtual void RemoveFromMatrix(const CJxString& uid) = 0;
  // Shows the toolbar's entry expanded or small; false when it has none.
  virtual bool ExpandInMatrix(const CJxString& uid, bool expand) = 0;
  // Every workspace, the start-up one included, drops its references to
  // the group, so that the saved workspace files no longer list what was
  // unloaded from it.
  virtual void ForgetGroupInWorkspaces(CJxUIGroup* group) = 0;
  // A dock window of the main window stays visible through its start-up;
  // nothing once the main window is initialised, or for another widget.
  virtual void SetVisibleOnStartup(QWidget* widget) = 0;

  // The main window's; null while there is none.
  static CJxToolbarHostHook* Get();
  static void SetProvider(CJxToolbarHostHook* (*provider)());

protected:
  ~CJxToolbarHostHook() = default;
};
