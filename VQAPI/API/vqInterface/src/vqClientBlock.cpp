#include "vqClientBlock.h"

#include <new>

namespace {

// A block starts with its head; every object in it is preceded by a tag
// that leads back to the head. Both take 16 bytes, so that the objects keep
// the alignment that operator new gives.
struct Head
{
  unsigned int live;  // objects of the block not yet released
  unsigned int slots; // the block's size in 16-byte slots
};

struct Tag
{
  Head* head;
};

const std::size_t kSlot = 16;
static_assert(sizeof(Head) <= kSlot && sizeof(Tag) <= kSlot, "a head and a tag fit their slots");
static_assert(alignof(std::max_align_t) <= kSlot, "objects after a slot are aligned");

std::size_t slotsOf(std::size_t size)
{
  return (size + kSlot - 1) / kSlot;
}

// Freed blocks kept for reuse by the thread that freed them, one stack per
// size up to kKeptSlots slots: a pass over thousands of objects makes and
// frees thousands of families of one size, and a block taken from here is
// one step instead of a trip through the heap. The blocks are the heap's
// own, so any thread may free any of them; a thread's blocks go back to the
// heap when it ends. The stacks hold the blocks' addresses: taking or
// giving one reads nothing of a block that may have left the caches.
#if defined(__SANITIZE_ADDRESS__)
const unsigned int kKeptSlots = 0; // under AddressSanitizer every block is the heap's, checked on use
#else
const unsigned int kKeptSlots = 48;
#endif
// Bytes kept at most by one thread, all sizes together: the families of a
// walk over some hundred thousand objects, made all at once (a list of
// entities) and freed before the next walk.
const std::size_t kKeptBytes = std::size_t(32) << 20;

struct Stack
{
  void** blocks;
  unsigned int count;
  unsigned int capacity; // grown by doubling
};

struct Stacks
{
  Stack of[kKeptSlots + 1];
  std::size_t kept; // bytes in the stacks
  bool watched;     // the drain below is set up for this thread
  bool closed;      // the thread is ending: frees go to the heap
};

thread_local Stacks t_stacks; // zero, and trivially destroyed: usable to the end
// The thread's stacks as every block made or freed finds them: read from the
// thread's static block, not through a call, once set on the thread's first.
__attribute__((tls_model("initial-exec"))) thread_local Stacks* t_mine = nullptr;

Stacks& stacks()
{
  Stacks* mine = t_mine;
  if (!mine)
    t_mine = mine = &t_stacks;
  return *mine;
}

struct Drain
{
  void watch() {}
  ~Drain()
  {
    Stacks& t = stacks();
    t.closed = true;
    for (Stack& s : t.of) {
      while (s.count > 0)
        ::operator delete(s.blocks[--s.count]);
      delete[] s.blocks;
      s.blocks = nullptr;
      s.capacity = 0;
    }
    t.kept = 0;
  }
};

thread_local Drain t_drain;

Head* obtain(std::size_t slots)
{
  void* block = nullptr;
  if (slots <= kKeptSlots && kKeptSlots > 0) {
    Stacks& t = stacks();
    Stack& s = t.of[slots];
    if (s.count > 0) {
      block = s.blocks[--s.count];
      t.kept -= slots * kSlot;
    }
  }
  if (!block)
    block = ::operator new(slots * kSlot);
  Head* head = static_cast<Head*>(block);
  head->slots = static_cast<unsigned int>(slots);
  return head;
}

// Room for one more block in s; false when the thread keeps no more.
bool roomIn(Stacks& t, Stack& s, std::size_t bytes) noexcept
{
  if (t.closed || t.kept + bytes > kKeptBytes)
    return false;
  if (s.count < s.capacity)
    return true;
  if (!t.watched) {
    t.watched = true;
    t_drain.watch();
  }
  const unsigned int grown = s.capacity ? 2 * s.capacity : 64;
  void** blocks = new (std::nothrow) void*[grown];
  if (!blocks)
    return false;
  for (unsigned int i = 0; i < s.count; ++i)
    blocks[i] = s.blocks[i];
  delete[] s.blocks;
  s.blocks = blocks;
  s.capacity = grown;
  return true;
}

void dispose(Head* head) noexcept
{
  const unsigned int slots = head->slots;
  if (slots <= kKeptSlots) {
    Stacks& t = stacks();
    Stack& s = t.of[slots];
    if (roomIn(t, s, slots * kSlot)) {
      s.blocks[s.count++] = head;
      t.kept += slots * kSlot;
      return;
    }
  }
  ::operator delete(head);
}

void* place(Head* head, std::size_t slot)
{
  char* at = reinterpret_cast<char*>(head) + slot * kSlot;
  reinterpret_cast<Tag*>(at)->head = head;
  return at + kSlot;
}

} // namespace

void* vqClientBlock::single(std::size_t size)
{
  Head* head = obtain(2 + slotsOf(size));
  head->live = 1;
  return place(head, 1);
}

void* vqClientBlock::family(std::size_t partSize, std::size_t wrapperSize, void** wrapper)
{
  const std::size_t partSlots = slotsOf(partSize);
  Head* head = obtain(3 + partSlots + slotsOf(wrapperSize));
  head->live = 2;
  *wrapper = place(head, 2 + partSlots);
  return place(head, 1);
}

void* vqClientBlock::family(std::size_t partSize, std::size_t wrapperSize, void** wrapper, std::size_t recordSize,
                            void* records[2])
{
  const std::size_t partSlots = slotsOf(partSize);
  const std::size_t wrapperSlots = slotsOf(wrapperSize);
  const std::size_t recordSlots = slotsOf(recordSize);
  Head* head = obtain(3 + partSlots + wrapperSlots + 2 * recordSlots);
  head->live = 2;
  *wrapper = place(head, 2 + partSlots);
  // The records carry no tag: they are never released on their own.
  char* at = reinterpret_cast<char*>(head) + (3 + partSlots + wrapperSlots) * kSlot;
  records[0] = at;
  records[1] = at + recordSlots * kSlot;
  return place(head, 1);
}

void vqClientBlock::release(void* room) noexcept
{
  if (!room)
    return;
  Head* head = reinterpret_cast<Tag*>(static_cast<char*>(room) - kSlot)->head;
  if (--head->live == 0)
    dispose(head);
}
