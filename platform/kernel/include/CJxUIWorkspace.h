#pragma once
// A workspace of the user interface: a named choice of the groups' menus and
// toolbars, and whether the status bar is shown.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIDockableWindowCollection;
class CJxUIMenuItemCollection;
class CJxUIToolbarItemCollection;
class CJxUIRibbonTabCollection;
class CJxUIRibbonQuickAccessBar;
class CJxUIRibbonSystemMenuItem;

class JXKERNEL_API CJxUIWorkspace {
public:
  virtual ~CJxUIWorkspace();
  virtual CJxString GetName() const = 0;
  virtual void SetName(const CJxString& name) = 0;
  virtual CJxString GetFileName() const = 0;
  virtual void SetFileName(const CJxString& fileName) = 0;
  virtual CJxString GetDescription() const = 0;
  virtual void SetDescription(const CJxString& description) = 0;
  // The menus of the menu bar and the toolbars shown, in order; the items
  // belong to their groups.
  virtual CJxUIMenuItemCollection* GetMenus() = 0;
  virtual CJxUIToolbarItemCollection* GetToolbars() = 0;
  // The workspace has no ribbon: null, and the setters do nothing.
  virtual CJxUIRibbonTabCollection* GetRibbonTabs() = 0;
  // The dock windows it shows and where, brought in line with the main
  // window's docks first.
  virtual CJxUIDockableWindowCollection* GetDockableWindows() = 0;
  virtual bool GetStatusBarVisible() const = 0;
  virtual void SetStatusBarVisible(bool visible) = 0;
  virtual CJxUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() = 0;
  virtual CJxUIRibbonSystemMenuItem* GetRibbonSystemMenu() = 0;
  virtual void SetRibbonQuickAccessBar(CJxUIRibbonQuickAccessBar* bar, CJxString groupId) = 0;
  virtual void SetRibbonSystemMenu(CJxUIRibbonSystemMenuItem* menu, CJxString groupId) = 0;
  virtual void RemoveRibbonQuickAccessBar(CJxString groupId, CJxString uid) = 0;
  virtual void RemoveRibbonSystemMenu(CJxString groupId, CJxString uid) = 0;
};
