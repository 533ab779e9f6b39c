/*
 * Holds a malloc'd wide buffer and the number of its cells; the terminator counts as a cell, so an
 * empty string has a count of 1. A count of 0 with no buffer is a separate cleared state, which
 * copying and assignment turn into an empty string. New buffers are obtained before adopt frees
 * the old one, so running out of memory leaves the old text in place.
 */
#include "vqString_pimpl.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

wchar_t* obtain(unsigned long count)
{
  // Beyond this the byte count below would wrap around and malloc would return too small a block.
  if (count > static_cast<unsigned long>(-1) / sizeof(wchar_t))
    throw vqString_pimpl::outOfMemory;
  wchar_t* buffer = static_cast<wchar_t*>(std::malloc(count * sizeof(wchar_t)));
  if (!buffer)
    throw vqString_pimpl::outOfMemory;
  return buffer;
}

// A new buffer holding count cells of text, its last cell zero.
wchar_t* duplicate(wchar_t const* text, unsigned long count)
{
  wchar_t* buffer = obtain(count);
  std::memcpy(buffer, text, count * sizeof(wchar_t));
  buffer[count - 1] = 0;
  return buffer;
}

unsigned long cellsOf(wchar_t const* text)
{
  return text ? std::wcslen(text) + 1 : 1;
}

} // namespace

vqString_pimpl::vqString_pimpl()
  : m_buffer(obtain(1)), m_count(1)
{
  m_buffer[0] = 0;
}

vqString_pimpl::vqString_pimpl(wchar_t const* text)
  : m_buffer(nullptr), m_count(0)
{
  const unsigned long count = cellsOf(text);
  m_buffer = text ? duplicate(text, count) : obtain(1);
  m_buffer[count - 1] = 0;
  m_count = count;
}

vqString_pimpl::vqString_pimpl(vqString_pimpl const& other)
  : m_buffer(nullptr), m_count(0)
{
  // A cleared part (no buffer) copies as the empty string.
  if (other.m_count == 0) {
    m_buffer = obtain(1);
    m_buffer[0] = 0;
    m_count = 1;
    return;
  }
  m_buffer = duplicate(other.m_buffer, other.m_count);
  m_count = other.m_count;
}

vqString_pimpl::~vqString_pimpl()
{
  clear();
}

void vqString_pimpl::clear()
{
  std::free(m_buffer);
  m_buffer = nullptr;
  m_count = 0;
}

void vqString_pimpl::adopt(wchar_t* buffer, unsigned long count)
{
  std::free(m_buffer);
  m_buffer = buffer;
  m_count = count;
}

void vqString_pimpl::setSize(unsigned long count)
{
  if (count == 0) {
    clear();
    return;
  }
  // The new cells are uninitialised and the old text is gone; initStr can fill them.
  adopt(obtain(count), count);
}

void vqString_pimpl::initStr(wchar_t const* text, unsigned long n)
{
  // The copy is limited by both sizes: with 8 cells and n of 4, four cells are copied and the
  // fourth then becomes zero. A non-null text must have at least k readable cells.
  const unsigned long k = m_count < n ? m_count : n;
  if (k == 0 || !m_buffer)
    return;
  if (text)
    std::memcpy(m_buffer, text, k * sizeof(wchar_t));
  m_buffer[k - 1] = 0;
}

unsigned long vqString_pimpl::getSize() const
{
  return m_count;
}

vqString_pimpl& vqString_pimpl::operator=(vqString_pimpl const& other)
{
  if (this == &other)
    return *this;
  if (other.m_count == 0) {
    wchar_t* buffer = obtain(1);
    buffer[0] = 0;
    adopt(buffer, 1);
    return *this;
  }
  adopt(duplicate(other.m_buffer, other.m_count), other.m_count);
  return *this;
}

vqString_pimpl& vqString_pimpl::operator=(wchar_t const* text)
{
  const unsigned long count = cellsOf(text);
  // Copied before adopt frees the old buffer, since text may point into it.
  wchar_t* buffer = text ? duplicate(text, count) : obtain(1);
  buffer[count - 1] = 0;
  adopt(buffer, count);
  return *this;
}

vqString_pimpl::operator wchar_t*()
{
  return m_buffer;
}

vqString_pimpl vqString_pimpl::ToUpper() const
{
  vqString_pimpl upper(*this);
  // One cell maps to one cell, so the copy made above already has the right size.
  for (unsigned long i = 0; i < m_count && m_buffer[i] != 0; ++i)
    upper.m_buffer[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(m_buffer[i])));
  return upper;
}
