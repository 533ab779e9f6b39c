#pragma once
// The button of a fly-out on a toolbar: it runs its current command when
// clicked and offers, in its drop-down, the buttons of the toolbar that the
// fly-out opens (the toolbar of its group whose uid is the fly-out's id).
// The command picked last becomes the button's own.
#include <QToolButton>

class CJxUIToolbarItemImpl;

class CJxFlyoutToolButton : public QToolButton {
  Q_OBJECT
public:
  CJxFlyoutToolButton(CJxUIToolbarItemImpl* item, bool large, QWidget* parent);
  CJxUIToolbarItemImpl* GetItem() const { return m_item; }

private:
  CJxUIToolbarItemImpl* m_item;
};
