#pragma once
// Walks the workspaces of the user interface in the order of their names.
// The caller deletes it.
#include "JxKernelExport.h"

class CJxUIWorkspace;

class JXKERNEL_API CJxUIWorkspaceIterator {
public:
  virtual ~CJxUIWorkspaceIterator() = default;
  virtual bool Done() const = 0;
  virtual CJxUIWorkspace* GetItem() const = 0;
  virtual void Next() = 0;
};
