// Making the private part of a typed array: every failure to get memory is
// the array's own outOfMemory, never the allocator's exception.
#ifndef VQARRAYPART_H
#define VQARRAYPART_H

#include "vqArray.h"

#include <new>

template <class T, class... A>
vqArray<T>* vqMakeArrayPart(A const&... a)
{
  vqArray<T>* part = new (std::nothrow) vqArray<T>(a...);
  if (!part)
    throw vqArray<T>::outOfMemory;
  return part;
}

#endif
