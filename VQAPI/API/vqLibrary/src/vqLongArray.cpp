/*
 * Holds its elements in an owned vqArray<long> and leaves all storage decisions to it, including
 * when pointers and references to elements stop being valid.
 */
#include "vqLongArray.h"

#include "vqArrayPart.h"

vqLongArray::vqLongArray()
  : m_pImpl(vqMakeArrayPart<long>())
{
}

vqLongArray::vqLongArray(vqLongArray const& other)
  : m_pImpl(vqMakeArrayPart<long>(*other.m_pImpl))
{
}

vqLongArray::~vqLongArray()
{
  delete m_pImpl;
}

vqLongArray& vqLongArray::operator=(vqLongArray const& other)
{
  m_pImpl->assign(*other.m_pImpl);
  return *this;
}

unsigned int vqLongArray::getSize() const
{
  return m_pImpl->getSize();
}

unsigned int vqLongArray::getCapacity() const
{
  return m_pImpl->getCapacity();
}

void vqLongArray::setSize(unsigned int count)
{
  m_pImpl->setSize(count);
}

// Returns the buffer to 128 slots, so pointers from getptr may no longer hold.
void vqLongArray::clear()
{
  m_pImpl->clear();
}

// False, with nothing removed, when index is not below the size.
bool vqLongArray::removeAt(unsigned int index)
{
  return m_pImpl->removeAt(index);
}

long& vqLongArray::operator[](unsigned int index) const
{
  return m_pImpl->at(index);
}

void vqLongArray::add(long const& value)
{
  m_pImpl->add(value);
}

long* vqLongArray::getptr()
{
  return m_pImpl->data();
}
