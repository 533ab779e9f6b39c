/*
 * Presents an array of vqObject pointers and forwards its work to a vqArray part, which each
 * instance creates for itself and deletes at the end. Reading the size or capacity, or handing out
 * the part, first runs vqArrayCells::settle on it; the remaining calls go straight through.
 */
#include "vqObjectPtrArray.h"

#include "vqArrayCells.h"
#include "vqArrayPart.h"

vqObjectPtrArray::vqObjectPtrArray()
  : m_pImpl(vqMakeArrayPart<vqObject*>())
{
}

vqObjectPtrArray::vqObjectPtrArray(vqObjectPtrArray const& other)
  : m_pImpl(vqMakeArrayPart<vqObject*>())
{
  try {
    m_pImpl->assign(*other.m_pImpl);
  } catch (...) {
    // An object whose constructor throws never reaches its destructor, so the part has to be freed
    // here.
    delete m_pImpl;
    throw;
  }
}

vqObjectPtrArray::~vqObjectPtrArray()
{
  delete m_pImpl;
}

vqObjectPtrArray& vqObjectPtrArray::operator=(vqObjectPtrArray const& other)
{
  m_pImpl->assign(*other.m_pImpl);
  return *this;
}

unsigned int vqObjectPtrArray::getSize()
{
  vqArrayCells::settle(*m_pImpl);
  return m_pImpl->getSize();
}

unsigned int vqObjectPtrArray::getCapacity() const
{
  vqArrayCells::settle(*m_pImpl);
  return m_pImpl->getCapacity();
}

void vqObjectPtrArray::setSize(unsigned int count)
{
  m_pImpl->setSize(count);
}

void vqObjectPtrArray::clear()
{
  m_pImpl->clear();
}

bool vqObjectPtrArray::removeAt(unsigned int index)
{
  return m_pImpl->removeAt(index);
}

vqObject* vqObjectPtrArray::operator[](unsigned int index)
{
  return m_pImpl->at(index);
}

void vqObjectPtrArray::add(vqObject* object)
{
  m_pImpl->add(object);
}

void vqObjectPtrArray::add(vqObject const*& object)
{
  // The part takes non-const pointers, hence the cast; the caller's own pointer stays as it was.
  m_pImpl->add(const_cast<vqObject*>(object));
}

bool vqObjectPtrArray::remove(vqObject* object)
{
  return m_pImpl->remove(object);
}

bool vqObjectPtrArray::remove(vqObject const*& object)
{
  return m_pImpl->remove(const_cast<vqObject*>(object));
}

vqArray<vqObject*>* vqObjectPtrArray::getPImpl() const
{
  vqArrayCells::settle(*m_pImpl);
  return m_pImpl;
}
