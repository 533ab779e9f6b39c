#include "OdMemoryStream.h"
#include "OdError.h"
#include <algorithm>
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
  const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
  if (m_pos == m_data.size()) {
    // Writing at the end, as filers nearly always do: appended in one step,
    // without first filling the new room with zeros.
    m_data.insert(m_data.end(), bytes, bytes + n);
  } else {
    // Over what is there (seek is never past the end), the rest appended.
    const size_t over = std::min(size_t(n), m_data.size() - size_t(m_pos));
    std::memcpy(m_data.data() + m_pos, bytes, over);
    m_data.insert(m_data.end(), bytes + over, bytes + n);
  }
  m_pos = end;
}
