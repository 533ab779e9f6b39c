#pragma once
// The user-interface manager as the framework and the outside libraries see
// it: clean-screen mode and the workspaces.
#include "JxKernelExport.h"

class CJxUIWorkspace;
class CJxUIWorkspaceIterator;

class JXKERNEL_API CJxUI {
public:
  virtual ~CJxUI() = default;
  virtual bool GetCleanScreenState() const = 0;
  virtual void SetCleanScreenState(bool on) = 0;
  // The current workspace; null when none is set.
  virtual CJxUIWorkspace* GetCurrentWorkspace() const = 0;
  virtual void SetCurrentWorkspace(CJxUIWorkspace* workspace) = 0;
  // A new iterator over the workspaces; the caller deletes it.
  virtual CJxUIWorkspaceIterator* CreateWorkspaceIterator() const = 0;
  // Refreshes the user interface after a change (of workspace, say).
  virtual void Update(bool full) = 0;
};
