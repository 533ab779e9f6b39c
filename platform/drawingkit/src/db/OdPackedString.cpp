#include "OdPackedString.h"
#include "OdDbObjectPool.h"
#include <cstring>
#include <new>

namespace {
// Longer texts take a heap block: a pool's block above its largest size is
// a mapping of its own.
const size_t kLargestPooled = 512;
// The longest text the first word can say.
const size_t kLongest = (size_t(1) << 30) - 1;
} // namespace

OdPackedString::OdPackedString(const OdPackedString& o)
{
  *this = o;
}

OdPackedString& OdPackedString::operator=(const OdPackedString& o)
{
  if (this != &o)
    *this = o.str();
  return *this;
}

OdPackedString& OdPackedString::operator=(OdPackedString&& o) noexcept
{
  if (this != &o) {
    clear();
    m_block = o.m_block;
    o.m_block = nullptr;
  }
  return *this;
}

void OdPackedString::set(const OdChar* s, size_t length)
{
  if (length > kLongest)
    throw std::bad_alloc();
  bool wide = false;
  for (size_t i = 0; i < length && !wide; ++i)
    wide = std::uint32_t(s[i]) >= 0x100;
  std::uint32_t* block = nullptr;
  if (length) {
    const size_t bytes = sizeof(std::uint32_t) + length * (wide ? sizeof(OdChar) : 1);
    const bool heap = bytes > kLargestPooled;
    block = static_cast<std::uint32_t*>(heap ? ::operator new(bytes) : OdDbObjectPool::allocate(bytes));
    *block = std::uint32_t(length) << kFlagBits | (wide ? kWide : 0) | (heap ? kHeap : 0);
    if (wide) {
      std::memcpy(block + 1, s, length * sizeof(OdChar));
    } else {
      unsigned char* c = reinterpret_cast<unsigned char*>(block + 1);
      for (size_t i = 0; i < length; ++i)
        c[i] = static_cast<unsigned char>(s[i]);
    }
  }
  // The old block goes last: the new text may have been read from it.
  clear();
  m_block = block;
}

void OdPackedString::clear()
{
  if (!m_block)
    return;
  if (*m_block & kHeap)
    ::operator delete(m_block);
  else
    OdDbObjectPool::deallocate(m_block);
  m_block = nullptr;
}

OdString OdPackedString::str() const
{
  if (!m_block)
    return OdString();
  const size_t length = *m_block >> kFlagBits;
  if (*m_block & kWide)
    return OdString(std::wstring(reinterpret_cast<const OdChar*>(m_block + 1), length));
  const unsigned char* c = reinterpret_cast<const unsigned char*>(m_block + 1);
  return OdString(std::wstring(c, c + length));
}

