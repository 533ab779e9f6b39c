/*
 * Keeps the elements in one malloc block and moves them as raw bytes, so an element type must be
 * trivially copyable and accept all-zero bits as a value. Layout separates plain buffers from
 * those of object pointers, which carry a header cell and may have holes or start past the first
 * slot. Sizing, adding, removing and indexed access therefore settle the array before they trust
 * its count, and growth goes through reallocate, which moves the elements to the front and
 * rewrites the header.
 */
#include "vqArray.h"

#include "vqArrayCells.h"
#include "vqObjectSteps.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

const unsigned int kInitialCapacity = 128;

// The layout of a buffer: plain elements, except for object pointers, whose
// buffer starts with the cells an object tree needs (vqArrayCells.h).
template <class T>
struct Layout
{
  static const unsigned int head = 0;
  static T* blockOf(T* data) { return data; }
  static void start(T*) {}
  static void mark(T*, T*) {}
  static void settle(vqArray<T> const&) {}
};

template <>
struct Layout<vqObject*>
{
  static const unsigned int head = vqArrayCells::head;
  static vqObject** blockOf(vqObject** data) { return vqArrayCells::blockOf(data); }
  static void start(vqObject** block) { vqArrayCells::start(block); }
  // Every move of the buffer's elements comes after the holes closed up.
  static void mark(vqObject** block, vqObject** data) { vqArrayCells::mark(block, data); }
  static void settle(vqArray<vqObject*> const& a) { vqArrayCells::settle(a); }
};

template <class T>
T* allocate(unsigned int capacity)
{
  T* block = static_cast<T*>(std::malloc((static_cast<size_t>(capacity) + Layout<T>::head) * sizeof(T)));
  if (block)
    Layout<T>::start(block);
  return block;
}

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
  : m_data(allocate<T>(kInitialCapacity)), m_count(0), m_capacity(kInitialCapacity)
{
  if (!m_data)
    throw outOfMemory;
  m_data += Layout<T>::head;
}

template <class T>
vqArray<T>::vqArray(vqArray const& other)
  : m_data(nullptr), m_count(0), m_capacity(other.m_capacity)
{
  Layout<T>::settle(other);
  m_data = allocate<T>(m_capacity);
  if (!m_data)
    throw outOfMemory;
  m_data += Layout<T>::head;
  m_count = other.m_count;
  // Only the elements in use: the cells beyond the count hold nothing defined.
  std::memcpy(static_cast<void*>(m_data), other.m_data, m_count * sizeof(T));
}

template <class T>
vqArray<T>::~vqArray()
{
  // m_data may lie past the start of the allocation, so the address to free comes from block().
  std::free(block());
}

template <class T>
T* vqArray<T>::block() const
{
  return Layout<T>::blockOf(m_data);
}

template <class T>
void vqArray<T>::toFront()
{
  T* b = block();
  T* first = b + Layout<T>::head;
  if (m_data == first)
    return;
  std::memmove(static_cast<void*>(first), m_data, m_count * sizeof(T));
  m_data = first;
  Layout<T>::mark(b, m_data);
}

template <class T>
void vqArray<T>::reallocate(unsigned int capacity)
{
  // The new block is addressed from its first slot, so the elements must be there before realloc
  // copies or cuts the buffer.
  toFront();
  void* data = std::realloc(block(), (static_cast<size_t>(capacity) + Layout<T>::head) * sizeof(T));
  // A failed realloc leaves the old block valid, and m_data and m_capacity still describe it.
  if (!data)
    throw outOfMemory;
  m_data = static_cast<T*>(data) + Layout<T>::head;
  // The header cell was copied with the old block's address; block() would return that address if
  // it were not rewritten.
  Layout<T>::mark(static_cast<T*>(data), m_data);
  m_capacity = capacity;
}

template <class T>
void vqArray<T>::assign(vqArray const& other)
{
  if (this == &other)
    return;
  Layout<T>::settle(other);
  Layout<T>::settle(*this);
  // Capacity follows the setSize rule, not the source: 10 elements assigned to an array of 128
  // slots leave it with 10 slots.
  setSize(other.m_count);
  std::memcpy(static_cast<void*>(m_data), other.m_data, other.m_count * sizeof(T));
}

template <class T>
void vqArray<T>::setSize(unsigned int count)
{
  Layout<T>::settle(*this);
  if (count == 0) {
    clear();
    return;
  }
  // Resizes to exactly count when less than half the slots would be used or there are too few:
  // from 128, a count of 50 gives 50 slots, 64 keeps 128 and 200 gives 200.
  if (count < m_capacity / 2 || count > m_capacity)
    reallocate(count);
  else if (m_data + count > block() + Layout<T>::head + m_capacity)
    toFront();
  if (count > m_count)
    std::memset(static_cast<void*>(m_data + m_count), 0, (count - m_count) * sizeof(T));
  m_count = count;
}

template <class T>
void vqArray<T>::add(T const& value)
{
  // The value may live in this array's own buffer, which growing moves.
  const T copy = value;
  Layout<T>::settle(*this);
  if (m_count + 1 > m_capacity) {
    // Doubling 0x80000000 would wrap to 0 in 32 bits.
    if (m_capacity > 0x7fffffffU)
      throw outOfMemory;
    reallocate(m_capacity * 2);
  } else if (m_data + m_count + 1 > block() + Layout<T>::head + m_capacity) {
    toFront();
  }
  m_data[m_count++] = copy;
}

template <class T>
void vqArray<T>::clear()
{
  // Runs before the count is reset, so an outOfMemory here leaves the elements in place.
  if (m_capacity != kInitialCapacity)
    reallocate(kInitialCapacity);
  m_count = 0;
  T* b = block();
  Layout<T>::start(b);
  m_data = b + Layout<T>::head;
}

template <class T>
bool vqArray<T>::removeAt(unsigned int index)
{
  Layout<T>::settle(*this);
  if (index >= m_count)
    return false;
  if (m_count == 1) {
    // Removing the sole element also brings the capacity back to 128, which remove does not do.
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
  Layout<T>::settle(*this);
  for (unsigned int i = 0; i < m_count; ++i)
    if (m_data[i] == value) {
      // Comparisons plus moves: a match at index 3 of 10 takes 4 and 6.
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
  Layout<T>::settle(*this);
  if (index >= m_count)
    throw indexOutOfRange;
  return m_data[index];
}

// The member definitions are visible only here, so another element type needs its own line.
template class vqArray<unsigned char>;
template class vqArray<double>;
template class vqArray<long>;
template class vqArray<vqObject*>;
