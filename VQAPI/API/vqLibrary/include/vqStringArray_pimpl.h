// The private part of vqStringArray: slots pointing to the strings the array
// owns, grown by doubling, never shrunk. Its operations do not check
// indexes; vqStringArray does.
#ifndef VQSTRINGARRAY_PIMPL_H
#define VQSTRINGARRAY_PIMPL_H

#include "vqLibraryExport.h"

class vqString;

class VQLIBRARY_API vqStringArray_pimpl
{
public:
  // Thrown by value when memory for the slots can't be obtained.
  enum exception { outOfMemory = 0 };

  vqStringArray_pimpl();
  ~vqStringArray_pimpl();
  vqStringArray_pimpl(vqStringArray_pimpl const&) = delete;
  vqStringArray_pimpl& operator=(vqStringArray_pimpl const&) = delete;

  // Destroys the strings, last first; the slots stay.
  void clear();
  // Appends a copy; on failure the array is as it was.
  void add(vqString const& text);
  // Destroys the string at index (below the count) and closes the gap.
  void removeAt(unsigned int index);
  // Sets the count, growing the slots as needed; creates and destroys no string.
  void setSize(unsigned int count);
  // A copy of the string at index (below the count).
  vqString getAt(unsigned int index) const;
  unsigned int getSize() const;
  unsigned int getCapacity() const;

private:
  void reserve(unsigned int count);

  vqString** m_items;
  unsigned int m_count;
  unsigned int m_capacity;
};

#endif
