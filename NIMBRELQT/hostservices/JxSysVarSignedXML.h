#pragma once
// The file of system-variable aliases beside the program, read whole.
#include <CJxString.h>
#include <QByteArray>
#include <memory>

class JxSysVarSignedXML {
public:
  JxSysVarSignedXML() = delete;
  // The whole file; null when it does not exist, is no regular file or
  // cannot be opened for reading.
  static std::unique_ptr<QByteArray> jxLoadFile(const CJxString& path);
};
