#include "OdDbHandleMap.h"
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KIT_STUBS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_STUBS_ON_HEAP 1
#endif
#endif

// A block is mapped at a multiple of its size: twice the size is asked for
// and what lies outside the aligned block given back.
OdDbStubBlock* OdDbStubStore::newBlock(OdDbDatabase* database, OdUInt32 number)
{
  const size_t size = OdDbStubBlock::kSize;
#ifdef KIT_STUBS_ON_HEAP
  // The leak checker looks for the objects' addresses in the heap only.
  void* block = std::aligned_alloc(size, size);
  if (!block)
    throw std::bad_alloc();
  OdDbStubBlock* made = new (block) OdDbStubBlock;
  made->database = database;
  made->number = number;
  return made;
#endif
  void* raw = ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED)
    throw std::bad_alloc();
  char* r = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(r) + size - 1) & ~std::uintptr_t(size - 1));
  if (aligned > r)
    ::munmap(r, size_t(aligned - r));
  if (r + 2 * size > aligned + size)
    ::munmap(aligned + size, size_t(r + 2 * size - (aligned + size)));
  OdDbStubBlock* b = new (aligned) OdDbStubBlock;
  b->database = database;
  b->number = number;
  return b;
}

void OdDbStubStore::clear()
{
  // Stubs own nothing: the blocks go as they are.
  for (OdDbStubBlock* b : m_blocks) {
#ifdef KIT_STUBS_ON_HEAP
    std::free(b);
#else
    ::munmap(b, OdDbStubBlock::kSize);
#endif
  }
  m_blocks.clear();
  m_used = 0;
}
