#pragma once
// Whether another account can change what stands at a path: put a file of
// its own in a folder, move the user's file away and a link in its place,
// or replace a folder on the way. One walk over the path answers for a
// library to load, for a folder to read from, and for the link a writer
// finds at a name: a link in a folder that others can change was perhaps
// put there by them, and is never followed by a write. Header-only, Qt
// Core alone, so that the programs that link nothing else use it too.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace JxFolderTrust {

namespace Detail {

inline QString tr(const char* text) { return QCoreApplication::translate("JxFolderTrust", text); }

// What the walk ends at: a file (a library) that may be missing where no
// one else can put it, or a folder whose entries no one else may change.
enum class End { File, Folder };

inline bool ours(uid_t uid) { return uid == ::geteuid() || uid == 0; }

// Why others may write in the folder (or the file): empty when they may not.
inline QString whoWrites(const struct stat& info, const QByteArray& path)
{
  const QString name = QDir::toNativeSeparators(QFile::decodeName(path));
  if (info.st_mode & S_IWOTH)
    return tr("every account may write in %1").arg(name);
  if (info.st_mode & S_IWGRP)
    return tr("the other accounts of its group may write in %1").arg(name);
  return QString();
}

// The path is walked as the system resolves it, from the root down, each
// link followed where it lies: every folder on the way, every link and what
// the path names must belong to the user or root; no folder on the way may
// let its group or others write in it, except a folder whose sticky bit is
// set (as /tmp), where no one else can move an entry of the user or root.
// The end itself: a file must not be writable by its group or others, a
// folder must not let them write in it (sticky or not: they could add
// entries). A missing end where no one else can put it is no one's to
// change. A relative path is taken from the working folder. Answers why
// others can change it, or nothing.
inline QString walk(const QString& path, End end)
{
  if (path.isEmpty())
    return QString();
  auto belongs = [](const QByteArray& name) {
    return tr("%1 belongs to another account").arg(QDir::toNativeSeparators(QFile::decodeName(name)));
  };
  auto unexamined = [](const QByteArray& name, int code) {
    return tr("%1 cannot be examined: %2").arg(QDir::toNativeSeparators(QFile::decodeName(name)), qt_error_string(code));
  };

  QByteArray start = QFile::encodeName(path);
  if (!start.startsWith('/'))
    start = QFile::encodeName(QDir::currentPath()) + '/' + start;
  QList<QByteArray> pending = start.split('/');
  QByteArray current = "/";   // the folder reached, free of links
  struct stat folder;
  if (::stat("/", &folder) != 0)
    return unexamined(current, errno);
  if (!ours(folder.st_uid))
    return belongs(current);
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
        return unexamined(current, errno);
      continue;
    }
    const QByteArray entry = current == "/" ? current + name : current + '/' + name;
    struct stat info;
    if (::lstat(entry.constData(), &info) != 0) {
      if (errno == ENOENT || errno == ENOTDIR)
        return whoWrites(folder, current);
      return unexamined(entry, errno);
    }
    if (!ours(info.st_uid))
      return belongs(entry);
    // Others who may write in the folder could move the entry away, unless
    // the folder is sticky.
    if (!(folder.st_mode & S_ISVTX)) {
      const QString writers = whoWrites(folder, current);
      if (!writers.isEmpty())
        return writers;
    }
    if (S_ISLNK(info.st_mode)) {
      // The link's target takes its place; an absolute one starts anew at the root.
      if (++links > 40)
        return tr("%1 leads through too many links").arg(QDir::toNativeSeparators(path));
      QByteArray target(int(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
      const ssize_t length = ::readlink(entry.constData(), target.data(), size_t(target.size()));
      if (length <= 0 || length >= target.size())
        return unexamined(entry, length < 0 ? errno : EINVAL);
      target.truncate(int(length));
      pending = target.split('/') + pending;
      if (target.startsWith('/')) {
        current = "/";
        if (::stat("/", &folder) != 0)
          return unexamined(current, errno);
      }
      continue;
    }
    // What the path names (a file on the way to a folder: nothing is read
    // from it).
    if (pending.isEmpty() || !S_ISDIR(info.st_mode))
      return end == End::File || pending.isEmpty() ? whoWrites(info, entry) : QString();
    current = entry;
    folder = info;
  }
  return end == End::Folder ? whoWrites(folder, current) : QString();
}

} // namespace Detail

// Why another account can change what the folder holds or put another
// folder at its path; empty when no one but the user (and root) can. A
// missing folder where no one else can make one is the user's.
inline QString OthersCanChangeFolder(const QString& folder) { return Detail::walk(folder, Detail::End::Folder); }

// Why another account can change or replace the file at path, as a loader
// would open it; empty when no one but the user (and root) can.
inline QString OthersCanChangeFile(const QString& path) { return Detail::walk(path, Detail::End::File); }

// The name a write into path is made at. A symbolic link at the name is
// followed, hop by hop, while the folder that holds it is the user's alone
// (a link the user made, to a file elsewhere); a link in a folder others
// can change ends the walk there, and the writer replaces or refuses it,
// never writes through it. A relative path is taken from the working folder.
inline QString WriteTarget(const QString& path)
{
  QString name = QFileInfo(path).absoluteFilePath();
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(QFile::encodeName(name).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
      return name;
    const QString folder = QFileInfo(name).absolutePath();
    if (!OthersCanChangeFolder(folder).isEmpty())
      return name;
    QByteArray target(int(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(name).constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
      return name;
    target.truncate(int(length));
    const QString to = QFile::decodeName(target);
    name = QDir::isAbsolutePath(to) ? QDir::cleanPath(to) : QDir::cleanPath(folder + QLatin1Char('/') + to);
  }
  return name;
}

} // namespace JxFolderTrust
