// vqDoubleArray: the automation interface's array of doubles, a thin wrapper
// over vqArray<double> (its private part).
#ifndef VQDOUBLEARRAY_H
#define VQDOUBLEARRAY_H

#include "vqArray.h"
#include "vqLibraryExport.h"

class VQLIBRARY_API vqDoubleArray
{
public:
  typedef vqArray<double>::exception exception;

  vqDoubleArray();
  // The source's capacity and elements.
  vqDoubleArray(vqDoubleArray const& other);
  ~vqDoubleArray();
  // Sized as setSize(other.getSize()) and given the other's elements.
  vqDoubleArray& operator=(vqDoubleArray const& other);

  unsigned int getSize() const;
  unsigned int getCapacity() const;
  // New elements are zeroed.
  void setSize(unsigned int count);
  void clear();
  bool removeAt(unsigned int index);
  // Throws indexOutOfRange when index is not below the size.
  double& operator[](unsigned int index) const;
  void add(double const& value);
  // The elements; valid until the next operation that may reallocate.
  double* getptr();

private:
  vqArray<double>* m_pImpl;
};

#endif
