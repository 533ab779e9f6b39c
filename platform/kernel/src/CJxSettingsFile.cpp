/*
 * Moves settings between a map and an INI file without letting QSettings touch the real path. Read
 * fetches the bytes under a size limit, puts them into a copy in a private temporary folder and
 * parses that; Write goes the other way and hands the finished bytes to CJxReplacingFile.
 */
#include "CJxSettingsFile.h"
#include "CJxRegularFile.h"
#include "CJxReplacingFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxSettingsFile", text); }

// A folder of this process alone (QTemporaryDir makes it 0700 under a name
// no one else has), where QSettings may do as it does.
bool privateFolder(QTemporaryDir& folder, QString* error)
{
  if (folder.isValid())
    return true;
  if (error)
    *error = tr("no private temporary folder could be made: %1").arg(folder.errorString());
  return false;
}

} // namespace

bool CJxSettingsFile::Read(const QString& path, QSettings::SettingsMap& values, QString* error)
{
  // Emptied first, so that a failed read does not leave the caller with old values.
  values.clear();
  struct stat st;
  // A missing file or an empty path counts as no settings and succeeds. lstat does not follow
  // links, so a dangling link is not taken for a missing file.
  if (path.isEmpty() || (::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT))
    return true;
  QByteArray bytes;
  QString why;
  if (!CJxRegularFile::ReadOwn(path, kMaxFileBytes, bytes, &why)) {
    if (error)
      *error = why;
    return false;
  }
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessarine-settings-XXXXXX"));
  if (!privateFolder(folder, error))
    return false;
  const QString copy = folder.filePath(QStringLiteral("settings.ini"));
  {
    // The block closes the file, and so flushes it, before QSettings opens the copy.
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      if (error)
        *error = file.errorString();
      return false;
    }
  }
  QSettings settings(copy, QSettings::IniFormat);
  for (const QString& key : settings.allKeys())
    values.insert(key, settings.value(key));
  // Checked after the keys are taken, so values from a file that was only partly understood are
  // dropped again.
  if (settings.status() != QSettings::NoError) {
    values.clear();
    if (error)
      *error = tr("the file is not in the settings' format");
    return false;
  }
  return true;
}

bool CJxSettingsFile::Write(const QString& path, const QSettings::SettingsMap& values, QString* error, unsigned mode)
{
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessarine-settings-XXXXXX"));
  if (!privateFolder(folder, error))
    return false;
  const QString copy = folder.filePath(QStringLiteral("settings.ini"));
  {
    QSettings settings(copy, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      settings.setValue(it.key(), it.value());
    // Forces the values onto the disk, as the status and the bytes read back below depend on it.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
      if (error)
        *error = tr("the settings could not be put in the file's format");
      return false;
    }
  }
  QByteArray bytes;
  // An empty map may leave no copy to read, so empty bytes are written for it. The size limit is
  // the one Read applies.
  if (!values.isEmpty() && !CJxRegularFile::ReadOwn(copy, kMaxFileBytes, bytes, error))
    return false;
  return CJxReplacingFile::Write(path, bytes, error, mode);
}
