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
#include <unistd.h>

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

// Whether a file of the folder (a configuration file) can be changed by
// someone other than the user: a link (whose target could be anything), a
// file that its group or others may write, or one that belongs to another
// user than the user or root. Such a file is not read. A missing file is
// not changed by anyone.
inline bool CanBeChangedByOthers(const QString& path)
{
  struct stat info;
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return false;
  if (S_ISLNK(info.st_mode) || (info.st_mode & (S_IWGRP | S_IWOTH)))
    return true;
  return info.st_uid != ::geteuid() && info.st_uid != 0;
}

// Whether a library to be loaded, or any folder above it, can be changed
// by someone other than the user: the library as a file above (its links
// followed), and each folder up to the root by its group's and others'
// write rights and its owner. A folder others may write but whose sticky
// bit is set (as /tmp) lets no one else replace what is in it: it counts
// as safe when the entry below it belongs to the user or root.
inline bool LibraryCanBeChangedByOthers(const QString& path)
{
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty())
    return false;   // a missing library is refused by its loading
  auto ours = [](uid_t uid) { return uid == ::geteuid() || uid == 0; };
  struct stat info;
  if (::stat(QFile::encodeName(canonical).constData(), &info) != 0)
    return true;
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) || !ours(info.st_uid))
    return true;
  uid_t below = info.st_uid;
  QString folder = QFileInfo(canonical).path();
  for (;;) {
    struct stat dir;
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0)
      return true;
    if (!ours(dir.st_uid))
      return true;
    if ((dir.st_mode & (S_IWGRP | S_IWOTH)) && !((dir.st_mode & S_ISVTX) && ours(below)))
      return true;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder)
      return false;
    below = dir.st_uid;
    folder = parent;
  }
}

} // namespace JxAddinConfig
