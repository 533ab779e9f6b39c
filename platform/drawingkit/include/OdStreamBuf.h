#pragma once
// A byte stream of the kit (files, memory).
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"

namespace Oda {
enum FileAccessMode { kFileRead = int(0x80000000u), kFileWrite = 0x40000000 };
enum FileShareMode { kShareDenyReadWrite = 0x10, kShareDenyWrite = 0x20, kShareDenyRead = 0x30, kShareDenyNo = 0x40 };
enum FileCreationDisposition { kCreateNew = 1, kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4, kTruncateExisting = 5 };
}

class ODKIT_API OdStreamBuf : public OdRxObject {
  KIT_RX_DECLARE(OdStreamBuf)
public:
  enum SeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
  virtual OdString fileName() { return OdString(); }
  // The descriptor of the open file of the file system that the stream
  // reads, or -1 for a stream that has none (memory, a stream of its own
  // making). A reader may map such a file rather than copy it; the stream
  // keeps owning the descriptor.
  virtual int fileDescriptor() { return -1; }
  virtual bool isEof() = 0;
  virtual OdUInt64 tell() = 0;
  virtual OdUInt64 length() = 0;
  virtual OdUInt64 seek(OdInt64 offset, SeekType from) = 0;
  // Reads exactly n bytes or raises eEndOfFile.
  virtual void getBytes(void* buffer, OdUInt32 n) = 0;
  virtual void putBytes(const void* buffer, OdUInt32 n) = 0;
  virtual OdUInt8 getByte() { OdUInt8 b; getBytes(&b, 1); return b; }
  virtual void putByte(OdUInt8 b) { putBytes(&b, 1); }
  virtual void truncate() {}
  virtual void rewind() { seek(0, kSeekFromStart); }
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;
