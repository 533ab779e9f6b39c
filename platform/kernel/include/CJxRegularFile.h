#pragma once
// Reading outside input from regular files only. A named pipe, a device or
// a folder given where a file is expected (a link to /dev/zero, a pipe put
// where a menu file is listed) is refused at once: opening or reading it
// could wait for ever or never end. What is read is bounded in size, so a
// file too large for its kind is refused before it is taken into memory.
#include "JxKernelExport.h"
#include <QByteArray>
#include <QString>

class JXKERNEL_API CJxRegularFile {
public:
  CJxRegularFile() = delete;

  // Opens an existing regular file with the open(2) access flags given
  // (O_RDONLY, O_WRONLY or O_RDWR, with O_APPEND), never waiting: the name
  // is asked first without opening (opening a device can already act on
  // it), then opened with O_NONBLOCK, O_NOCTTY and O_CLOEXEC and asked
  // again through the descriptor, since the name may have changed
  // meanwhile. The descriptor, in blocking mode, or -1 with errno set
  // (EINVAL for a name that stands for no regular file). With O_NOFOLLOW
  // among the flags a symbolic link at the name counts as no regular file
  // (the file it names is not opened); with O_CREAT a missing file is made
  // (mode 0600 unless given), exclusively when O_EXCL is given too. A
  // write (O_WRONLY, O_RDWR) follows a link at the name only where the
  // folder holding it is the user's alone (JxFolderTrust::WriteTarget): a
  // link in a folder others can change counts as no regular file.
  static int Open(const QString& fileName, int flags, unsigned mode = 0600);

  // Reads the whole regular file into bytes when it holds at most maxBytes.
  // False, with bytes empty and the reason in error (a short phrase that
  // follows the file's name: "not a regular file", "larger than 4 MiB",
  // the system's reason for a file that cannot be opened or read), for
  // anything else.
  static bool Read(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error = nullptr);
  // As Read, for a file the program writes itself at that name (a settings
  // file, a log): a symbolic link there is refused too ("a symbolic link"),
  // so that the file it names is never read.
  static bool ReadOwn(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error = nullptr);
  // Opens a log of the program's own for appending, made (mode bits as
  // given, the umask applied) when missing: never through a link, never
  // waiting on a pipe, never anything but a regular file. -1, errno set,
  // otherwise.
  static int OpenForAppend(const QString& fileName, unsigned mode = 0600);

  // What stands at a name, the name itself looked at (a link is not
  // followed): a short phrase for a message, empty for a regular file or
  // nothing at all.
  static QString KindAt(const QString& fileName);

private:
  static bool ReadWith(const QString& fileName, int flags, qint64 maxBytes, QByteArray& bytes, QString* error);
};
