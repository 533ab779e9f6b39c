#pragma once
// The main window as the framework sees it: the command window and its
// command line, the status bar, the menu bar, the palettes in their docks
// and the drawing-window area.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class OdGePoint3d;

class QWidget;
class QMenuBar;
class QScrollBar;
class CJxStatusBar;
class CJxDockWidget;

class JXKERNEL_API CJxMainFrame {
public:
  // What the command window shows: whether it and its second window are
  // visible and how many history lines each pane has room for (-1 for a
  // second window that does not exist).
  struct CJxCommandWindowInfo {
    bool commandWindowVisible = false;
    bool secondWindowVisible = false;
    int historyLines = 0;
    int secondHistoryLines = -1;
  };

  virtual ~CJxMainFrame();
  virtual CJxStatusBar* GetStatusBar() = 0;
  virtual QMenuBar* GetMenuBar() = 0;
  // The native window ids of the main window, the command line and the
  // command window's history pane; 0 where there is none.
  virtual unsigned long long GetWindowHandle() const = 0;
  virtual QWidget* GetQWidget() = 0;
  // The area that holds the drawing windows; null when every drawing has a
  // window of its own.
  virtual QWidget* GetWorkspace() = 0;
  virtual QWidget* GetCommandLine() = 0;
  virtual unsigned long long GetCommandLineWindowHandle() = 0;
  virtual unsigned long long GetCommandHistoryWindowHandle() = 0;
  // The scroll bars of the active drawing's window; null without one.
  virtual QScrollBar* GetHorizontalScroller() = 0;
  virtual QScrollBar* GetVerticalScroller() = 0;
  // The text typed after the prompt; SetInput types text as if the user did.
  virtual CJxString GetInput() const = 0;
  virtual void SetInput(const CJxString& text) = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
  virtual void ShowCommandWindow(bool show) = 0;
  virtual void ShowMatrixToolbarWindow(bool show) = 0;
  virtual bool IsTextWindowVisible() const = 0;
  virtual void ClearCommandWindow() = 0;
  virtual void ShowTextWindow(bool show) = 0;
  // Puts the widget into a dock of that object name (made when none exists)
  // and returns the dock; null for a null widget and no such dock. Areas are
  // Qt's dock-area bits; a negative size leaves that size alone.
  virtual QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CJxString& title,
                                     const CJxString& objectName, int minWidth, int minHeight, int maxWidth,
                                     int maxHeight, int width, int height, bool visible) = 0;
  // Takes the dock's widget out and the dock off the window; false when it
  // is no dock of the window's.
  virtual bool RemoveDockableWidget(QWidget* dock) = 0;
  virtual void GetCommandWindowInfo(CJxCommandWindowInfo& info) const = 0;
  // Hides the palettes (remembering which were shown) or shows them again.
  virtual void hideApplicationWindows(bool hide) = 0;
  // The window title: the program's name followed by the suffix.
  virtual void SetTitleSuffix(const CJxString& suffix) = 0;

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
  // The status text (status true) or the coordinate text (false).
  virtual CJxString GetText(bool status) const = 0;
  virtual void SetText(const CJxString& text, bool status) = 0;
  // The progress display of long operations: started with its text in
  // place of the bar's normal panel, set to a whole percentage, stopped.
  virtual void StartProgressor(const CJxString& text) = 0;
  virtual void StopProgressor() = 0;
  virtual void MeterProgress(double percent) = 0;
  // Shows a cursor position in the drawing's units: the point itself, or,
  // when relative is wanted and the other point is given, the way from the
  // point to the other point as a relative position (as COORDS 2 asks).
  virtual void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other) = 0;
  virtual QWidget* GetQWidget() = 0;
  virtual unsigned long long GetWindowHandle() const = 0;
};
