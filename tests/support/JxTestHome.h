#pragma once
// Test programs never touch the user's own settings: a private home folder
// with its configuration and cache folders, and no display.
#include <QTemporaryDir>

namespace JxTest {

// Makes a temporary home folder and points HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME and XDG_DATA_HOME into it; Qt runs headless. The caller
// deletes the folder.
inline QTemporaryDir* UsePrivateHome()
{
  auto* home = new QTemporaryDir;
  qputenv("HOME", home->path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home->path() + QStringLiteral("/.config")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home->path() + QStringLiteral("/.cache")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home->path() + QStringLiteral("/.local/share")).toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return home;
}

} // namespace JxTest
