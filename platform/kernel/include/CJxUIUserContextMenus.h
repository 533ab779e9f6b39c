#pragma once
// The add-ins' entries of the context menus, as the user-interface manager
// keeps them: one context for every default context menu, one per object
// class name and one per command name (upper-cased). Adding under a name
// replaces the context held there; the contexts are not owned. The manager
// that keeps them implements this beside CJxUI.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxUIContext;

class JXKERNEL_API CJxUIUserContextMenus {
public:
  virtual ~CJxUIUserContextMenus();
  virtual void AddUserDefaultContextMenu(CJxUIContext* context) = 0;
  virtual void RemoveUserDefaultContextMenu(CJxUIContext* context) = 0;
  virtual void AddUserObjectContextMenu(const CJxString& name, CJxUIContext* context) = 0;
  virtual void RemoveUserObjectContextMenu(const CJxString& name, CJxUIContext* context) = 0;
  virtual void AddUserCommandContextMenu(const CJxString& name, CJxUIContext* context) = 0;
  virtual void RemoveUserCommandContextMenu(const CJxString& name, CJxUIContext* context) = 0;
};
