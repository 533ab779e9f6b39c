#pragma once
// Helpers of the tests that plant symbolic links where the program writes:
// the user's own private file the links point at, and what a name holds,
// read without following anything but the name itself for its mode.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace JxTest {

// The bytes of the file, or "<missing>".
inline QByteArray Contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The permission bits of the name itself (a link's own, not its target's);
// -1 when nothing stands there.
inline mode_t ModeOf(const QString& path)
{
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// A file of the user's own, mode 0600 in a folder of mode 0700 made for it:
// what a planted link points at. Empty when it could not be made.
inline QString PrivateFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
  if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
    return QString();
  const QString path = folder + QLatin1Char('/') + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return QString();
  file.close();
  return ::chmod(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

} // namespace JxTest
