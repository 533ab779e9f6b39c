#pragma once
// The INI files of QSettings (its format, escapes and value types) read and
// written at a name without QSettings touching the name: QSettings opens
// what stands there as it finds it (it would wait for ever on a named pipe
// and write through a symbolic link) and keeps a lock file beside it. Here
// the file is read only when it is a regular file of its own, a link not
// followed, and written as CJxReplacingFile writes (a link there is
// replaced, the file it names neither read nor written); QSettings itself
// works on a copy in a private temporary folder.
#include "JxKernelExport.h"
#include <QSettings>
#include <QString>

class JXKERNEL_API CJxSettingsFile {
public:
  CJxSettingsFile() = delete;

  // An INI file larger than this is refused unread.
  static const qint64 kMaxFileBytes = qint64(4) << 20;

  // Every key of the file (as QSettings::allKeys() names it) with its value.
  // A missing file gives an empty map and true; anything but a regular file
  // at the name, or a file that cannot be read, gives false with the reason.
  static bool Read(const QString& path, QSettings::SettingsMap& values, QString* error = nullptr);
  // Writes the map as the whole file, private to its user unless another
  // mode is given; false, with the reason, when it could not be written
  // (the name then holds what it held).
  static bool Write(const QString& path, const QSettings::SettingsMap& values, QString* error = nullptr,
                    unsigned mode = 0600);
};
