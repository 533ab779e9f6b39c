#pragma once
// The dock window entries of a workspace, in their order.
#include "JxKernelExport.h"

class CJxUIDockableWindow;

class JXKERNEL_API CJxUIDockableWindowCollection {
public:
  virtual ~CJxUIDockableWindowCollection();
  virtual unsigned int GetCount() const = 0;
  // Null beyond the end.
  virtual CJxUIDockableWindow* GetItem(unsigned int index) const = 0;
  // Reads every entry's visibility back from its dock window.
  virtual void UpdateCurrentState() = 0;
};
