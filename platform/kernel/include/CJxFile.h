#pragma once
// File-system questions of the kernel library.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <QIODevice>

class QFile;

class JXKERNEL_API CJxFile {
public:
  CJxFile() = delete;
  // Whether the file could be opened in the mode: reading needs an existing
  // readable file, writing a writable file or, for a missing one, a
  // writable folder. No mode asks whether the file exists.
  static bool access(const CJxString& fileName, QIODevice::OpenMode mode);
  // Why a save cannot replace the file, in words that follow "it is
  // read-only: " or "Unable to save the drawing to ...: " ("its
  // permissions do not let you write it"); empty when it can. A save writes
  // a temporary file beside the file (the file a symbolic link names) and
  // renames it over the file, so that folder must let this user make
  // files, and the file itself (when it exists) must be writable, as the system answers for this user (for
  // root, only a read-only file system says no).
  static CJxString WriteDeniedReason(const CJxString& fileName);

  // What a name stands for, a symbolic link followed to what it names.
  enum Kind { kMissing, kRegularFile, kFolder, kPipe, kDevice, kSocket, kOtherKind };
  static Kind KindOf(const CJxString& fileName);
  // Whether the name stands for a regular file (or a link to one). Drawings,
  // templates and scripts are read from regular files only: opening a named
  // pipe or a device can wait for ever, and a folder holds no text.
  static bool IsRegularFile(const CJxString& fileName);
  // The line that tells the user why the name is not opened ("Unable to
  // open "x": it is a named pipe, not a file."); empty for a regular file.
  static CJxString NotARegularFileMessage(const CJxString& fileName);
  // Opens an existing regular file in the mode without ever waiting: a pipe,
  // a device, a folder or a name swapped for one of them while it is opened
  // is refused at once. False, with the file closed, when it was not opened.
  static bool OpenRegularFile(QFile& file, const CJxString& fileName, QIODevice::OpenMode mode);
};
