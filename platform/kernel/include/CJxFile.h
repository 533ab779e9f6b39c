#pragma once
// File-system questions of the kernel library.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <QIODevice>

class JXKERNEL_API CJxFile {
public:
  CJxFile() = delete;
  // Whether the file could be opened in the mode: reading needs an existing
  // readable file, writing a writable file or, for a missing one, a
  // writable folder. No mode asks whether the file exists.
  static bool access(const CJxString& fileName, QIODevice::OpenMode mode);
};
