#pragma once
// A menu built from a menu item of the user-interface model. It fills itself
// each time it is about to be shown, every child item adding its entry, so
// that entries follow the moment (drawings open, marks). Hovering an entry
// shows its status tip in the status bar.
#include <CJxMenu.h>
#include <CJxUI.h>

class CJxUIMenuItemImpl;

class CJxMenuImpl : public CJxMenu {
  Q_OBJECT
public:
  // Named after the item; deletes the item with itself when it owns it.
  CJxMenuImpl(CJxUIMenuItemImpl* item, QWidget* parent, bool ownsItem);
  ~CJxMenuImpl() override;
  CJxUI::_MenuType GetType() const;
  CJxUIMenuItemImpl* GetItem() const { return m_item; }

public slots:
  void OnShow();
  void OnHide();
  void OnHover(QAction* action);
  void setHelpMenu();

protected:
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  bool m_ownsItem;
  CJxUIMenuItemImpl* m_item;
  QString m_helpMenuTitle;
};
