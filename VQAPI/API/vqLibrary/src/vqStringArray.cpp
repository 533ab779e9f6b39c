/*
 * Keeps an array of strings by value on top of a vqStringArray_pimpl it owns. Copying goes string
 * by string through the part's add, and index checks sit here because the part's own getAt and
 * removeAt do none.
 */
#include "vqStringArray.h"

#include <new>

namespace {

vqStringArray_pimpl* makePart()
{
  vqStringArray_pimpl* part = new (std::nothrow) vqStringArray_pimpl;
  if (!part)
    throw vqStringArray_pimpl::outOfMemory;
  return part;
}

} // namespace

vqStringArray::vqStringArray()
  : m_pImpl(makePart())
{
}

vqStringArray::vqStringArray(vqStringArray const& other)
  : m_pImpl(makePart())
{
  try {
    for (unsigned int i = 0; i < other.m_pImpl->getSize(); ++i)
      m_pImpl->add(other.m_pImpl->getAt(i));
  } catch (...) {
    // The destructor does not run after a throwing constructor; deleting the part also frees the
    // strings already copied.
    delete m_pImpl;
    throw;
  }
}

vqStringArray::~vqStringArray()
{
  delete m_pImpl;
}

vqStringArray& vqStringArray::operator=(vqStringArray const& other)
{
  // Without this check clear would empty the source before it is copied.
  if (this == &other)
    return *this;
  m_pImpl->clear();
  for (unsigned int i = 0; i < other.m_pImpl->getSize(); ++i)
    m_pImpl->add(other.m_pImpl->getAt(i));
  return *this;
}

unsigned int vqStringArray::getSize() const
{
  return m_pImpl->getSize();
}

unsigned int vqStringArray::getCapacity() const
{
  return m_pImpl->getCapacity();
}

void vqStringArray::add(vqString const& text)
{
  m_pImpl->add(text);
}

vqString vqStringArray::operator[](unsigned int index) const
{
  if (index >= m_pImpl->getSize())
    throw indexOutOfRange;
  return m_pImpl->getAt(index);
}

void vqStringArray::clear()
{
  m_pImpl->clear();
}

bool vqStringArray::removeAt(unsigned int index)
{
  if (index >= m_pImpl->getSize())
    return false;
  m_pImpl->removeAt(index);
  return true;
}
