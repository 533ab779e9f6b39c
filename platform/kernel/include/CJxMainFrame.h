#pragma once
// The main window as the framework sees it.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class QWidget;
class CJxStatusBar;
class CJxDockWidget;

class JXKERNEL_API CJxMainFrame {
public:
  virtual ~CJxMainFrame();
  virtual QWidget* GetQWidget() = 0;
  virtual CJxStatusBar* GetStatusBar() = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
  // The command window; null while it is not built.
  virtual QWidget* GetCommandWindow() const = 0;
  // The properties palette; null when there is none.
  virtual QWidget* GetPropertiesWindow() const = 0;
  // The dock window that holds the widget (the widget itself or one of its
  // parents); null when no dock holds it.
  virtual CJxDockWidget* GetDockWidget(QWidget* widget) = 0;
  // The main window's dock windows.
  virtual std::vector<CJxDockWidget*> GetDockWidgetList() = 0;
};

class JXKERNEL_API CJxStatusBar {
public:
  virtual ~CJxStatusBar();
  virtual CJxString GetText(bool flyout) const = 0;
  virtual void SetText(const CJxString& text, bool flyout) = 0;
};
