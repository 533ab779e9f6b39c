#pragma once
// The application's one main window: the drawing windows in their area
// (or in windows of their own), the command window, the properties palette,
// the option toolbar and the Tool Matrix in their docks, the menu bar and
// the status bar. It receives the events that open, close and switch
// drawings, and sends stray typing to the command line.
#include "CJxCommandWindow.h"
#include <CJxMainFrame.h>
#include <QMainWindow>
#include <QStringList>

class CJxDocumentUIHook;
class CJxStatusBarImpl;
class CJxDocumentWindowManager;
class CJxDockWidgetImpl;
class CJxMatrixToolbar;
class CJxOptionToolBar;
class CJxPropertiesWindow;
class CJxWorkspaceImpl;
class QDropEvent;
class CJxToolBarImpl;
class CJxUIToolbarItem;

class CJxMainWindowImpl : public QMainWindow, public CJxMainFrame {
  Q_OBJECT
public:
  explicit CJxMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CJxMainWindowImpl() override;

  // The main-frame interface.
  CJxStatusBar* GetStatusBar() override;
  QMenuBar* GetMenuBar() override;
  unsigned long long GetWindowHandle() const override;
  QWidget* GetQWidget() override { return this; }
  QWidget* GetWorkspace() override;
  CJxCommandLine* GetCommandLine() override;
  unsigned long long GetCommandLineWindowHandle() override;
  unsigned long long GetCommandHistoryWindowHandle() override;
  QScrollBar* GetHorizontalScroller() override;
  QScrollBar* GetVerticalScroller() override;
  CJxString GetInput() const override;
  void SetInput(const CJxString& text) override;
  void ShowPropertiesWindow(bool show) override;
  void ShowCommandWindow(bool show) override;
  void ShowMatrixToolbarWindow(bool show) override;
  bool IsTextWindowVisible() const override;
  void ClearCommandWindow() override;
  void ShowTextWindow(bool show) override;
  QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CJxString& title,
                             const CJxString& objectName, int minWidth, int minHeight, int maxWidth, int maxHeight,
                             int width, int height, bool visible) override;
  bool RemoveDockableWidget(QWidget* dock) override;
  void GetCommandWindowInfo(CJxCommandWindowInfo& info) const override;
  void hideApplicationWindows(bool hide) override;
  void SetTitleSuffix(const CJxString& suffix) override;
  CJxCommandWindow* GetCommandWindow() const override { return m_commandWindow; }
  QWidget* GetPropertiesWindow() const override;
  CJxDockWidget* GetDockWidget(QWidget* widget) override;
  // The dock windows among the main window's descendants.
  std::vector<CJxDockWidget*> GetDockWidgetList() override;

  CJxStatusBarImpl* GetStatusBarImpl() const { return m_statusBar; }
  QWidget* GetStatusBarWidget() const;
  QMenuBar* GetMenuBarImpl() const { return m_menuBar; }
  CJxPropertiesWindow* GetPropertiesWindowImpl() const { return m_propertiesWindow; }
  CJxMatrixToolbar* GetMatrixToolbar() const { return m_matrixToolbar; }
  CJxDocumentWindowManager* GetDocumentWindowManager() const { return m_documentWindowManager; }
  CJxWorkspaceImpl* GetWorkspaceImpl() const;
  // The application's main window; null while it has none (or there is no
  // application).
  static CJxMainWindowImpl* GetInstance();
  // What the documents ask of the application's main window.
  static CJxDocumentUIHook* GetDocumentUIHook();
  CJxOptionToolBar* GetOptionToolBar() const { return m_optionToolBar; }
  void ShowOptionToolbar(bool show);
  bool IsSeparatorMoving() const { return m_separatorMoving; }
  void SetInitialized(bool on) { m_initialized = on; }
  bool GetInitialized() const { return m_initialized; }
  bool IsInitialized() const { return m_initialized; }
  bool IsBlocked() const { return m_blocked; }
  void OpenQueuedDocuments();
  // LOCKUI is the user-interface manager's business.
  void OnLOCKUIChanged() {}
  // The main window's dock area of a docked palette; 0 for a tool window.
  int DockWidgetArea(CJxDockWidgetImpl* dock) const;
  // Puts a new toolbar widget where its item asks (Tool Matrix aside).
  void LayoutToolBar(CJxUIToolbarItem* item, CJxToolBarImpl* bar);
  // The toolbars of the area in layout order; nothing changes.
  void EvaluateToolbarsPositions(Qt::ToolBarArea area);
  // Whether a drag may be dropped here: no command running, and a local
  // file of a kind the application opens among its URLs.
  bool checkForValidDDEvent(QDropEvent* e);
  // The context menu of the dock and toolbar areas; null without drawings.
  QMenu* createPopupMenu() override;

signals:
  void needToShow();
  void resumeOS();
  void suspendOS();

public slots:
  void handleMessage(const QString& message, bool& handled);
  void OnFocusChanged(QWidget*, QWidget*) {}
  void OnActiveDocumentChanged(QWidget* activated);
  void OnToolbarConfig();
  void OnCustomize();
  void OnLockFloatingToolbar();
  void OnLockDockingToolbar();

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  void openDocument(const QString& file, int mode);

  CJxDocumentWindowManager* m_documentWindowManager;
  CJxPropertiesWindow* m_propertiesWindow;
  QWidget* m_commandWindowDock = nullptr;
  QWidget* m_propertiesDock = nullptr;
  QWidget* m_optionsDock = nullptr;
  CJxMatrixToolbar* m_matrixToolbar;
  QWidget* m_matrixToolbarDock = nullptr;
  CJxStatusBarImpl* m_statusBar = nullptr;
  QMenuBar* m_menuBar;
  CJxCommandWindow* m_commandWindow;
  CJxOptionToolBar* m_optionToolBar;
  bool m_separatorMoving = false;
  bool m_initialized = false;
  bool m_blocked = false;
  // Drawings waiting to open, oldest first, each with the script to run in
  // it once it is open (none when empty).
  struct QueuedFile {
    QString file;
    QString script;
  };
  QList<QueuedFile> m_queuedFiles;
  // The scripts of drawings opened, to run in them one at a time while
  // nothing else runs.
  QList<QueuedFile> m_queuedScripts;

  void RunQueuedScript();
};
