#pragma once
// The common part of the toolbar controls (lists, undo and redo buttons):
// whether the control is disabled while a command runs.
#include "JxKernelExport.h"

class JXKERNEL_API CJxUIControl {
public:
  virtual ~CJxUIControl();
  void SetDisabledOnCommand(bool on) { m_disabledOnCommand = on; }
  bool IsDisabledOnCommand() const { return m_disabledOnCommand; }

private:
  bool m_disabledOnCommand = false;
};
