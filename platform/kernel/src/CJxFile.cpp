/*
 * Judges whether a path can be read or written, words the reason when it cannot, and opens regular
 * files. access relies on Qt's file information, while WriteDeniedReason asks the system and tells
 * the causes apart by errno. KindOf sorts a path by its stat mode, and the regular-file test and
 * its message build on that.
 */
#include "CJxFile.h"
#include "CJxRegularFile.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CJxFile::access(const CJxString& fileName, QIODevice::OpenMode mode)
{
  if (fileName.empty())
    return false;
  const QFileInfo info(fileName.toQString());
  // NotOpen asks about existence alone, so a folder passes here but is refused for the other
  // modes.
  if (mode == QIODevice::NotOpen)
    return info.exists();
  if (info.exists() && info.isDir())
    return false;
  // ReadWrite holds both bits, so it fails here for a file that does not exist yet, while
  // WriteOnly goes on to ask about the folder.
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

CJxString CJxFile::WriteDeniedReason(const CJxString& fileName)
{
  auto tr = [](const char* text) { return QCoreApplication::translate("CJxFile", text); };
  if (fileName.empty())
    return CJxString(tr("it has no name"));
  QFileInfo info(fileName.toQString());
  // Through a symbolic link the save writes the file it names, beside it.
  if (info.isSymLink()) {
    // The canonical path is empty when the link leads nowhere; the target it names is then judged
    // instead.
    const QString named = info.canonicalFilePath();
    info = QFileInfo(named.isEmpty() ? info.symLinkTarget() : named);
  }
  const QByteArray path = QFile::encodeName(info.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  // A file that does not exist yet skips this test and is judged by its folder alone.
  if (info.exists() && ::access(path.constData(), W_OK) != 0) {
    if (errno == EROFS)
      return CJxString(tr("it lies on a read-only file system"));
    return CJxString(tr("its permissions do not let you write it"));
  }
  // Asked even when the file itself is writable, because the save creates a file in this folder:
  // that takes W_OK to add an entry and X_OK to reach it.
  if (::access(folder.constData(), W_OK | X_OK) != 0) {
    if (errno == EROFS)
      return CJxString(tr("it lies on a read-only file system"));
    if (errno == ENOENT || errno == ENOTDIR)
      return CJxString(tr("its folder %1 does not exist").arg(info.absolutePath()));
    return CJxString(tr("its folder %1 does not let you create files in it").arg(info.absolutePath()));
  }
  return CJxString();
}

namespace {

CJxFile::Kind kindOfMode(mode_t mode)
{
  if (S_ISREG(mode))
    return CJxFile::kRegularFile;
  if (S_ISDIR(mode))
    return CJxFile::kFolder;
  if (S_ISFIFO(mode))
    return CJxFile::kPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return CJxFile::kDevice;
  if (S_ISSOCK(mode))
    return CJxFile::kSocket;
  return CJxFile::kOtherKind;
}

} // namespace

CJxFile::Kind CJxFile::KindOf(const CJxString& fileName)
{
  if (fileName.empty())
    return kMissing;
  struct stat st;
  // stat follows symbolic links, so a link to a pipe counts as a pipe. Whatever makes stat fail
  // counts as kMissing.
  if (::stat(QFile::encodeName(fileName.toQString()).constData(), &st) != 0)
    return kMissing;
  return kindOfMode(st.st_mode);
}

bool CJxFile::IsRegularFile(const CJxString& fileName) { return KindOf(fileName) == kRegularFile; }

CJxString CJxFile::NotARegularFileMessage(const CJxString& fileName)
{
  const char* text = nullptr;
  switch (KindOf(fileName)) {
  case kRegularFile: return CJxString();
  // The macro only marks the text for translators; the lookup happens in the translate call at the
  // end.
  case kMissing: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": there is no such file."); break;
  case kFolder: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": it is a folder, not a file."); break;
  case kPipe: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": it is a named pipe, not a file."); break;
  case kDevice: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": it is a device, not a file."); break;
  case kSocket: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": it is a socket, not a file."); break;
  case kOtherKind: text = QT_TRANSLATE_NOOP("CJxFile", "Unable to open \"%1\": it is not a regular file."); break;
  }
  return CJxString(QCoreApplication::translate("CJxFile", text).arg(fileName.toQString()));
}

bool CJxFile::OpenRegularFile(QFile& file, const CJxString& fileName, QIODevice::OpenMode mode)
{
  if (file.isOpen())
    file.close();
  const bool read = (mode & QIODevice::ReadOnly) != 0;
  const bool write = (mode & QIODevice::WriteOnly) != 0;
  // Append alone holds neither bit and is refused like NotOpen.
  if (!read && !write)
    return false;
  int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  if (mode & QIODevice::Append)
    flags |= O_APPEND;
  const int fd = CJxRegularFile::Open(fileName.toQString(), flags);
  if (fd < 0)
    return false;
  // Emptied through the descriptor, so nothing is lost before the open has succeeded. Truncate
  // without writing is ignored.
  bool ok = !(write && (mode & QIODevice::Truncate)) || ::ftruncate(fd, 0) == 0;
  if (ok) {
    // The name must be set before the open, since setFileName closes a file that is open.
    file.setFileName(fileName.toQString());
    // AutoCloseHandle makes the QFile close the descriptor, so the caller has only the QFile to
    // look after.
    ok = file.open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle);
  }
  if (!ok) {
    // Closing may change errno, so the cause of the failure is saved for the caller.
    const int why = errno;
    ::close(fd);
    errno = why;
  }
  return ok;
}
