#pragma once
// What a workspace records of one dock window of the main window: whether it
// is shown, where it docks and whether it may dock at all.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxUI.h"

class JXKERNEL_API CJxUIDockableWindow {
public:
  virtual ~CJxUIDockableWindow();
  virtual bool GetShow() const = 0;
  virtual void SetShow(bool show) = 0;
  // The dock areas the window may take (the bits of CJxUI::_Orientation).
  virtual int GetAvailableOrientations() const = 0;
  virtual CJxUI::_Orientation GetOrientation() const = 0;
  // False, keeping the old value, for areas the window may not take.
  virtual bool SetOrientation(CJxUI::_Orientation orientation) = 0;
  virtual bool GetAllowDocking() const = 0;
  virtual void SetAllowDocking(bool allow) = 0;
  virtual CJxString GetName() const = 0;
  virtual CJxString GetObjectName() const = 0;
};
