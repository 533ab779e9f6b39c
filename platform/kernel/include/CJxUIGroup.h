#pragma once
// A group of the user-interface model: the content of one customisation
// file, its command definitions and the menus and toolbars that run them.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIAcceleratorsCollection;
class CJxUIButtonsCollection;
class CJxUIDoubleClickActionsCollection;
class CJxUIImageItemCollection;
class CJxUITabletMenusCollection;
class CJxUITempOverrideKeysCollection;
class CJxUIItemDefinition;
class CJxUIItemDefinitionCollection;
class CJxUIMenuItemCollection;
class CJxUIToolbarItemCollection;
class CJxUIRibbonTabCollection;
class CJxUIRibbonPanelCollection;
class CJxUIRibbonQuickAccessBarCollection;
class CJxUIRibbonSystemMenuItemCollection;

class JXKERNEL_API CJxUIGroup {
public:
  virtual ~CJxUIGroup();
  virtual CJxString GetName() const = 0;
  virtual CJxString GetFileName() const = 0;
  virtual bool IsBaseGroup() const = 0;
  virtual CJxUIItemDefinitionCollection* GetUIItemDefinitions() = 0;
  virtual CJxUIToolbarItemCollection* GetToolbars() = 0;
  virtual CJxUIMenuItemCollection* GetMenus() = 0;
  virtual CJxUIMenuItemCollection* GetContextMenus() = 0;
  // The group has no ribbon: null.
  virtual CJxUIRibbonTabCollection* GetRibbonTabs() = 0;
  virtual CJxUIRibbonPanelCollection* GetRibbonPanels() = 0;
  virtual CJxUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() = 0;
  virtual CJxUIDoubleClickActionsCollection* GetDoubleClickActions() = 0;
  // The mouse clicks without Shift or Ctrl, as GetMouseClicks gives them.
  virtual CJxUIButtonsCollection* GetMouseButtons() = 0;
  virtual CJxUIButtonsCollection* GetMouseClicks() = 0;
  virtual CJxUIButtonsCollection* GetMouseShiftClicks() = 0;
  virtual CJxUIButtonsCollection* GetMouseCtrlClicks() = 0;
  virtual CJxUIButtonsCollection* GetMouseCtrlShiftClicks() = 0;
  virtual CJxUIAcceleratorsCollection* GetAccelerators() = 0;
  virtual CJxUITabletMenusCollection* GetTabletMenus() = 0;
  virtual CJxUIButtonsCollection* GetTabletClicks() = 0;
  virtual CJxUIButtonsCollection* GetTabletShiftClicks() = 0;
  virtual CJxUIButtonsCollection* GetTabletCtrlClicks() = 0;
  virtual CJxUIButtonsCollection* GetTabletCtrlShiftClicks() = 0;
  virtual CJxUITempOverrideKeysCollection* GetTempOverrideKeys() = 0;
  // The definition run by a double click of the middle button; null for none.
  virtual CJxUIItemDefinition* GetMiddleButtonDoubleClickAction() = 0;
  virtual void SetMiddleButtonDoubleClickAction(CJxUIItemDefinition* definition) = 0;
  virtual CJxUIImageItemCollection* GetImageItems() = 0;
  virtual bool IsRuntimeGroup() const = 0;
  virtual CJxUIRibbonSystemMenuItemCollection* GetRibbonSystemMenuItems() = 0;
};
