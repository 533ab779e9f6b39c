#pragma once
// The widget of a toolbar of the user-interface model. Its item decides
// whether it is shown: the toggle in the toolbar menu and every real show or
// hide go through the item. A floating toolbar carries a close button and
// keeps its place in the item; the last command picked from a fly-out
// becomes the fly-out's own; keys typed over it go to the command line;
// LOCKUI decides whether it may be moved.
#include <QToolBar>

class CJxCloseButton;
class CJxUIToolbarItem;

class CJxToolBarImpl : public QToolBar {
  Q_OBJECT
public:
  CJxToolBarImpl(QWidget* parent, CJxUIToolbarItem* item);
  CJxUIToolbarItem* GetToolbarItem() const { return m_item; }
  CJxCloseButton* GetCloseButton() const { return m_closeButton; }
  // Whether a global position is over a visible Tool Matrix that would take
  // the toolbar; never while toolbars are locked in place.
  bool dragableToMatrixToolbar(const QPoint& global) const;
  // Hides the widget without telling its item: the toolbar lives on in the
  // Tool Matrix.
  void HideQuietly();

public slots:
  void toggleView(bool visible);
  void setVisible(bool visible) override;
  void OnMovableChanged(bool movable);
  void OnIconSizeChanged(const QSize& size);
  void OnOrientationChanged(Qt::Orientation orientation);
  void OnTopLevelChanged(bool floating);
  void ChangeDefaultAction(QAction* action);

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // A widget put on the toolbar (a list, a fly-out, the close button) takes
  // the keyboard only when it is clicked, never when the toolbar's window
  // comes to the front: what is typed there then reaches keyPressEvent.
  void actionEvent(QActionEvent* event) override;

private:
  QAction* CloseButtonAction() const;

  CJxUIToolbarItem* m_item;
  CJxCloseButton* m_closeButton;
  int m_savedAllowedAreas = -1;
};
