#pragma once
// A tool button that stands for a toolbar of the user-interface model (a
// fly-out item's target, looked up by uid in the item's own group first,
// then in every group). Pressed and held, it opens that toolbar as a pop-up
// strip after the style's pop-up delay (at once with no delay); a click runs
// the button's current tool; the tool picked in the strip runs and becomes
// the button's face. A strip never holds a fly-out of itself or of one it
// was opened from. Without such a toolbar (or with an obsolete one) it is a
// plain button that ignores presses and releases.
#include <CJxString.h>
#include <QBasicTimer>
#include <QToolButton>
#include <memory>

class CJxFlyoutToolBar;
class CJxUIToolbarItemImpl;
class QMenu;

class CJxFlyoutToolButton : public QToolButton {
  Q_OBJECT
public:
  CJxFlyoutToolButton(CJxUIToolbarItemImpl* item, bool large, QWidget* parent);
  ~CJxFlyoutToolButton() override;

  // Whether this button, or a fly-out button this one sits in (at any
  // depth), opens the toolbar of that uid.
  bool isAlreadyReferenced(CJxString id) const;
  CJxString GetFlyoutID() const { return m_flyoutId; }
  // Null for a plain button.
  CJxFlyoutToolBar* GetFlyout() const { return m_flyout; }

public slots:
  void showFlyout();
  void showMenu();
  void hideMenu();

protected:
  void timerEvent(QTimerEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  CJxString m_flyoutId;
  QBasicTimer m_timer;
  CJxFlyoutToolBar* m_flyout = nullptr;
  // Only there so that the button shows the menu mark; never opened.
  std::unique_ptr<QMenu> m_menu;
};
