#include "OdDbHandleMap.h"
#include <OdDbStubCheck.h>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KIT_STUBS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_STUBS_ON_HEAP 1
#endif
#endif

namespace {
// The blocks of every store, by address: a name that comes from outside
// (an add-in's entity name) is looked up here before anything reads it.
std::mutex& blocksMutex()
{
  static std::mutex m;
  return m;
}
std::unordered_set<std::uintptr_t>& liveBlocks()
{
  static std::unordered_set<std::uintptr_t> blocks;
  return blocks;
}
OdDbStubBlock* registered(OdDbStubBlock* block)
{
  std::lock_guard<std::mutex> lock(blocksMutex());
  liveBlocks().insert(reinterpret_cast<std::uintptr_t>(block));
  return block;
}
} // namespace

bool OdDbStubStore::isStub(const void* address)
{
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t block = a & ~std::uintptr_t(OdDbStubBlock::kSize - 1);
  const std::uintptr_t offset = a - block;
  if (!address || offset < OdDbStubBlock::kHead || (offset - OdDbStubBlock::kHead) % sizeof(OdDbStub) != 0)
    return false;
  std::lock_guard<std::mutex> lock(blocksMutex());
  if (!liveBlocks().count(block))
    return false;
  return (offset - OdDbStubBlock::kHead) / sizeof(OdDbStub) < reinterpret_cast<const OdDbStubBlock*>(block)->used;
}

bool OdDbStubStore::isStubOf(const void* address, const OdDbDatabase* database)
{
  return database && isStub(address) && static_cast<const OdDbStub*>(address)->database() == database;
}

bool odDbIsStubAddress(const void* address) { return OdDbStubStore::isStub(address); }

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
  return registered(made);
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
  return registered(b);
}

void OdDbStubStore::clear()
{
  // Stubs own nothing: the blocks go as they are.
  {
    std::lock_guard<std::mutex> lock(blocksMutex());
    for (OdDbStubBlock* b : m_blocks)
      liveBlocks().erase(reinterpret_cast<std::uintptr_t>(b));
  }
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
