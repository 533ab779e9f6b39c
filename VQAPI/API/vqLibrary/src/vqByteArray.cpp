/*
 * Each operation forwards to a heap-allocated vqArray<unsigned char> that the wrapper owns from
 * construction to destruction, so sizing, growth and index checks follow that class.
 */
#include "vqByteArray.h"

#include "vqArrayPart.h"

vqByteArray::vqByteArray()
  : m_pImpl(vqMakeArrayPart<unsigned char>())
{
}

// Copies into a separate part, so each destructor deletes its own.
vqByteArray::vqByteArray(vqByteArray const& other)
  : m_pImpl(vqMakeArrayPart<unsigned char>(*other.m_pImpl))
{
}

vqByteArray::~vqByteArray()
{
  delete m_pImpl;
}

vqByteArray& vqByteArray::operator=(vqByteArray const& other)
{
  m_pImpl->assign(*other.m_pImpl);
  return *this;
}

unsigned int vqByteArray::getSize() const
{
  return m_pImpl->getSize();
}

unsigned int vqByteArray::getCapacity() const
{
  return m_pImpl->getCapacity();
}

void vqByteArray::setSize(unsigned int count)
{
  m_pImpl->setSize(count);
}

void vqByteArray::clear()
{
  m_pImpl->clear();
}

bool vqByteArray::removeAt(unsigned int index)
{
  return m_pImpl->removeAt(index);
}

// Const covers only the pointer to the part; the returned byte can be written.
unsigned char& vqByteArray::operator[](unsigned int index) const
{
  return m_pImpl->at(index);
}

void vqByteArray::add(unsigned char const& value)
{
  m_pImpl->add(value);
}

unsigned char* vqByteArray::getptr()
{
  return m_pImpl->data();
}
