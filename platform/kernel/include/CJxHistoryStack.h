#pragma once
// A named stack of per-drawing history records (previous coordinate
// systems, reference-edit states, found files and the like), looked up by
// name in the drawing's table of histories.
#include "JxKernelExport.h"

class JXKERNEL_API CJxHistoryStack {
public:
  virtual ~CJxHistoryStack() = default;
  virtual bool IsEmpty() const = 0;
  virtual unsigned GetStackDepth() const = 0;
  // Drops the newest record; nothing when there is none.
  virtual void Pop() = 0;
};
