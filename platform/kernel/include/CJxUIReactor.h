#pragma once
// Listener of the user-interface manager: items of the model made and
// destroyed, toolbars shown, hidden and given their widgets, menus about to
// be shown, and the whole interface reloaded. Every event is empty by
// default.
#include "JxKernelExport.h"

class CJxUIItemDefinition;
class CJxUIMenuItem;
class CJxUIToolbarItem;
class QToolBar;

class JXKERNEL_API CJxUIReactor {
public:
  virtual ~CJxUIReactor();
  virtual void OnToolbarItemCreated(CJxUIToolbarItem*) {}
  virtual void OnItemDefinitionCreated(CJxUIItemDefinition*) {}
  virtual void OnMenuItemCreated(CJxUIMenuItem*) {}
  virtual void OnToolbarItemAboutToDestroy(CJxUIToolbarItem*) {}
  virtual void OnItemDefinitionAboutToDestroy(CJxUIItemDefinition*) {}
  virtual void OnMenuItemAboutToDestroy(CJxUIMenuItem*) {}
  virtual void OnToolbarVisibilityChanged(CJxUIToolbarItem*, bool) {}
  virtual void OnToolbarWidgetCreated(CJxUIToolbarItem*, QToolBar*) {}
  virtual void OnSubMenuAboutToShow(CJxUIMenuItem*) {}
  virtual void OnInterfaceAboutToReload() {}
  virtual void OnInterfaceReloaded() {}
};
