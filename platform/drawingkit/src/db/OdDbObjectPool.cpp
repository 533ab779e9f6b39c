#include "OdDbObjectPool.h"
#include <algorithm>
#include <cstdint>
#include <vector>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <pthread.h>
#include <csignal>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KIT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_POOL_ASAN 1
#endif
#endif
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

#ifdef KIT_POOL_ASAN
// In the sanitised build every object is a heap block of its own: the leak
// checker looks only into the heap, so that objects in mapped chunks would
// neither be found when they leak nor let what they point to be found.
#include <atomic>
#include <sanitizer/asan_interface.h>
// A free block is out of bounds for the sanitizer, as a freed heap block is.
#define KIT_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KIT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KIT_POISON(p, n) ((void)0)
#define KIT_UNPOISON(p, n) ((void)0)
#endif


namespace {

// Chunks lie at addresses that are multiples of their size, so that the
// chunk of a block is found from the block's address; its header comes
// first. Blocks go in steps of 8 bytes up to 1 KB; a larger object has a
// mapping of its own with the same header. A block whose size is a
// multiple of 16 lies at a multiple of 16 (the header's size is one), so
// that an object of 16-byte alignment, whose size is such a multiple, has
// its alignment.
const size_t kChunkSize = size_t(1) << 18;
const size_t kHeader = 128;
const size_t kGrain = 8;
const size_t kClasses = 128;
const size_t kMaxPooled = kGrain * kClasses;
// Free blocks a thread keeps of each size, and how many move at a time
// between it and the chunks.
const int kCacheSize = 64;
const int kCacheMove = 32;

struct SizeClass;

struct Chunk {
  SizeClass* owner = nullptr;  // null for a large block's own mapping
  size_t blockSize = 0;
  size_t mapLength = 0;
  size_t live = 0;             // blocks out (in use, or kept by a thread)
  size_t going = 0;            // of them, blocks being given back together
  void* free = nullptr;        // blocks given back, linked through their first word
  char* bump = nullptr;        // blocks never handed out, from here...
  char* end = nullptr;         // ...to here
  Chunk* prev = nullptr;       // in the owner's list of chunks with room
  Chunk* next = nullptr;
  bool listed = false;
};
static_assert(sizeof(Chunk) <= kHeader, "the chunk header fits before the first block");

struct SizeClass {
  size_t blockSize = 0;
  Chunk* roomy = nullptr;      // chunks with a block to hand out
  Chunk* spare = nullptr;      // one empty chunk kept, against chunks made and dropped in turn
  size_t chunks = 0;
};

struct Pools {
  std::mutex lock;
  SizeClass classes[kClasses];
  // Chunks are cut from slabs of huge pages: one fault maps many objects.
  char* slabNext = nullptr;
  char* slabEnd = nullptr;
  // The region a helper maps ahead of use (see Ahead), and how far.
  char* region = nullptr;
  char* regionEnd = nullptr;
  char* readyTo = nullptr;
  bool stopHelper = false;
  std::condition_variable wakeHelper;
  std::thread helper;
  size_t chunks = 0;
  size_t slabs = 0;
  size_t blocksOut = 0;        // blocks out of the chunks (in use or in thread caches)
  Pools()
  {
    for (size_t i = 0; i < kClasses; ++i)
      classes[i].blockSize = (i + 1) * kGrain;
  }
};

// Never destroyed: objects may go after every static of the kit.
Pools& pools()
{
  static Pools* p = new Pools;
  return *p;
}

size_t pageSize()
{
  static const size_t size = size_t(::sysconf(_SC_PAGESIZE));
  return size;
}

Chunk* chunkOf(const void* block)
{
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kChunkSize - 1));
}

const size_t kSlabSize = size_t(2) << 20;
const size_t kSmallPageSlabs = 2;

// A mapping of length bytes (a multiple of the page size) at a multiple of
// the alignment (a power of two).
char* mapAligned(size_t length, size_t alignment = kChunkSize)
{
  const size_t total = length + alignment;
  void* raw = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED)
    throw std::bad_alloc();
  char* r = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(r) + alignment - 1) &
                                          ~std::uintptr_t(alignment - 1));
  if (aligned > r)
    ::munmap(r, size_t(aligned - r));
  char* tail = aligned + length;
  if (r + total > tail)
    ::munmap(tail, size_t(r + total - tail));
  return aligned;
}

// Gives chunks back to the system. Their memory is unpoisoned first: what
// is mapped at those addresses next is no pool's.
void unmapChunks(void* first, size_t length)
{
  KIT_UNPOISON(first, length);
  ::munmap(first, length);
}

void list(SizeClass& sc, Chunk* c)
{
  c->prev = nullptr;
  c->next = sc.roomy;
  if (sc.roomy)
    sc.roomy->prev = c;
  sc.roomy = c;
  c->listed = true;
}

void unlist(SizeClass& sc, Chunk* c)
{
  if (!c->listed)
    return;
  if (c->prev)
    c->prev->next = c->next;
  else
    sc.roomy = c->next;
  if (c->next)
    c->next->prev = c->prev;
  c->prev = c->next = nullptr;
  c->listed = false;
}

void resetChunk(Chunk* c)
{
  char* base = reinterpret_cast<char*>(c);
  c->live = 0;
  c->free = nullptr;
  c->bump = base + kHeader;
  c->end = base + kHeader + (kChunkSize - kHeader) / c->blockSize * c->blockSize;
}

// The pool's lock is held by the callers of what follows.
Chunk* newChunk(Pools& all, SizeClass& sc)
{
  Chunk* c = sc.spare;
  if (c) {
    sc.spare = nullptr;
  } else {
    if (all.slabNext == all.slabEnd) {
      all.slabNext = mapAligned(kSlabSize, kSlabSize);
      all.slabEnd = all.slabNext + kSlabSize;
      // The first slabs hold the few objects of every size a program makes
      // at its start, their chunks mostly untouched: small pages keep that
      // memory to what is used. A pool that grows past them is a drawing's.
      if (++all.slabs > kSmallPageSlabs)
        ::madvise(all.slabNext, kSlabSize, MADV_HUGEPAGE);
    }
    char* memory = all.slabNext;
    all.slabNext += kChunkSize;
    // The helper keeps its distance ahead of a region in use.
    if (all.slabNext > all.region && all.slabNext <= all.regionEnd &&
        size_t(all.slabNext - all.region) % kSlabSize == 0)
      all.wakeHelper.notify_one();
    c = new (memory) Chunk;
    c->owner = &sc;
    c->blockSize = sc.blockSize;
    c->mapLength = kChunkSize;
    resetChunk(c);
    KIT_POISON(memory + kHeader, kChunkSize - kHeader);
    ++sc.chunks;
    ++all.chunks;
  }
  list(sc, c);
  return c;
}

void* take(Pools& all, SizeClass& sc)
{
  Chunk* c = sc.roomy ? sc.roomy : newChunk(all, sc);
  void* p;
  if (c->free) {
    p = c->free;
    KIT_UNPOISON(p, sizeof(void*));
    c->free = *static_cast<void**>(p);
  } else {
    p = c->bump;
    c->bump += sc.blockSize;
  }
  ++c->live;
  ++all.blocksOut;
  if (!c->free && c->bump == c->end)
    unlist(sc, c);
  return p;
}

void dropChunk(Pools& all, SizeClass& sc, Chunk* c)
{
  unlist(sc, c);
  if (!sc.spare) {
    // Kept empty: its pages go back to the system, its place stays.
    resetChunk(c);
    const size_t page = pageSize();
    ::madvise(reinterpret_cast<char*>(c) + page, kChunkSize - page, MADV_DONTNEED);
    KIT_POISON(reinterpret_cast<char*>(c) + kHeader, kChunkSize - kHeader);
    sc.spare = c;
    return;
  }
  --sc.chunks;
  --all.chunks;
  unmapChunks(c, kChunkSize);
}

void put(Pools& all, void* p)
{
  Chunk* c = chunkOf(p);
  --all.blocksOut;
  if (!c->owner) {
    --all.chunks;
    ::munmap(c, c->mapLength);
    return;
  }
  SizeClass& sc = *c->owner;
  KIT_UNPOISON(p, sizeof(void*));
  *static_cast<void**>(p) = c->free;
  c->free = p;
  KIT_POISON(p, c->blockSize);
  if (--c->live == 0) {
    dropChunk(all, sc, c);
    return;
  }
  if (!c->listed)
    list(sc, c);
}

struct ThreadCache {
  void* blocks[kClasses][kCacheSize];
  int count[kClasses] = {};
};

// The thread's cache, made on first use and handed back when the thread
// ends. The variables of the thread are plain ones of the initial model
// (the kit is loaded with the program): no call per access.
#define KIT_THREAD_LOCAL __thread __attribute__((tls_model("initial-exec")))
KIT_THREAD_LOCAL ThreadCache* t_cache = nullptr;
// Set once the thread's cache is gone (objects may go after it at the end
// of a thread): they go straight to the chunks.
KIT_THREAD_LOCAL bool t_cacheGone = false;
// The block the last allocate of the thread handed out.
KIT_THREAD_LOCAL const void* t_fresh = nullptr;

void endThreadCache(void* p)
{
  ThreadCache* c = static_cast<ThreadCache*>(p);
  Pools& all = pools();
  {
    std::lock_guard<std::mutex> guard(all.lock);
    for (size_t i = 0; i < kClasses; ++i)
      for (int k = 0; k < c->count[i]; ++k)
        put(all, c->blocks[i][k]);
  }
  delete c;
  t_cache = nullptr;
  t_cacheGone = true;
}

pthread_key_t cacheKey()
{
  static pthread_key_t key = [] {
    pthread_key_t k;
    pthread_key_create(&k, endThreadCache);
    return k;
  }();
  return key;
}

ThreadCache& cache()
{
  if (!t_cache) {
    t_cache = new ThreadCache;
    pthread_setspecific(cacheKey(), t_cache);
  }
  return *t_cache;
}

void* allocateLarge(size_t size)
{
  const size_t page = pageSize();
  const size_t length = (kHeader + size + page - 1) / page * page;
  char* memory = mapAligned(length);
  Chunk* c = new (memory) Chunk;
  c->blockSize = size;
  c->mapLength = length;
  c->live = 1;
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  ++all.chunks;
  ++all.blocksOut;
  return memory + kHeader;
}

// How far ahead of the chunks in use the helper maps the region: the slab
// after the one in use keeps it ahead of a reader; what it mapped past the
// last chunk counts in the drawing's peak (the region is sized from the
// file, which the drawing need not fill).
const size_t kReadyAhead = size_t(2) << 20;

void helperRun(Pools& all)
{
  // Signals are for the program's own threads.
  sigset_t signals;
  sigfillset(&signals);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::unique_lock<std::mutex> lock(all.lock);
  while (!all.stopHelper && all.readyTo < all.regionEnd) {
    const bool inRegion = all.slabNext >= all.region && all.slabNext <= all.regionEnd;
    if (!inRegion || all.readyTo >= all.slabNext + kReadyAhead) {
      all.wakeHelper.wait(lock);
      continue;
    }
    char* from = all.readyTo;
    all.readyTo += kSlabSize;
    lock.unlock();
    // Maps the pages as if written, without changing what they hold (the
    // reader may be using them already).
    const bool mapped = ::madvise(from, kSlabSize, MADV_POPULATE_WRITE) == 0;
    lock.lock();
    if (!mapped)
      break;
  }
}

} // namespace

OdDbObjectPool::Ahead::Ahead(size_t bytes)
{
#ifdef KIT_POOL_ASAN
  return;
#endif
  if (bytes < 8 * kSlabSize)
    return;
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  if (all.helper.joinable())
    return;
  const size_t length = (bytes + kSlabSize - 1) / kSlabSize * kSlabSize;
  char* memory;
  try {
    memory = mapAligned(length, kSlabSize);
  } catch (const std::bad_alloc&) {
    return;
  }
  ::madvise(memory, length, MADV_HUGEPAGE);
  // What was left of the slab in use stays unused (its address space only).
  all.slabNext = all.region = all.readyTo = memory;
  all.slabEnd = all.regionEnd = memory + length;
  all.stopHelper = false;
  try {
    all.helper = std::thread(helperRun, std::ref(all));
  } catch (const std::system_error&) {
    return;
  }
  m_started = true;
}

OdDbObjectPool::Ahead::~Ahead()
{
  if (!m_started)
    return;
  Pools& all = pools();
  {
    std::lock_guard<std::mutex> guard(all.lock);
    all.stopHelper = true;
  }
  all.wakeHelper.notify_all();
  all.helper.join();
  std::lock_guard<std::mutex> guard(all.lock);
  // The pages mapped ahead past the last chunk handed out go back (a
  // drawing smaller than its file leaves them unused, as resident memory).
  if (all.slabNext >= all.region && all.slabNext < all.readyTo)
    ::madvise(all.slabNext, size_t(all.readyTo - all.slabNext), MADV_DONTNEED);
  all.region = all.regionEnd = all.readyTo = nullptr;
}

#ifdef KIT_POOL_ASAN
namespace {
std::atomic<size_t> g_heapBlocks{0};
}
#endif

void* OdDbObjectPool::allocate(size_t size)
{
  if (size == 0)
    size = 1;
  void* p;
#ifdef KIT_POOL_ASAN
  p = ::operator new(size);
  ++g_heapBlocks;
  t_fresh = p;
  return p;
#endif
  if (size > kMaxPooled) {
    p = allocateLarge(size);
  } else {
    const size_t index = (size - 1) / kGrain;
    if (!t_cacheGone) {
      ThreadCache& c = cache();
      if (c.count[index] == 0) {
        Pools& all = pools();
        std::lock_guard<std::mutex> guard(all.lock);
        SizeClass& sc = all.classes[index];
        // Handed out in the order of their addresses (the next object
        // lies next to the last one).
        for (int k = kCacheMove - 1; k >= 0; --k)
          c.blocks[index][k] = take(all, sc);
        c.count[index] = kCacheMove;
      }
      p = c.blocks[index][--c.count[index]];
      // The next block of the size is asked for now, to be written: its
      // object's constructor does not wait for memory then.
      if (c.count[index] > 0) {
        const char* next = static_cast<const char*>(c.blocks[index][c.count[index] - 1]);
        for (size_t at = 0; at < (index + 1) * kGrain; at += 64)
          __builtin_prefetch(next + at, 1);
      }
    } else {
      Pools& all = pools();
      std::lock_guard<std::mutex> guard(all.lock);
      p = take(all, all.classes[index]);
    }
    KIT_UNPOISON(p, (index + 1) * kGrain);
  }
  t_fresh = p;
  return p;
}

void OdDbObjectPool::deallocate(void* block)
{
  if (!block)
    return;
#ifdef KIT_POOL_ASAN
  --g_heapBlocks;
  ::operator delete(block);
  return;
#endif
  Chunk* chunk = chunkOf(block);
  if (chunk->owner && !t_cacheGone) {
    const size_t index = chunk->blockSize / kGrain - 1;
    ThreadCache& c = cache();
    if (c.count[index] == kCacheSize) {
      Pools& all = pools();
      std::lock_guard<std::mutex> guard(all.lock);
      for (int k = 0; k < kCacheMove; ++k)
        put(all, c.blocks[index][--c.count[index]]);
    }
    KIT_POISON(block, chunk->blockSize);
    c.blocks[index][c.count[index]++] = block;
    return;
  }
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  put(all, block);
}

void OdDbObjectPool::giveBack(void* const* blocks, size_t count)
{
  if (count == 0)
    return;
#ifdef KIT_POOL_ASAN
  for (size_t i = 0; i < count; ++i)
    deallocate(blocks[i]);
  return;
#endif
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  // Counted by chunk first: a chunk all of whose blocks go is emptied whole,
  // without a look at its blocks; the others take theirs back one by one.
  for (size_t i = 0; i < count; ++i) {
    Chunk* c = chunkOf(blocks[i]);
    if (c->owner)
      ++c->going;
  }
  std::vector<Chunk*> emptied;
  for (size_t i = 0; i < count; ++i) {
    void* p = blocks[i];
    Chunk* c = chunkOf(p);
    if (!c->owner) {
      put(all, p);
      continue;
    }
    if (c->going == 0)
      continue;   // emptied already
    if (c->going == c->live) {
      all.blocksOut -= c->live;
      c->live = 0;
      c->going = 0;
      emptied.push_back(c);
      continue;
    }
    --c->going;
    put(all, p);
  }
  // Neighbouring chunks go back to the system in one call.
  std::vector<Chunk*> unmapped;
  for (Chunk* c : emptied) {
    SizeClass& sc = *c->owner;
    if (!sc.spare) {
      dropChunk(all, sc, c);
      continue;
    }
    unlist(sc, c);
    --sc.chunks;
    --all.chunks;
    unmapped.push_back(c);
  }
  std::sort(unmapped.begin(), unmapped.end());
  for (size_t i = 0; i < unmapped.size();) {
    size_t j = i + 1;
    while (j < unmapped.size() && reinterpret_cast<char*>(unmapped[j]) == reinterpret_cast<char*>(unmapped[j - 1]) + kChunkSize)
      ++j;
    unmapChunks(unmapped[i], (j - i) * kChunkSize);
    i = j;
  }
}

bool OdDbObjectPool::takeFresh(const void* object)
{
  const bool fresh = object && object == t_fresh;
  t_fresh = nullptr;
  return fresh;
}

size_t OdDbObjectPool::blocksInUse()
{
#ifdef KIT_POOL_ASAN
  return g_heapBlocks;
#endif
  size_t cached = 0;
  if (!t_cacheGone) {
    ThreadCache& c = cache();
    for (size_t i = 0; i < kClasses; ++i)
      cached += size_t(c.count[i]);
  }
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  return all.blocksOut - cached;
}

size_t OdDbObjectPool::chunksHeld()
{
  Pools& all = pools();
  std::lock_guard<std::mutex> guard(all.lock);
  return all.chunks;
}
