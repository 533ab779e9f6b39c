/*
 * Reading, writing and seeking share the single position m_pos over one byte vector, whose size is
 * the stream's length.
 */
#pragma once
// A stream over a growing block of memory.
#include "OdStreamBuf.h"
#include <vector>

class ODKIT_API OdMemoryStream : public OdStreamBuf {
public:
  static OdSmartPtr<OdMemoryStream> createNew(OdUInt64 reserve = 0);
  // A stream that reads a copy of the bytes.
  static OdSmartPtr<OdMemoryStream> createFrom(const void* data, OdUInt64 size);

  // Uses >= so that a position beyond the last byte also counts as the end.
  bool isEof() override { return m_pos >= m_data.size(); }
  OdUInt64 tell() override { return m_pos; }
  OdUInt64 length() override { return m_data.size(); }
  OdUInt64 seek(OdInt64 offset, SeekType from) override;
  void getBytes(void* buffer, OdUInt32 n) override;
  void putBytes(const void* buffer, OdUInt32 n) override;
  // Cuts at the current position: with 100 bytes and m_pos 10, the first 10 remain.
  void truncate() override { m_data.resize(size_t(m_pos)); }

  const OdUInt8* data() const { return m_data.data(); }
  // Changing the vector through this reference leaves m_pos as it was, whereas clear() resets
  // both.
  std::vector<OdUInt8>& bytes() { return m_data; }
  const std::vector<OdUInt8>& bytes() const { return m_data; }
  void clear() { m_data.clear(); m_pos = 0; }

  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }

protected:
  OdMemoryStream() = default;
private:
  std::vector<OdUInt8> m_data;
  OdUInt64 m_pos = 0;
  // Starts at 1, so whoever creates the stream already holds a reference.
  std::atomic<long> m_nRefs{1};
};
typedef OdSmartPtr<OdMemoryStream> OdMemoryStreamPtr;
