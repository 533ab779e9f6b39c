// vqStringArray: an ordered, growable list of texts that owns its strings.
// Reading gives copies; no operation hands out a string the array owns.
#ifndef VQSTRINGARRAY_H
#define VQSTRINGARRAY_H

#include "vqLibraryExport.h"
#include "vqString.h"
#include "vqStringArray_pimpl.h"

class VQLIBRARY_API vqStringArray
{
public:
  // Thrown by value by operator[] for an index not below the size.
  enum exception { indexOutOfRange = 0 };

  vqStringArray();
  vqStringArray(vqStringArray const& other);
  ~vqStringArray();
  vqStringArray& operator=(vqStringArray const& other);

  unsigned int getSize() const;
  // The number of slots: 128 at first, doubled as needed, never lowered.
  unsigned int getCapacity() const;
  void add(vqString const& text);
  vqString operator[](unsigned int index) const;
  void clear();
  // false, nothing changed, when index is not below the size.
  bool removeAt(unsigned int index);

private:
  vqStringArray_pimpl* m_pImpl;
};

#endif
