/*
 * Passes each call to a vqArray<double> allocated at construction and deleted with the wrapper;
 * errors thrown there reach the caller unchanged.
 */
#include "vqDoubleArray.h"

#include "vqArrayPart.h"

vqDoubleArray::vqDoubleArray()
  : m_pImpl(vqMakeArrayPart<double>())
{
}

vqDoubleArray::vqDoubleArray(vqDoubleArray const& other)
  : m_pImpl(vqMakeArrayPart<double>(*other.m_pImpl))
{
}

vqDoubleArray::~vqDoubleArray()
{
  delete m_pImpl;
}

// Reuses the existing part, and assigning an array to itself changes nothing.
vqDoubleArray& vqDoubleArray::operator=(vqDoubleArray const& other)
{
  m_pImpl->assign(*other.m_pImpl);
  return *this;
}

unsigned int vqDoubleArray::getSize() const
{
  return m_pImpl->getSize();
}

unsigned int vqDoubleArray::getCapacity() const
{
  return m_pImpl->getCapacity();
}

void vqDoubleArray::setSize(unsigned int count)
{
  m_pImpl->setSize(count);
}

void vqDoubleArray::clear()
{
  m_pImpl->clear();
}

bool vqDoubleArray::removeAt(unsigned int index)
{
  return m_pImpl->removeAt(index);
}

double& vqDoubleArray::operator[](unsigned int index) const
{
  return m_pImpl->at(index);
}

// The value may be an element of this same array, since the part copies it before growing.
void vqDoubleArray::add(double const& value)
{
  m_pImpl->add(value);
}

double* vqDoubleArray::getptr()
{
  return m_pImpl->data();
}
