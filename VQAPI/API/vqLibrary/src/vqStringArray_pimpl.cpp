/*
 * Stores strings as a malloc'd table of pointers to separately allocated vqString objects, which
 * the table owns. Growing the table or closing a gap therefore moves pointers and never the
 * strings. Indexes are not checked here, so callers must keep them below the count.
 */
#include "vqStringArray_pimpl.h"

#include "vqString.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const unsigned int kInitialCapacity = 128;

} // namespace

vqStringArray_pimpl::vqStringArray_pimpl()
  : m_items(static_cast<vqString**>(std::malloc(kInitialCapacity * sizeof(vqString*)))),
    m_count(0),
    m_capacity(kInitialCapacity)
{
  if (!m_items)
    throw outOfMemory;
}

vqStringArray_pimpl::~vqStringArray_pimpl()
{
  clear();
  std::free(m_items);
  m_items = nullptr;
}

void vqStringArray_pimpl::clear()
{
  while (m_count > 0) {
    --m_count;
    delete m_items[m_count];
  }
}

void vqStringArray_pimpl::reserve(unsigned int count)
{
  if (count <= m_capacity)
    return;
  unsigned long capacity = m_capacity;
  // Doubling keeps repeated adds cheap: from 128, a count of 300 passes 256 and stops at 512.
  while (capacity < count)
    capacity *= 2;
  if (capacity > 0xffffffffUL)
    throw outOfMemory;
  void* items = std::realloc(m_items, capacity * sizeof(vqString*));
  if (!items)
    throw outOfMemory;
  m_items = static_cast<vqString**>(items);
  m_capacity = static_cast<unsigned int>(capacity);
}

void vqStringArray_pimpl::add(vqString const& text)
{
  if (m_count == 0xffffffffU)
    throw outOfMemory;
  vqString* copy = new (std::nothrow) vqString(text);
  if (!copy)
    throw outOfMemory;
  try {
    reserve(m_count + 1);
  } catch (...) {
    delete copy;
    throw;
  }
  // The count rises only once copy and room are both secured, so a failed add leaves the strings
  // as they were.
  m_items[m_count++] = copy;
}

void vqStringArray_pimpl::removeAt(unsigned int index)
{
  delete m_items[index];
  // With 5 strings and index 1, the 3 pointers after it move down one cell.
  std::memmove(m_items + index, m_items + index + 1, (m_count - index - 1) * sizeof(vqString*));
  setSize(m_count - 1);
}

void vqStringArray_pimpl::setSize(unsigned int count)
{
  reserve(count);
  m_count = count;
}

vqString vqStringArray_pimpl::getAt(unsigned int index) const
{
  return *m_items[index];
}

unsigned int vqStringArray_pimpl::getSize() const
{
  return m_count;
}

unsigned int vqStringArray_pimpl::getCapacity() const
{
  return m_capacity;
}
