#pragma once
#include <QPoint>
// Decides where the drawing windows live: as sub-windows of one area in the
// main window, or each in a top-level window of its own (the mode is fixed
// when the manager is made). It sizes and cascades new windows, keeps the
// last size and position of a top-level drawing window in the settings, and
// turns the drawing keys (Ctrl+F4 closes; Ctrl+Tab and Ctrl+Shift+Tab
// switch between top-level drawing windows, the area switches its own)
// into commands for the active drawing.
#include <QList>
#include <QObject>

class CJxDocumentWindow;
class CJxWorkspaceImpl;
class QKeyEvent;
class QMainWindow;
class QMdiSubWindow;
class QWidget;

class CJxDocumentWindowManager : public QObject {
  Q_OBJECT
public:
  CJxDocumentWindowManager(QObject* parent, bool topLevelMode);
  ~CJxDocumentWindowManager() override;

  bool IsTopLevelMode() const { return m_topLevelMode; }
  // Top-level mode: the windows made around the drawing windows, in the
  // order they were made.
  const QList<QMainWindow*>& GetTopLevelWindows() const { return m_topLevelWindows; }
  // Top-level mode only: the last drawing window's size and position.
  void LoadSettings();
  void SaveSettings();
  // Frames the drawing window (a new top-level window, or a sub-window of
  // the area), sizes and places it; returns the frame.
  QWidget* AddWindow(CJxDocumentWindow* view);
  void RemoveWindow(CJxDocumentWindow* view);
  void SetActiveSubWindow(CJxDocumentWindow* view);
  QWidget* ActiveSubWindow() const;
  CJxWorkspaceImpl* GetWorkspace() const { return m_workspace; }
  bool IsManagedWindow(QWidget* widget) const;
  void Reset();
  // The number of the drawing after (forward) or before the active one in
  // the document manager's order, wrapping round; 0 with no documents or
  // none active going forward.
  unsigned short GetDocNumberToActivate(bool forward) const;
  // The drawing keys: Ctrl+F4, and in top-level mode Ctrl+Tab and
  // Ctrl+Shift+Tab, act on a key press of the active drawing while no command
  // runs; their presses, releases and shortcut overrides are all taken, so
  // one keystroke acts once. True when the event was one of them.
  bool HandleDrawingKey(QKeyEvent* event);

  // The default size and place of a new drawing window in an area of W x H
  // (for tests).
  static QSize DefaultSize(int width, int height);

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Where the next drawing window goes in the cascade.
  QPoint GetCascadePosition() const { return QPoint(m_nextX, m_nextY); }

signals:
  void subWindowActivated(QWidget* window);

public slots:
  void OnSubWindowActivated(QMdiSubWindow* window);

private:
  QMainWindow* managedWindow(QObject* object) const;
  bool inApplicationWindow(QObject* object) const;
  // Asks the window system to activate a drawing window and remembers the
  // request: activation arrives later, after other switches may have made
  // another window current, and an activation this manager asked for
  // itself never starts a drawing switch.
  void activateOwn(QWidget* window);

  bool m_topLevelMode;
  CJxWorkspaceImpl* m_workspace = nullptr;
  QList<QMainWindow*> m_topLevelWindows;
  QWidget* m_currentWindow = nullptr;
  // Windows whose activation this manager asked for and has not seen yet.
  QList<QWidget*> m_ownActivations;
  int m_nextX = 0, m_nextY = 0;
  int m_lastWidth = -1, m_lastHeight = -1;
  int m_lastX = 0, m_lastY = 0;
};
