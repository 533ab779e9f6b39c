#pragma once
// The pop-up strip of a fly-out button: the tools of the toolbar the button
// stands for. It follows the pointer while the button is held (the widget
// under it is entered, a nested fly-out opens, a tool shows its tip), shows
// status tips in the main window's status bar, and on release remembers
// the tool there as its chosen action and hands the release to its button,
// which runs it.
#include <QPointer>
#include <QToolBar>

class CJxFlyoutToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit CJxFlyoutToolBar(QWidget* parent);
  // Forgets the hovered widget and the chosen action.
  void reset();
  QAction* GetChosenAction() const { return m_chosen; }
  void SetChosenAction(QAction* action) { m_chosen = action; }
  QWidget* GetHoveredWidget() const { return m_hovered; }

protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPointer<QWidget> m_hovered;
  QPointer<QAction> m_chosen;
};
