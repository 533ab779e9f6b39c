#pragma once
// The folder of the add-in configuration files ("addinConfigs"), shared by
// the add-in manager, the script server and the local HTTP service, which
// runs as a program of its own and needs nothing but Qt Core for it.
//
// The folder is the user's own: $XDG_CONFIG_HOME/Nimbrel/Tessarine/
// addinConfigs (~/.config when XDG_CONFIG_HOME is unset or not absolute).
// TESSARINE_ADDIN_CONFIG_DIR names another folder; tests use it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>

namespace JxAddinConfig {

inline QString Folder()
{
  const QByteArray over = qgetenv("TESSARINE_ADDIN_CONFIG_DIR");
  if (!over.isEmpty())
    return QDir::cleanPath(QFile::decodeName(over));
  QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/Nimbrel/Tessarine/addinConfigs"));
}

// Makes the folder when it is missing, readable by its owner only; true
// when it exists afterwards.
inline bool MakeFolder()
{
  const QString folder = Folder();
  if (QFileInfo::exists(folder))
    return QFileInfo(folder).isDir();
  if (!QDir().mkpath(folder))
    return false;
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  return true;
}

} // namespace JxAddinConfig
