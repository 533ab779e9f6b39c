#pragma once
// A drawing-file stream of the kit over a file of the file system (QFile),
// opened with the kit's access, creation and share modes. A buffer that
// could not be opened keeps a negative status.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdStreamBuf.h>
#include <QFile>

class JXKERNEL_API CJxFileBuf : public OdStreamBuf {
  KIT_RX_DECLARE(CJxFileBuf)
public:
  CJxFileBuf();
  ~CJxFileBuf() override;

  // Opens the file: read with kFileRead, write with kFileWrite, both when
  // both bits are given. The disposition decides what happens to an
  // existing or missing file (kCreateNew fails on an existing file,
  // kOpenExisting and kTruncateExisting on a missing one). False, with the
  // status negative, when the file cannot be opened so.
  bool Open(const CJxString& fileName, int accessMode, int creationDisposition, int shareMode);
  void Close();
  bool IsOpen() const { return m_file.isOpen(); }
  // 0 after a successful open, negative after a failed one (-1 not opened,
  // -2 refused by the disposition).
  int GetStatus() const { return m_status; }
  int GetShareMode() const { return m_shareMode; }
  int GetAccessMode() const { return m_accessMode; }

  OdString fileName() override { return m_name; }
  // The open file's descriptor (the kit maps a drawing it reads through it).
  int fileDescriptor() override { return m_file.isOpen() ? m_file.handle() : -1; }
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  OdUInt64 seek(OdInt64 offset, SeekType from) override;
  // Reading past the end raises eEndOfFile; a failed write eFileWriteError.
  void getBytes(void* buffer, OdUInt32 n) override;
  void putBytes(const void* buffer, OdUInt32 n) override;
  void truncate() override;

private:
  QFile m_file;
  OdString m_name;
  int m_status = -1;
  int m_shareMode = 0;
  int m_accessMode = 0;
};
typedef OdSmartPtr<CJxFileBuf> CJxFileBufPtr;
