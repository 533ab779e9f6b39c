#pragma once
// Writing a file of the export library: through a temporary file beside
// the target, renamed over it (a new file gets the usual permissions, a
// replaced one keeps its own); a target that is there and no regular file
// (a folder, a link, a device) is left alone, and a missing folder fails.
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace JxExportFiles {

template <class Write>
bool writeReplacing(QString const& path, Write&& write)
{
  const QFileInfo target(path);
  if (path.isEmpty() || target.isSymLink() || (target.exists() && !target.isFile()))
    return false;
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!write(file) || file.size() == 0) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

} // namespace JxExportFiles
