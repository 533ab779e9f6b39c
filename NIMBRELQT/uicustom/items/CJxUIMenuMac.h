#pragma once
// The application menu's standard entries (About, Preferences, Quit) and the
// flag that tells whether the application's menus are disabled. On this
// platform the application menu has no shadow entries of its own: the
// entries stay in the menus of the menu bar, and getAction answers null.
#include <QObject>

class QAction;

class CJxUIMenuMac : public QObject {
  Q_OBJECT
public:
  enum enumLinkedAction { kQuit = 0, kAbout = 1, kPreferences = 2 };

  static CJxUIMenuMac* instance();
  // The action of the entry; null while the application menu has none.
  QAction* getAction(enumLinkedAction which) const;
  bool areMenusDisabled() const { return m_menusDisabled; }
  void setMenusDisabled(bool disabled) { m_menusDisabled = disabled; }

private:
  CJxUIMenuMac() = default;
  QAction* m_aboutAction = nullptr;
  QAction* m_preferencesAction = nullptr;
  QAction* m_quitAction = nullptr;
  bool m_menusDisabled = false;
};
