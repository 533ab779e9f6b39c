#pragma once
// The shortcut keys of a group, in their order.
#include "JxKernelExport.h"

class CJxUIAccelerator;

class JXKERNEL_API CJxUIAcceleratorsCollection {
public:
  virtual ~CJxUIAcceleratorsCollection();
  virtual bool Add(CJxUIAccelerator* accelerator) = 0;
  // Takes the binding out without destroying it; false when it is not here.
  virtual bool Remove(CJxUIAccelerator* accelerator) = 0;
  virtual unsigned int GetCount() const = 0;
  // Raises the kit's invalid-index error beyond the end.
  virtual CJxUIAccelerator* GetItem(unsigned int index) const = 0;
};
