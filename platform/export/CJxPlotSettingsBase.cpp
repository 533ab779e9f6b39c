#include "CJxPlotSettingsBase.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <CJxSettingsFile.h>
#include <QSettings>
#include <QStandardPaths>

namespace {
struct Table {
  QMap<QString, QString> sheets;
  bool copy = true;
  bool loaded = false;
};

Table& table()
{
  static Table t;
  return t;
}

QString fileName()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/sheet2plotsettings.ini");
}

Table& loaded()
{
  Table& t = table();
  if (!t.loaded) {
    t.loaded = true;
    // Read only from a regular file of its own at the name (a named pipe
    // there would hold the program; what a link names is not the user's).
    QSettings::SettingsMap file;
    CJxSettingsFile::Read(fileName(), file);
    t.copy = file.value(QStringLiteral("CopyPlotSettings"), true).toBool();
    const QString sheets = QStringLiteral("Sheets/");
    for (auto it = file.lowerBound(sheets); it != file.cend() && it.key().startsWith(sheets); ++it)
      if (!it.key().midRef(sheets.size()).contains(QLatin1Char('/')))
        t.sheets.insert(it.key().mid(sheets.size()), it.value().toString());
  }
  return t;
}
} // namespace

QMap<QString, QString>& CJxPlotSettingsBase_sheet2plotsettings() { return loaded().sheets; }

bool CJxPlotSettingsBase_isCopyPlotSettingsEnabled() { return loaded().copy; }

void CJxPlotSettingsBase_setCopyPlotSettingsEnabled(bool enabled) { loaded().copy = enabled; }

void CJxPlotSettingsBase_update() {}

QString CJxLayout_layoutSettings(const QString& sheet) { return loaded().sheets.value(sheet); }

bool CJxPlotSettingsBase_save()
{
  Table& t = loaded();
  QDir().mkpath(QFileInfo(fileName()).absolutePath());
  // What else the file holds stays; the sheets are written anew. The file
  // replaces whatever stands at its name, the user's alone.
  QSettings::SettingsMap file;
  CJxSettingsFile::Read(fileName(), file);
  file.insert(QStringLiteral("CopyPlotSettings"), t.copy);
  const QString sheets = QStringLiteral("Sheets/");
  for (auto it = file.lowerBound(sheets); it != file.end() && it.key().startsWith(sheets);)
    it = file.erase(it);
  for (auto it = t.sheets.cbegin(); it != t.sheets.cend(); ++it)
    file.insert(sheets + it.key(), it.value());
  return CJxSettingsFile::Write(fileName(), file);
}
