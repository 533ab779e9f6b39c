// vqLongArray: the automation interface's array of long (64-bit) integers, a thin wrapper
// over vqArray<long> (its private part).
#ifndef VQLONGARRAY_H
#define VQLONGARRAY_H

#include "vqArray.h"
#include "vqLibraryExport.h"

class VQLIBRARY_API vqLongArray
{
public:
  typedef vqArray<long>::exception exception;

  vqLongArray();
  // The source's capacity and elements.
  vqLongArray(vqLongArray const& other);
  ~vqLongArray();
  // Sized as setSize(other.getSize()) and given the other's elements.
  vqLongArray& operator=(vqLongArray const& other);

  unsigned int getSize() const;
  unsigned int getCapacity() const;
  // New elements are zeroed.
  void setSize(unsigned int count);
  void clear();
  bool removeAt(unsigned int index);
  // Throws indexOutOfRange when index is not below the size.
  long& operator[](unsigned int index) const;
  void add(long const& value);
  // The elements; valid until the next operation that may reallocate.
  long* getptr();

private:
  vqArray<long>* m_pImpl;
};

#endif
