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
// or replaced by someone other than the user. The path is walked as the
// system resolves it, from the root down, each link followed where it
// lies: every folder on the way, every link and the library itself must
// belong to the user or root; no folder on the way may let its group or
// others write in it, except a folder whose sticky bit is set (as /tmp),
// where no one else can replace an entry of the user or root; the library
// must not be writable by its group or others. A library that is missing
// where no one else can put it is left to its loading to refuse; where
// someone else could put it, it counts as changeable. The path to open is
// the one checked: a relative one is taken from the working folder.
inline bool LibraryCanBeChangedByOthers(const QString& path)
{
  if (path.isEmpty())
    return false;
  auto ours = [](uid_t uid) { return uid == ::geteuid() || uid == 0; };
  auto othersWrite = [](const struct stat& info) { return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0; };
  // Whether others can replace an entry owned by 'owner' in the folder.
  auto opensEntry = [&](const struct stat& folder, uid_t owner) {
    return othersWrite(folder) && !((folder.st_mode & S_ISVTX) && ours(owner));
  };

  QByteArray start = QFile::encodeName(path);
  if (!start.startsWith('/'))
    start = QFile::encodeName(QDir::currentPath()) + '/' + start;
  QList<QByteArray> pending = start.split('/');
  QByteArray current = "/";   // the folder reached, free of links
  struct stat folder;
  if (::stat("/", &folder) != 0 || !ours(folder.st_uid))
    return true;
  int links = 0;
  while (!pending.isEmpty()) {
    const QByteArray name = pending.takeFirst();
    if (name.isEmpty() || name == ".")
      continue;
    if (name == "..") {
      // The folder reached has no link in it, so its parent is the real one,
      // and was walked on the way down.
      const int cut = current.lastIndexOf('/');
      current = cut > 0 ? current.left(cut) : QByteArray("/");
      if (::stat(current.constData(), &folder) != 0)
        return true;
      continue;
    }
    const QByteArray entry = current == "/" ? current + name : current + '/' + name;
    struct stat info;
    if (::lstat(entry.constData(), &info) != 0) {
      if (errno == ENOENT || errno == ENOTDIR)
        return othersWrite(folder);
      return true;
    }
    if (!ours(info.st_uid) || opensEntry(folder, info.st_uid))
      return true;
    if (S_ISLNK(info.st_mode)) {
      // The link's target takes its place; an absolute one starts anew at the root.
      if (++links > 40)
        return true;
      QByteArray target(int(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
      const ssize_t length = ::readlink(entry.constData(), target.data(), size_t(target.size()));
      if (length <= 0 || length >= target.size())
        return true;
      target.truncate(int(length));
      pending = target.split('/') + pending;
      if (target.startsWith('/')) {
        current = "/";
        if (::stat("/", &folder) != 0)
          return true;
      }
      continue;
    }
    if (pending.isEmpty() || !S_ISDIR(info.st_mode))
      return othersWrite(info);   // the library (or what the loader finds there)
    current = entry;
    folder = info;
  }
  return false;   // the path names a folder: no library to load
}

} // namespace JxAddinConfig
