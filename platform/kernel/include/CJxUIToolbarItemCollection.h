#pragma once
// An ordered list of toolbar items: the toolbars of a group or a workspace,
// or the entries of a toolbar.
#include "JxKernelExport.h"

class CJxUIToolbarItem;

class JXKERNEL_API CJxUIToolbarItemCollection {
public:
  virtual ~CJxUIToolbarItemCollection();
  // Inserts the item behind the first one, at the front for null; false when
  // the first one is not in the collection.
  virtual bool InsertAfter(const CJxUIToolbarItem* after, CJxUIToolbarItem* item) = 0;
  virtual bool Add(CJxUIToolbarItem* item) = 0;
  // Takes the item out without destroying it; false when it is not here.
  virtual bool Remove(CJxUIToolbarItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  // Null beyond the end.
  virtual CJxUIToolbarItem* GetItem(unsigned int index) const = 0;
  // Empties the collection, destroying the items that it owns when asked.
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CJxUIToolbarItem* item) const = 0;
};
