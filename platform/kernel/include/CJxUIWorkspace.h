#pragma once
// A workspace of the user interface: a named arrangement of menus, toolbars
// and palettes.
#include "JxKernelExport.h"
#include "CJxString.h"

class JXKERNEL_API CJxUIWorkspace {
public:
  virtual ~CJxUIWorkspace() = default;
  virtual CJxString GetName() const = 0;
};
