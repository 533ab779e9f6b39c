#pragma once
// A dock window of the main window as the framework sees it: its object
// name, whether it is the one shown among the docks that share its place,
// and its Qt widget.
#include "JxKernelExport.h"
#include "CJxString.h"

class QWidget;

class JXKERNEL_API CJxDockWidget {
public:
  virtual ~CJxDockWidget() = default;
  virtual CJxString GetObjectName() const = 0;
  // True unless another dock that shares its place is shown over it.
  virtual bool IsOnTop() const = 0;
  // The dock itself as a Qt widget.
  virtual QWidget* GetQWidget() = 0;
  // The widget the dock holds; null when it holds none.
  virtual QWidget* GetInternalWidget() const = 0;
};
