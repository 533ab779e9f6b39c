// vqArray<T>: the growable buffer of plain elements behind the typed arrays.
// Capacity 128 at first; adding doubles it; setSize keeps the buffer while
// the new size is between half the capacity and the capacity, else fits it
// exactly; emptying returns it to 128. Elements are copied bit for bit.
// Instances exist for unsigned char, double, long and vqObject*, all built
// into libvqLibrary.
#ifndef VQARRAY_H
#define VQARRAY_H

#include "vqLibraryExport.h"
// The class itself, exported: the vqObject* instance takes its visibility
// from it, and a mere declaration would hide that instance's members.
#include "vqObject.h"

struct vqArrayCells;

template <class T>
class VQLIBRARY_API vqArray
{
public:
  // Thrown by value; every operation that throws leaves the array as it was.
  enum exception { outOfMemory = 0, indexOutOfRange = 1 };

  vqArray();
  // The other's capacity and its elements.
  vqArray(vqArray const& other);
  ~vqArray();
  vqArray& operator=(vqArray const&) = delete;

  // setSize with the other's count, then its elements.
  void assign(vqArray const& other);
  // Elements beyond the former count are zeroed.
  void setSize(unsigned int count);
  void add(T const& value);
  // Count 0, capacity 128.
  void clear();
  // false when index is not below the count; the last element going resets
  // the capacity to 128.
  bool removeAt(unsigned int index);
  // Removes the first element equal to value; the capacity stays. false when none is.
  bool remove(T const& value);
  // The element at index; throws indexOutOfRange when index is not below the count.
  T& at(unsigned int index) const;

  unsigned int getSize() const { return m_count; }
  unsigned int getCapacity() const { return m_capacity; }
  // Valid until the next operation that may reallocate.
  T* data() const { return m_data; }

private:
  // An object tree keeps its children in a vqArray<vqObject*> and takes
  // them out at either end without moving the others.
  friend struct vqArrayCells;

  void reallocate(unsigned int capacity);
  // The buffer as allocated; the elements may start past its first cells.
  T* block() const;
  // The elements moved to the start of the buffer.
  void toFront();

  T* m_data;
  unsigned int m_count;
  unsigned int m_capacity;
};

extern template class vqArray<unsigned char>;
extern template class vqArray<double>;
extern template class vqArray<long>;
extern template class vqArray<vqObject*>;

#endif
