#pragma once
// The native menu of the desktop, as far as the user interface asks for it.
// Here the main window's own menu bar is the one menu bar: the system has no
// menu bar above the windows (its height is 0), no entry of it is shadowed
// and native full screen is the window's full-screen state.
#include <QString>

class QMainWindow;
class QMenu;

class CJxUIMenuMacNative {
public:
  static CJxUIMenuMacNative* instance();

  void setMenuShadow(QMenu* menu) { m_shadow = menu; }
  QMenu* menuShadow() const { return m_shadow; }
  void hideMenuShadow(bool) {}
  // Whether the desktop has an application menu that takes the shadow's
  // entries by their roles: not here.
  bool hasApplicationMenu() const { return false; }
  // Whether the application is the active one.
  bool isMacMenuVisible() const;
  void styleFullscreen(QMainWindow&) {}
  // Puts the window into or out of full screen when its state differs.
  void fullscreen(QMainWindow& window, bool on);
  int menuBarHeight() const { return 0; }
  // Remembers the title of the help menu once; the menu bar needs nothing
  // more to find its help menu.
  void setHelpMenu(const QString& title);
  QString helpMenuTitle() const { return m_helpMenu; }

private:
  QMenu* m_shadow = nullptr;
  QString m_helpMenu;
};
