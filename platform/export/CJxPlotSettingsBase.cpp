#include "CJxPlotSettingsBase.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    QSettings file(fileName(), QSettings::IniFormat);
    t.copy = file.value(QStringLiteral("CopyPlotSettings"), true).toBool();
    file.beginGroup(QStringLiteral("Sheets"));
    for (const QString& key : file.childKeys())
      t.sheets.insert(key, file.value(key).toString());
    file.endGroup();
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
  QSettings file(fileName(), QSettings::IniFormat);
  file.setValue(QStringLiteral("CopyPlotSettings"), t.copy);
  file.remove(QStringLiteral("Sheets"));
  file.beginGroup(QStringLiteral("Sheets"));
  for (auto it = t.sheets.cbegin(); it != t.sheets.cend(); ++it)
    file.setValue(it.key(), it.value());
  file.endGroup();
  file.sync();
  return file.status() == QSettings::NoError;
}
