#pragma once
// The image menus of a group, or the entries of one image menu, in order.
#include "JxKernelExport.h"

class CJxUIImageItem;

class JXKERNEL_API CJxUIImageItemCollection {
public:
  virtual ~CJxUIImageItemCollection();
  virtual bool Add(CJxUIImageItem* item) = 0;
  // Takes the item out without destroying it; false when it is not here.
  virtual bool Remove(CJxUIImageItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  // Null beyond the end.
  virtual CJxUIImageItem* GetItem(unsigned int index) const = 0;
  // Empties the collection, destroying the items when asked to.
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CJxUIImageItem* item) const = 0;
};
