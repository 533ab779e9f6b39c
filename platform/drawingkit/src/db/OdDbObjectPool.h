#pragma once
// The memory of drawing objects. Objects of one size (in practice one
// class, or classes of equal size) take their blocks from one pool, cut
// from large chunks, instead of one heap block each; each thread keeps a
// few free blocks of every size at hand. A chunk whose objects have all
// gone goes back to the system. A drawing that goes away hands the blocks
// of all its objects back in one call (giveBack).
#include <cstddef>

class OdDbObjectPool {
public:
  // A block of at least size bytes; raises std::bad_alloc.
  static void* allocate(size_t size);
  // A block of allocate, its object gone.
  static void deallocate(void* block);
  // Many of them at once (their objects' destructors have run).
  static void giveBack(void* const* blocks, size_t count);
  // True (once) when the object at the address is the one the last
  // allocate of this thread was for: its constructor marks it so.
  static bool takeFresh(const void* object);

  // While a reader makes many objects (a large drawing, about the given
  // bytes of them), a helper thread maps their memory a little ahead of
  // use: the first touch of fresh memory is slow, and it happens beside the
  // reading rather than in its way. Ends with the object.
  class Ahead {
  public:
    explicit Ahead(size_t bytes);
    ~Ahead();
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
  private:
    bool m_started = false;
  };

  // For tests: the blocks handed out and not given back, and the chunks
  // held from the system.
  static size_t blocksInUse();
  static size_t chunksHeld();
};
