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
  // (EINVAL for a name that stands for no regular file).
  static int Open(const QString& fileName, int flags);

  // Reads the whole regular file into bytes when it holds at most maxBytes.
  // False, with bytes empty and the reason in error (a short phrase that
  // follows the file's name: "not a regular file", "larger than 4 MiB",
  // the system's reason for a file that cannot be opened or read), for
  // anything else.
  static bool Read(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error = nullptr);
};
