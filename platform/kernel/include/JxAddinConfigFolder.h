#pragma once
// The folder of the add-in configuration files ("addinConfigs"), shared by
// the add-in manager, the script server and the local HTTP service, which
// runs as a program of its own and needs nothing but Qt Core for it.
//
// The folder is the user's own: $XDG_CONFIG_HOME/Nimbrel/Tessarine/
// addinConfigs (~/.config when XDG_CONFIG_HOME is unset or not absolute).
// TESSARINE_ADDIN_CONFIG_DIR names another folder; tests use it.
#include "JxFolderTrust.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <cerrno>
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

// Whether the library at path, as the loader would open it, can be changed
// or replaced by someone other than the user: every folder on the way,
// every link and the library itself must belong to the user or root, no
// folder on the way may let its group or others write in it unless it is
// sticky (as /tmp), and the library must not be writable by its group or
// others (JxFolderTrust). A library that is missing where no one else can
// put it is left to its loading to refuse; where someone else could put
// it, it counts as changeable.
inline bool LibraryCanBeChangedByOthers(const QString& path)
{
  return !JxFolderTrust::OthersCanChangeFile(path).isEmpty();
}

// Why the folder's files are not to be trusted, as a whole: another account
// can add a file to it, move the user's files away or put another folder in
// its place (it, or a folder above it, belongs to another account or lets
// others write in it). Empty when the folder is the user's alone; it is
// then read file by file.
inline QString FolderRefusal(const QString& folder = Folder())
{
  return JxFolderTrust::OthersCanChangeFolder(folder);
}

} // namespace JxAddinConfig
