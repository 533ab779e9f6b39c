#pragma once
// An ordered list of menu items: the menus of a group or a workspace, or the
// children of a menu.
#include "JxKernelExport.h"

class CJxUIMenuItem;

class JXKERNEL_API CJxUIMenuItemCollection {
public:
  virtual ~CJxUIMenuItemCollection();
  // Inserts the item behind the first one, at the front for null; false when
  // the first one is not in the collection.
  virtual bool InsertAfter(const CJxUIMenuItem* after, CJxUIMenuItem* item) = 0;
  virtual bool Add(CJxUIMenuItem* item) = 0;
  // Takes the item out without destroying it; false when it is not here.
  virtual bool Remove(CJxUIMenuItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  // Null beyond the end.
  virtual CJxUIMenuItem* GetItem(unsigned int index) const = 0;
  // Empties the collection, destroying the items that it owns when asked.
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CJxUIMenuItem* item) const = 0;
};
