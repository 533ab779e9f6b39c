#pragma once
// The application menu's standard entries (About, Preferences, Quit) and the
// flag that tells whether the application's menus are disabled. The entries
// are the actions of a shadow menu that every rebuilt menu bar carries; they
// have the platform's menu roles. Here the desktop has no application menu
// of its own: no bar carries the shadow, and the user finds About,
// Preferences and Quit as ordinary entries of the menus.
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class CJxUIMenuMac : public QObject {
  Q_OBJECT
public:
  enum enumLinkedAction { kQuit = 0, kAbout = 1, kPreferences = 2 };

  static CJxUIMenuMac* instance();
  ~CJxUIMenuMac() override;
  // Makes the shadow menu on the first call and puts it on the bar where
  // an application menu takes its entries.
  void installMenuShadow(QMenuBar* bar);
  // The action of the entry; null before the first installMenuShadow and
  // for other values.
  QAction* getAction(enumLinkedAction which) const;
  QMenu* shadowMenu() const { return m_shadowMenu; }
  // Disables the three actions (true) or enables them.
  void setBlockAppleMenuActions(bool block);
  bool areMenusDisabled() const { return m_menusDisabled; }
  void setMenusDisabled(bool disabled) { m_menusDisabled = disabled; }
  // Whether the desktop's menu bar shows (the application is active).
  bool isMacMenuVisible() const;

public slots:
  void triggerAbout();
  void triggerQuit();
  void triggerPreferences();

private:
  CJxUIMenuMac() = default;
  QMenu* m_shadowMenu = nullptr;
  QAction* m_aboutAction = nullptr;
  QAction* m_preferencesAction = nullptr;
  QAction* m_quitAction = nullptr;
  bool m_menusDisabled = false;
};
