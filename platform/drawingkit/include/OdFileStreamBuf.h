#pragma once
// A stream over a file of the file system.
#include "OdStreamBuf.h"
#include <cstdio>

class ODKIT_API OdFileStreamBuf : public OdStreamBuf {
public:
  // Opens the file; raises eCantOpenFile when it cannot be opened so.
  // A write never goes through a symbolic link at the name: the open fails.
  static OdStreamBufPtr open(const OdString& name, Oda::FileAccessMode access,
                             Oda::FileCreationDisposition disposition = Oda::kOpenExisting);
  // A stream that writes into the regular file open at fd (a duplicate is
  // taken; the caller keeps its own descriptor), named name, from where the
  // file's offset stands: for a writer that made the file itself and must
  // not reach it by name again. Raises eCantOpenFile for anything else.
  static OdStreamBufPtr openDescriptor(int fd, const OdString& name);
  ~OdFileStreamBuf() override;
  OdString fileName() override { return m_name; }
  int fileDescriptor() override { return m_file ? fileno(m_file) : -1; }
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  OdUInt64 seek(OdInt64 offset, SeekType from) override;
  void getBytes(void* buffer, OdUInt32 n) override;
  void putBytes(const void* buffer, OdUInt32 n) override;
  void truncate() override;
  // Writes out what is still buffered, makes the file's content durable
  // (fsync) and closes it; raises eFileWriteError (a write or the sync
  // failed) or eFileCloseError. A writer calls it to learn that the whole
  // file reached the disk: the destructor closes a file left open but
  // cannot report a failure. Later calls do nothing.
  void close();
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }
private:
  OdFileStreamBuf(std::FILE* f, const OdString& name) : m_file(f), m_name(name) {}
  std::FILE* m_file;
  OdString m_name;
  std::atomic<long> m_nRefs{1};
};
