// vqObjectPtrArray: an array of object pointers over vqArray<vqObject*>. It
// owns nothing it points to: removing, clearing and destroying only drop
// pointers. An object's children array is one too: reading it shows the
// children as they are now.
#ifndef VQOBJECTPTRARRAY_H
#define VQOBJECTPTRARRAY_H

#include "vqArray.h"
#include "vqLibraryExport.h"

class VQLIBRARY_API vqObjectPtrArray
{
public:
  typedef vqArray<vqObject*>::exception exception;

  vqObjectPtrArray();
  // A new array given the source's pointers by assignment (capacity by the setSize rule).
  vqObjectPtrArray(vqObjectPtrArray const& other);
  ~vqObjectPtrArray();
  vqObjectPtrArray& operator=(vqObjectPtrArray const& other);

  // Not const, as the add-in interface has it; a const array is read through getPImpl().
  unsigned int getSize();
  unsigned int getCapacity() const;
  void setSize(unsigned int count);
  void clear();
  bool removeAt(unsigned int index);
  // Throws indexOutOfRange when index is not below the size.
  vqObject* operator[](unsigned int index);
  void add(vqObject* object);
  void add(vqObject const*& object);
  // Removes the first occurrence; false when the array doesn't hold it.
  bool remove(vqObject* object);
  bool remove(vqObject const*& object);
  vqArray<vqObject*>* getPImpl() const;

private:
  // An object reads its own children array as it is, holes included.
  friend struct vqObject_pimpl;

  vqArray<vqObject*>* m_pImpl;
};

#endif
