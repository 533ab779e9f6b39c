#include "vqArray.h"

#include "vqObjectSteps.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

const unsigned int kInitialCapacity = 128;

// Removals from object pointer arrays are counted for the tree's probe.
template <class T>
void noteSteps(unsigned long long steps)
{
  if (std::is_same<T, vqObject*>::value)
    vqNoteChildSlotSteps(steps);
}

} // namespace

template <class T>
vqArray<T>::vqArray()
  : m_data(static_cast<T*>(std::malloc(kInitialCapacity * sizeof(T)))), m_count(0), m_capacity(kInitialCapacity)
{
  if (!m_data)
    throw outOfMemory;
}

template <class T>
vqArray<T>::vqArray(vqArray const& other)
  : m_data(static_cast<T*>(std::malloc(other.m_capacity * sizeof(T)))), m_count(other.m_count),
    m_capacity(other.m_capacity)
{
  if (!m_data)
    throw outOfMemory;
  // Only the elements in use: the cells beyond the count hold nothing defined.
  std::memcpy(m_data, other.m_data, m_count * sizeof(T));
}

template <class T>
vqArray<T>::~vqArray()
{
  std::free(m_data);
}

template <class T>
void vqArray<T>::reallocate(unsigned int capacity)
{
  void* data = std::realloc(m_data, static_cast<size_t>(capacity) * sizeof(T));
  if (!data)
    throw outOfMemory;
  m_data = static_cast<T*>(data);
  m_capacity = capacity;
}

template <class T>
void vqArray<T>::assign(vqArray const& other)
{
  if (this == &other)
    return;
  setSize(other.m_count);
  std::memcpy(m_data, other.m_data, other.m_count * sizeof(T));
}

template <class T>
void vqArray<T>::setSize(unsigned int count)
{
  if (count == 0) {
    clear();
    return;
  }
  if (count < m_capacity / 2 || count > m_capacity)
    reallocate(count);
  if (count > m_count)
    std::memset(static_cast<void*>(m_data + m_count), 0, (count - m_count) * sizeof(T));
  m_count = count;
}

template <class T>
void vqArray<T>::add(T const& value)
{
  // The value may live in this array's own buffer, which growing moves.
  const T copy = value;
  if (m_count + 1 > m_capacity) {
    if (m_capacity > 0x7fffffffU)
      throw outOfMemory;
    reallocate(m_capacity * 2);
  }
  m_data[m_count++] = copy;
}

template <class T>
void vqArray<T>::clear()
{
  if (m_capacity != kInitialCapacity)
    reallocate(kInitialCapacity);
  m_count = 0;
}

template <class T>
bool vqArray<T>::removeAt(unsigned int index)
{
  if (index >= m_count)
    return false;
  if (m_count == 1) {
    clear();
    return true;
  }
  noteSteps<T>(m_count - index - 1);
  std::memmove(static_cast<void*>(m_data + index), m_data + index + 1, (m_count - index - 1) * sizeof(T));
  --m_count;
  return true;
}

template <class T>
bool vqArray<T>::remove(T const& value)
{
  for (unsigned int i = 0; i < m_count; ++i)
    if (m_data[i] == value) {
      noteSteps<T>(m_count);
      std::memmove(static_cast<void*>(m_data + i), m_data + i + 1, (m_count - i - 1) * sizeof(T));
      --m_count;
      return true;
    }
  return false;
}

template <class T>
T& vqArray<T>::at(unsigned int index) const
{
  if (index >= m_count)
    throw indexOutOfRange;
  return m_data[index];
}

template class vqArray<unsigned char>;
template class vqArray<double>;
template class vqArray<long>;
template class vqArray<vqObject*>;
