#include "OdMemoryStream.h"
#include "OdError.h"
#include <cstring>

OdMemoryStreamPtr OdMemoryStream::createNew(OdUInt64 reserve)
{
  OdMemoryStreamPtr s(new OdMemoryStream, kOdRxObjAttach);
  s->m_data.reserve(size_t(reserve));
  return s;
}

OdMemoryStreamPtr OdMemoryStream::createFrom(const void* data, OdUInt64 size)
{
  OdMemoryStreamPtr s(new OdMemoryStream, kOdRxObjAttach);
  const OdUInt8* p = static_cast<const OdUInt8*>(data);
  s->m_data.assign(p, p + size);
  return s;
}

OdUInt64 OdMemoryStream::seek(OdInt64 offset, SeekType from)
{
  OdInt64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? OdInt64(m_pos) : OdInt64(m_data.size());
  OdInt64 pos = base + offset;
  if (pos < 0 || pos > OdInt64(m_data.size()))
    throw OdError(eFilerError);
  m_pos = OdUInt64(pos);
  return m_pos;
}

void OdMemoryStream::getBytes(void* buffer, OdUInt32 n)
{
  if (m_pos + n > m_data.size())
    throw OdError(eEndOfFile);
  if (n)
    std::memcpy(buffer, m_data.data() + m_pos, n);
  m_pos += n;
}

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 n)
{
  if (!n)
    return;
  const size_t end = size_t(m_pos) + n;
  if (end > m_data.size())
    m_data.resize(end);
  std::memcpy(m_data.data() + m_pos, buffer, n);
  m_pos = end;
}
