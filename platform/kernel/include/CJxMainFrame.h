#pragma once
// The main window as the framework sees it.
#include "JxKernelExport.h"
#include "CJxString.h"

class QWidget;
class CJxStatusBar;

class JXKERNEL_API CJxMainFrame {
public:
  virtual ~CJxMainFrame();
  virtual QWidget* GetQWidget() = 0;
  virtual CJxStatusBar* GetStatusBar() = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
};

class JXKERNEL_API CJxStatusBar {
public:
  virtual ~CJxStatusBar();
  virtual CJxString GetText(bool flyout) const = 0;
  virtual void SetText(const CJxString& text, bool flyout) = 0;
};
