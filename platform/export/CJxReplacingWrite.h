#pragma once
// Writing a file of the export library: through a temporary file beside
// the target, renamed over it (a new file gets the usual permissions, a
// replaced one keeps its own); a target that is there and no regular file
// (a folder, a link, a device) is left alone, and a missing folder fails.
// A link planted at the name meanwhile is replaced, never written through.
#include <CJxReplacingFile.h>
#include <QFileInfo>
#include <QString>

namespace JxExportFiles {

template <class Write>
bool writeReplacing(QString const& path, Write&& write)
{
  const QFileInfo target(path);
  if (path.isEmpty() || target.isSymLink() || (target.exists() && !target.isFile()))
    return false;
  return CJxReplacingFile::WriteWith(path, [&](QIODevice& device) { return write(device) && device.size() > 0; });
}

} // namespace JxExportFiles
