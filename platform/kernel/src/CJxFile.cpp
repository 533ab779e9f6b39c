#include "CJxFile.h"
#include <QFileInfo>

bool CJxFile::access(const CJxString& fileName, QIODevice::OpenMode mode)
{
  if (fileName.empty())
    return false;
  const QFileInfo info(fileName.toQString());
  if (mode == QIODevice::NotOpen)
    return info.exists();
  if (info.exists() && info.isDir())
    return false;
  if ((mode & QIODevice::ReadOnly) && !(info.exists() && info.isReadable()))
    return false;
  if (mode & QIODevice::WriteOnly) {
    if (info.exists())
      return info.isWritable();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
  }
  return true;
}
