/*
 * Gives wide text value semantics over a vqString_pimpl that each string owns, so copies share no
 * buffer. The relational operators all reduce to the sign of Compare, while CompareNoCase compares
 * uppercased copies.
 */
#include "vqString.h"

#include <cwchar>
#include <new>

namespace {

// Pieces are made without the throwing allocator: every failure to get
// memory is the library's own outOfMemory.
template <class... A>
vqString_pimpl* makePart(A const&... a)
{
  // The nothrow form covers the part's own storage only; a failed buffer throws outOfMemory from
  // the part's constructor, and the language then frees that storage.
  vqString_pimpl* part = new (std::nothrow) vqString_pimpl(a...);
  if (!part)
    throw vqString_pimpl::outOfMemory;
  return part;
}

} // namespace

vqString::vqString()
  : m_pImpl(makePart())
{
}

vqString::vqString(wchar_t const* text)
  : m_pImpl(makePart(text))
{
}

vqString::vqString(vqString const& other)
  : m_pImpl(makePart(*other.m_pImpl))
{
}

vqString::~vqString()
{
  delete m_pImpl;
}

vqString& vqString::operator=(vqString const& other)
{
  if (this != &other)
    *m_pImpl = *other.m_pImpl;
  return *this;
}

vqString& vqString::operator=(wchar_t const* text)
{
  // Through a temporary: text may point into this string's own buffer.
  vqString_pimpl copy(text);
  *m_pImpl = copy;
  return *this;
}

vqString::operator wchar_t*() const
{
  // This is the string's own buffer, not a copy: assigning other text to the string or destroying
  // it frees the buffer and leaves the pointer dangling.
  return *m_pImpl;
}

unsigned long vqString::getSize() const
{
  // Counts cells, the closing zero included: a string made from L"abc" gives 4.
  return m_pImpl->getSize();
}

vqString_pimpl* vqString::getImpl() const
{
  return m_pImpl;
}

int vqString::Compare(vqString const& other) const
{
  return std::wcscmp(*m_pImpl, *other.m_pImpl);
}

int vqString::CompareNoCase(vqString const& other) const
{
  vqString_pimpl a = m_pImpl->ToUpper();
  vqString_pimpl b = other.m_pImpl->ToUpper();
  return std::wcscmp(a, b);
}

bool vqString::operator==(vqString const& other) const
{
  return Compare(other) == 0;
}

bool vqString::operator!=(vqString const& other) const
{
  return Compare(other) != 0;
}

bool vqString::operator<(vqString const& other) const
{
  return Compare(other) < 0;
}

bool vqString::operator<=(vqString const& other) const
{
  return Compare(other) <= 0;
}

bool vqString::operator>(vqString const& other) const
{
  return Compare(other) > 0;
}

bool vqString::operator>=(vqString const& other) const
{
  return Compare(other) >= 0;
}
