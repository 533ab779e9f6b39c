#pragma once
// Runs the command definitions of the user interface: menus, toolbars, keys
// and mouse buttons hand the definition they stand for to its context.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>

class CJxUIItemDefinition;
class CJxUIMenuItem;
class OdDbObjectId;

class JXKERNEL_API CJxUIContext {
public:
  virtual ~CJxUIContext();
  // Runs the definition's command.
  virtual void OnCommand(const CJxUIItemDefinition* definition) = 0;
  // The menu that this context adds to the context menu of that name for
  // the selected objects; null for none.
  virtual CJxUIMenuItem* GetMenuContext(const CJxString& menu, const OdArray<OdDbObjectId>& selection) = 0;
  // Called before a menu that this context fills is shown.
  virtual void OnUpdateMenu() = 0;
};
