#pragma once
// The docks of the main window's palettes. CJxDockWidgetImpl is their
// common part: the dock's name, the size it comes back with and its size
// limits, its saved state, and what closing it and typing in it do.
// CJxDockWidgetWin puts it on a QDockWidget in one of the main window's
// dock areas (drawings inside the main window); CJxDockWidgetMac on a
// QMainWindow used as a free tool window (drawings in windows of their own).
#include <CJxDockWidget.h>
#include <QDockWidget>
#include <QMainWindow>
#include <QSize>

class QAction;
class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QResizeEvent;

class CJxDockWidgetImpl : public CJxDockWidget {
public:
  // Posted to a dock: give every dock its stored limits back (1273), and
  // repaint (1274).
  enum { kReleaseSizes = 1273, kRepaint = 1274 };
  // The size of a saved state.
  static constexpr int kStateSize = 19;

  CJxDockWidgetImpl() = default;
  ~CJxDockWidgetImpl() override = default;

  virtual void setVisible(bool visible) = 0;
  QWidget* GetQWidget() override = 0;
  virtual void SetInternalWidget(QWidget* widget) = 0;
  QWidget* GetInternalWidget() const override = 0;
  virtual QAction* GetToggleViewAction() const = 0;

  CJxString GetObjectName() const override { return m_objectName; }
  void SetObjectName(const CJxString& name);
  // Negative sizes are ignored.
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);
  // Gives the dock that size and holds it there until the layout has taken
  // it (event 1273 gives the limits back).
  void Resize(int width, int height);
  // Visible, floating, x, y, width, height and whether it is in front, as
  // 19 bytes.
  QByteArray SaveState();
  // Applies a state SaveState wrote; anything else (short, long, out of
  // range) leaves the dock as it is and answers false.
  bool RestoreState(const QByteArray& state);
  bool IsOnTop() const override { return m_onTop; }
  void SetForceVisible(bool on) { m_forceVisible = on; }
  bool GetForceVisible() const { return m_forceVisible; }
  bool IsRestoring() const { return m_restoring; }
  // The stored limits back on the dock's widget.
  void ApplyStoredLimits();
  // The remembered size when shown again.
  QSize RememberedSize() const { return QSize(m_width, m_height); }
  // The dock a widget is, or null.
  static CJxDockWidgetImpl* FromWidget(QWidget* widget);
  // While the main window restores a kept arrangement, which already says
  // which palettes share a tab group, docks shown do not tab themselves.
  struct LayoutRestore {
    LayoutRestore() { ++s_layoutRestores; }
    ~LayoutRestore() { --s_layoutRestores; }
  };

protected:
  virtual void hideEvent(QHideEvent* e);
  virtual void closeEvent(QCloseEvent* e);
  virtual void resizeEvent(QResizeEvent* e);
  virtual void keyPressEvent(QKeyEvent* e);
  // True when the event was one of the dock's own.
  virtual bool event(QEvent* e);
  virtual void OnTopLevelChanged(bool) {}
  virtual void OnVisibilityChanged(bool visible) { m_onTop = visible; }
  // Typing and shortcuts in a dock that is a window go to the main window.
  bool ForwardToMainWindow(QEvent* e);
  // Both kinds: checked shows and raises the dock, unchecked closes it.
  void ToggleView(QObject* sender);
  void NotifyVisibility(bool visible);

  CJxString m_objectName;
  int m_minHeight = 0;
  int m_maxHeight = QWIDGETSIZE_MAX;
  int m_minWidth = 0;
  int m_maxWidth = QWIDGETSIZE_MAX;
  int m_width = -1;
  int m_height = -1;
  QSize m_floatingSize{-1, -1};
  bool m_forceVisible = false;
  bool m_onTop = false;
  bool m_restoring = false;
  static int s_layoutRestores;
};

class CJxDockWidgetMac : public QMainWindow, public CJxDockWidgetImpl {
  Q_OBJECT
public:
  explicit CJxDockWidgetMac(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  QWidget* GetQWidget() override { return this; }
  QAction* GetToggleViewAction() const override;
  void SetInternalWidget(QWidget* widget) override { setCentralWidget(widget); }
  QWidget* GetInternalWidget() const override { return centralWidget(); }
  void setVisible(bool visible) override;

signals:
  void topLevelChanged(bool floating);
  void visibilityChanged(bool visible);
  void dockLocationChanged(Qt::DockWidgetArea area);
  void tabified(bool tabbed);
  void positionChanged(QPoint from, QPoint to);

public slots:
  void OnToggleViewAction();
  void OnTopLevelChanged(bool floating) override { CJxDockWidgetImpl::OnTopLevelChanged(floating); }
  void OnVisibilityChanged(bool visible) override { CJxDockWidgetImpl::OnVisibilityChanged(visible); }

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  QAction* m_toggleViewAction;
};

class CJxDockWidgetWin : public QDockWidget, public CJxDockWidgetImpl {
  Q_OBJECT
public:
  explicit CJxDockWidgetWin(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  QWidget* GetQWidget() override { return this; }
  void SetInternalWidget(QWidget* widget) override { setWidget(widget); }
  QWidget* GetInternalWidget() const override { return widget(); }
  QAction* GetToggleViewAction() const override { return toggleViewAction(); }
  void setVisible(bool visible) override;
  // Tabs the dock onto the first other visible docked palette of its area;
  // true when it did.
  bool Tabify();

signals:
  void tabified(bool tabbed);
  void positionChanged(QPoint from, QPoint to);

public slots:
  void OnToggleViewAction();
  void OnTopLevelChanged(bool floating) override;
  void OnVisibilityChanged(bool visible) override { CJxDockWidgetImpl::OnVisibilityChanged(visible); }

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  // The other docked, visible docks of this dock's area.
  std::vector<CJxDockWidgetWin*> DockedNeighbours() const;
};
