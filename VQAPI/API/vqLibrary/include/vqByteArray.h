// vqByteArray: the automation interface's array of bytes, a thin wrapper
// over vqArray<unsigned char> (its private part).
#ifndef VQBYTEARRAY_H
#define VQBYTEARRAY_H

#include "vqArray.h"
#include "vqLibraryExport.h"

class VQLIBRARY_API vqByteArray
{
public:
  typedef vqArray<unsigned char>::exception exception;

  vqByteArray();
  // The source's capacity and elements.
  vqByteArray(vqByteArray const& other);
  ~vqByteArray();
  // Sized as setSize(other.getSize()) and given the other's elements.
  vqByteArray& operator=(vqByteArray const& other);

  unsigned int getSize() const;
  unsigned int getCapacity() const;
  // New elements are zeroed.
  void setSize(unsigned int count);
  void clear();
  bool removeAt(unsigned int index);
  // Throws indexOutOfRange when index is not below the size.
  unsigned char& operator[](unsigned int index) const;
  void add(unsigned char const& value);
  // The elements; valid until the next operation that may reallocate.
  unsigned char* getptr();

private:
  vqArray<unsigned char>* m_pImpl;
};

#endif
