/*
 * Writes an undo step into a memory stream as consecutive entries. beginEntry closes the entry
 * before it and puts a header whose length is still zero; endEntry fills that length in once the
 * data is known. A raw write with no entry open starts a partial one by itself.
 */
#include "OdDbUndoFiler.h"

OdSmartPtr<OdDbUndoFiler> OdDbUndoFiler::create(OdMemoryStream* stream, OdDbDatabase* db)
{
  OdSmartPtr<OdDbUndoFiler> f(new OdDbUndoFiler, kOdRxObjAttach);
  f->setStream(stream);
  f->setDatabase(db);
  f->setFilerType(kUndoFiler);
  f->m_memory = stream;
  return f;
}

void OdDbUndoFiler::reset()
{
  m_memory->clear();
  m_entries = 0;
  m_open = false;
}

void OdDbUndoFiler::beginEntry(EntryKind kind, OdUInt64 handle)
{
  endEntry();
  if (m_entries == 0 && m_onFirst)
    m_onFirst(m_onFirstContext);
  m_memory->seek(0, OdStreamBuf::kSeekFromEnd);
  m_entryStart = m_memory->tell();
  m_inHeader = true;
  OdUInt8 header[kHeaderSize] = {};
  header[0] = kind;
  // The handle goes low byte first: 0x1A2 is stored as A2 01 and six zero bytes.
  for (int i = 0; i < 8; ++i)
    header[1 + i] = OdUInt8(handle >> (8 * i));
  m_memory->putBytes(header, kHeaderSize);
  m_inHeader = false;
  m_open = true;
  ++m_entries;
}

void OdDbUndoFiler::endEntry()
{
  if (!m_open)
    return;
  m_open = false;
  const OdUInt64 end = m_memory->length();
  // An entry that starts at 100 in a stream now 133 long holds 133 - 100 - 13 = 20 bytes of data.
  const OdUInt64 length = end - m_entryStart - kHeaderSize;
  std::vector<OdUInt8>& bytes = m_memory->bytes();
  const OdUInt8 kind = bytes[size_t(m_entryStart)];
  if (length == 0 && kind == kPartial) {
    // Nothing was written after all: the entry goes again.
    bytes.resize(size_t(m_entryStart));
    m_memory->seek(0, OdStreamBuf::kSeekFromEnd);
    --m_entries;
    return;
  }
  for (int i = 0; i < 4; ++i)
    bytes[size_t(m_entryStart) + 9 + i] = OdUInt8(length >> (8 * i));
  m_memory->seek(0, OdStreamBuf::kSeekFromEnd);
}

void OdDbUndoFiler::writeRaw(const void* buffer, OdUInt32 n)
{
  if (!m_open && !m_inHeader)
    beginEntry(kPartial, 0);
  m_memory->putBytes(buffer, n);
}
