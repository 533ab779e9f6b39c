#include "OdDbDwgStreamFiler.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include <cstring>

KIT_RX_DEFINE(OdDbDwgStreamFiler, OdDbDwgFiler, KIT_RX_CREATOR(OdRxObjectImpl<OdDbDwgStreamFiler>))

OdDbDwgStreamFiler::OdDbDwgStreamFiler() = default;
OdDbDwgStreamFiler::~OdDbDwgStreamFiler() = default;

OdDbDwgStreamFilerPtr OdDbDwgStreamFiler::createObject(OdStreamBuf* pStream, OdDbDatabase* pDb, FilerType type)
{
  OdDbDwgStreamFilerPtr f(new OdRxObjectImpl<OdDbDwgStreamFiler>, kOdRxObjAttach);
  f->m_stream = pStream;
  f->m_db = pDb;
  f->m_type = type;
  return f;
}

OdUInt64 OdDbDwgStreamFiler::tell() const { return m_stream.isNull() ? 0 : m_stream->tell(); }

void OdDbDwgStreamFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  if (m_stream.isNull())
    throw OdError(eInvalidFiler);
  m_stream->seek(offset, OdStreamBuf::SeekType(seekType));
}

void OdDbDwgStreamFiler::readRaw(void* buffer, OdUInt32 n)
{
  if (m_stream.isNull())
    throw OdError(eInvalidFiler);
  try {
    m_stream->getBytes(buffer, n);
  } catch (const OdError& e) {
    m_status = e.code();
    throw;
  }
}

void OdDbDwgStreamFiler::writeRaw(const void* buffer, OdUInt32 n)
{
  if (m_stream.isNull())
    throw OdError(eInvalidFiler);
  m_stream->putBytes(buffer, n);
}

bool OdDbDwgStreamFiler::rdBool() { OdUInt8 v; readRaw(&v, 1); return v != 0; }
OdInt8 OdDbDwgStreamFiler::rdInt8() { OdInt8 v; readRaw(&v, 1); return v; }
OdUInt8 OdDbDwgStreamFiler::rdUInt8() { OdUInt8 v; readRaw(&v, 1); return v; }
OdInt16 OdDbDwgStreamFiler::rdInt16() { OdInt16 v; readRaw(&v, 2); return v; }
OdInt32 OdDbDwgStreamFiler::rdInt32() { OdInt32 v; readRaw(&v, 4); return v; }
OdInt64 OdDbDwgStreamFiler::rdInt64() { OdInt64 v; readRaw(&v, 8); return v; }
double OdDbDwgStreamFiler::rdDouble() { double v; readRaw(&v, 8); return v; }
void OdDbDwgStreamFiler::rdBytes(void* buffer, OdUInt32 numBytes) { readRaw(buffer, numBytes); }
void* OdDbDwgStreamFiler::rdAddress() { void* v; readRaw(&v, sizeof(v)); return v; }
OdDbHandle OdDbDwgStreamFiler::rdDbHandle() { return OdDbHandle(OdUInt64(rdInt64())); }

OdString OdDbDwgStreamFiler::rdString()
{
  const OdInt32 n = rdInt32();
  if (n < 0 || OdUInt64(n) > (m_stream.isNull() ? 0 : m_stream->length()))
    throw OdError(eEndOfFile);
  std::string bytes(size_t(n), '\0');
  if (n)
    readRaw(&bytes[0], OdUInt32(n));
  return OdString::fromUtf8(bytes.c_str(), n);
}

OdDbObjectId OdDbDwgStreamFiler::rdId()
{
  const OdDbHandle h = rdDbHandle();
  if (h.isNull() || !m_db)
    return OdDbObjectId();
  return m_db->getOdDbObjectId(h, true);
}

void OdDbDwgStreamFiler::wrBool(bool value) { OdUInt8 v = value ? 1 : 0; writeRaw(&v, 1); }
void OdDbDwgStreamFiler::wrInt8(OdInt8 value) { writeRaw(&value, 1); }
void OdDbDwgStreamFiler::wrUInt8(OdUInt8 value) { writeRaw(&value, 1); }
void OdDbDwgStreamFiler::wrInt16(OdInt16 value) { writeRaw(&value, 2); }
void OdDbDwgStreamFiler::wrInt32(OdInt32 value) { writeRaw(&value, 4); }
void OdDbDwgStreamFiler::wrInt64(OdInt64 value) { writeRaw(&value, 8); }
void OdDbDwgStreamFiler::wrDouble(double value) { writeRaw(&value, 8); }
void OdDbDwgStreamFiler::wrBytes(const void* buffer, OdUInt32 numBytes) { writeRaw(buffer, numBytes); }
void OdDbDwgStreamFiler::wrAddress(const void* value) { writeRaw(&value, sizeof(value)); }
void OdDbDwgStreamFiler::wrDbHandle(const OdDbHandle& value) { wrInt64(OdInt64(OdUInt64(value))); }

void OdDbDwgStreamFiler::wrString(const OdString& value)
{
  // A short text of ASCII (labels, names) is its own UTF-8: narrowed on
  // the stack, without a conversion.
  const int length = value.getLength();
  if (length <= 64) {
    char narrow[64];
    const OdChar* text = value.c_str();
    int i = 0;
    while (i < length && OdUInt32(text[i]) < 0x80) {
      narrow[i] = char(text[i]);
      ++i;
    }
    if (i == length) {
      wrInt32(OdInt32(length));
      if (length)
        writeRaw(narrow, OdUInt32(length));
      return;
    }
  }
  const std::string bytes = value.toUtf8();
  wrInt32(OdInt32(bytes.size()));
  if (!bytes.empty())
    writeRaw(bytes.data(), OdUInt32(bytes.size()));
}

void OdDbDwgStreamFiler::wrId(const OdDbObjectId& id) { wrDbHandle(id.getHandle()); }
