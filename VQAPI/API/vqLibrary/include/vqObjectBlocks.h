// vqObjectBlocks: the memory of bound API objects and of interface objects.
// A drawing drawn into through the interface makes one of each for every
// entity and frees them all when it closes; the heap then gives its emptied
// top back to the system, and the next drawing's objects touch fresh pages
// again, each a fault. Blocks given back here are kept by the thread that
// freed them, by size, up to a bound, and handed out again before the heap
// is asked; they stay the heap's, so any thread may free any of them.
#ifndef VQOBJECTBLOCKS_H
#define VQOBJECTBLOCKS_H

#include "vqLibraryExport.h"

#include <cstddef>

class VQLIBRARY_API vqObjectBlocks
{
public:
  // A block of at least size bytes, aligned as operator new aligns; raises
  // std::bad_alloc.
  static void* take(std::size_t size);
  // A block of take, its object gone (null is ignored).
  static void give(void* block) noexcept;

  // Bytes the calling thread keeps for reuse, all sizes together.
  static std::size_t keptBytes() noexcept;
  // The bound on them.
  static std::size_t keptLimit() noexcept;
};

#endif
