#include "CJxUIMenuMacNative.h"
#include <QApplication>
#include <QMainWindow>

CJxUIMenuMacNative* CJxUIMenuMacNative::instance()
{
  static CJxUIMenuMacNative menu;
  return &menu;
}

bool CJxUIMenuMacNative::isMacMenuVisible() const { return QApplication::applicationState() == Qt::ApplicationActive; }

void CJxUIMenuMacNative::fullscreen(QMainWindow& window, bool on)
{
  if (bool(window.windowState() & Qt::WindowFullScreen) == on)
    return;
  window.setWindowState(on ? window.windowState() | Qt::WindowFullScreen : window.windowState() & ~Qt::WindowFullScreen);
}

void CJxUIMenuMacNative::setHelpMenu(const QString& title)
{
  const QString lower = title.toLower();
  if (!m_helpMenu.isEmpty() || lower == QLatin1String("&help") || lower == QLatin1String("help") || title.isEmpty())
    return;
  m_helpMenu = title;
}
