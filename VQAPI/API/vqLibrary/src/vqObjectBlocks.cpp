#include "vqObjectBlocks.h"

#include <new>

namespace {

// Every block starts with a head giving its size in slots of 16 bytes, the
// head's own slot included: the object behind it keeps the alignment that
// operator new gives.
const std::size_t kSlot = 16;
static_assert(alignof(std::max_align_t) <= kSlot, "objects after the head are aligned");

struct Head
{
  std::size_t slots;
};
static_assert(sizeof(Head) <= kSlot, "the head fits its slot");

// Sizes kept, in slots: API and interface objects with their records take a
// few hundred bytes.
#if defined(__SANITIZE_ADDRESS__)
const std::size_t kKeptSlots = 0; // under AddressSanitizer every block is the heap's, checked on use
#else
const std::size_t kKeptSlots = 64;
#endif
// Bytes kept at most by one thread: the objects of a drawing of some tens of
// thousands of entities.
const std::size_t kKeptBytes = std::size_t(16) << 20;

struct Stack
{
  void** blocks;
  std::size_t count;
  std::size_t capacity; // grown by doubling
};

struct Stacks
{
  Stack of[kKeptSlots + 1];
  std::size_t kept; // bytes in the stacks
};

// The thread's stacks, made with its first block given back. A pointer only:
// the library may be loaded after the program's start, and its thread
// variables then take what room is left in the static block of every thread.
thread_local Stacks* t_stacks = nullptr;
// Set once the thread is ending: blocks go to the heap from then on.
thread_local bool t_closed = false;

// Hands the thread's blocks back to the heap when the thread ends; made with
// the thread's stacks.
struct Drain
{
  void watch() {}
  ~Drain()
  {
    t_closed = true;
    Stacks* t = t_stacks;
    t_stacks = nullptr;
    if (!t)
      return;
    for (Stack& s : t->of) {
      while (s.count > 0)
        ::operator delete(s.blocks[--s.count]);
      delete[] s.blocks;
    }
    delete t;
  }
};

thread_local Drain t_drain;

// The thread's stacks, made when asked for; null once the thread is ending
// or when there is no memory for them.
Stacks* stacks(bool make) noexcept
{
  Stacks* t = t_stacks;
  if (t || !make || t_closed)
    return t;
  t = new (std::nothrow) Stacks();
  if (t) {
    t_drain.watch();
    t_stacks = t;
  }
  return t;
}

// Room for one more block in s; false when the thread keeps no more.
bool roomIn(Stacks& t, Stack& s, std::size_t bytes) noexcept
{
  if (t.kept + bytes > kKeptBytes)
    return false;
  if (s.count < s.capacity)
    return true;
  const std::size_t grown = s.capacity ? 2 * s.capacity : 256;
  void** blocks = new (std::nothrow) void*[grown];
  if (!blocks)
    return false;
  for (std::size_t i = 0; i < s.count; ++i)
    blocks[i] = s.blocks[i];
  delete[] s.blocks;
  s.blocks = blocks;
  s.capacity = grown;
  return true;
}

} // namespace

void* vqObjectBlocks::take(std::size_t size)
{
  const std::size_t slots = 1 + (size + kSlot - 1) / kSlot;
  void* block = nullptr;
  if (slots <= kKeptSlots) {
    if (Stacks* t = stacks(false)) {
      Stack& s = t->of[slots];
      if (s.count > 0) {
        block = s.blocks[--s.count];
        t->kept -= slots * kSlot;
        // A kept block has long left the caches: the next one of the size
        // is asked for now, to be written, so that its object's constructor
        // does not wait for it.
        if (s.count > 0) {
          const char* next = static_cast<const char*>(s.blocks[s.count - 1]);
          for (std::size_t at = 0; at < slots * kSlot; at += 64)
            __builtin_prefetch(next + at, 1);
        }
      }
    }
  }
  if (!block)
    block = ::operator new(slots * kSlot);
  static_cast<Head*>(block)->slots = slots;
  return static_cast<char*>(block) + kSlot;
}

void vqObjectBlocks::give(void* room) noexcept
{
  if (!room)
    return;
  void* block = static_cast<char*>(room) - kSlot;
  const std::size_t slots = static_cast<Head*>(block)->slots;
  if (slots <= kKeptSlots) {
    if (Stacks* t = stacks(true)) {
      Stack& s = t->of[slots];
      if (roomIn(*t, s, slots * kSlot)) {
        s.blocks[s.count++] = block;
        t->kept += slots * kSlot;
        return;
      }
    }
  }
  ::operator delete(block);
}

std::size_t vqObjectBlocks::keptBytes() noexcept
{
  const Stacks* t = stacks(false);
  return t ? t->kept : 0;
}

std::size_t vqObjectBlocks::keptLimit() noexcept
{
  return kKeptSlots > 0 ? kKeptBytes : 0;
}
