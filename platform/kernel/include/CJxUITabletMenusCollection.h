#pragma once
// The tablet menus of a group, in order.
#include "JxKernelExport.h"

class CJxUITabletMenu;

class JXKERNEL_API CJxUITabletMenusCollection {
public:
  virtual ~CJxUITabletMenusCollection();
  virtual bool Add(CJxUITabletMenu* menu) = 0;
  // Takes the menu out, emptying its cells; false when it is not here.
  virtual bool Remove(CJxUITabletMenu* menu) = 0;
  virtual unsigned int GetCount() const = 0;
  // Raises the kit's invalid-index error beyond the end.
  virtual CJxUITabletMenu* GetItem(unsigned int index) const = 0;
};
