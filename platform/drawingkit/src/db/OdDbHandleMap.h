#pragma once
// The drawing's objects by handle: open addressing over a power-of-two
// table of the stubs' places in their store (no allocation per entry), and
// the stubs themselves in large blocks whose addresses never move.
#include "OdDbStub.h"
#include <new>
#include <vector>

class OdDbStubStore {
public:
  OdDbStubStore() = default;
  OdDbStubStore(const OdDbStubStore&) = delete;
  OdDbStubStore& operator=(const OdDbStubStore&) = delete;
  ~OdDbStubStore() { clear(); }

  // A new stub of the drawing.
  OdDbStub* make(OdDbDatabase* database)
  {
    if (m_used == OdDbStubBlock::kStubs || m_blocks.empty()) {
      m_blocks.push_back(newBlock(database, OdUInt32(m_blocks.size())));
      m_used = 0;
    }
    OdDbStubBlock* block = m_blocks.back();
    block->used = OdUInt32(++m_used);
    return new (block->stubs() + m_used - 1) OdDbStub;
  }
  // The stub at a place (below size()).
  OdDbStub* at(OdUInt32 index) const
  {
    return m_blocks[index / OdDbStubBlock::kStubs]->stubs() + index % OdDbStubBlock::kStubs;
  }
  // The place of one of the store's stubs.
  static OdUInt32 indexOf(const OdDbStub* stub)
  {
    OdDbStubBlock* b = OdDbStubBlock::of(stub);
    return OdUInt32(b->number * OdDbStubBlock::kStubs + size_t(stub - b->stubs()));
  }
  template <class F> void forEach(F f)
  {
    for (size_t b = 0; b < m_blocks.size(); ++b) {
      const size_t n = b + 1 == m_blocks.size() ? m_used : OdDbStubBlock::kStubs;
      OdDbStub* stubs = m_blocks[b]->stubs();
      for (size_t i = 0; i < n; ++i)
        f(stubs[i]);
    }
  }
  size_t size() const { return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * OdDbStubBlock::kStubs + m_used; }
  // The stubs are of no drawing any more (each answers a null database).
  void detach()
  {
    for (OdDbStubBlock* b : m_blocks)
      b->database = nullptr;
  }
  // Hands the stubs over to another store (this one is empty after).
  void moveTo(OdDbStubStore& other)
  {
    other.clear();
    other.m_blocks.swap(m_blocks);
    other.m_used = m_used;
    m_used = 0;
  }
  void clear();
  // Whether the address is a stub made in a store's block (of any drawing).
  static bool isStub(const void* address);
  // Whether the address is a live stub of that drawing (not of another one,
  // nor of a drawing closed or gone).
  static bool isStubOf(const void* address, const OdDbDatabase* database);

private:
  static OdDbStubBlock* newBlock(OdDbDatabase* database, OdUInt32 number);
  std::vector<OdDbStubBlock*> m_blocks;
  size_t m_used = 0;
};

class OdDbHandleMap {
public:
  // The stubs of the map are the store's.
  explicit OdDbHandleMap(const OdDbStubStore& store) : m_store(store) {}
  OdDbStub* find(OdUInt64 handle) const
  {
    if (m_slots.empty())
      return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hashOf(handle) & mask;; i = (i + 1) & mask) {
      const OdUInt32 slot = m_slots[i];
      if (!slot)
        return nullptr;
      OdDbStub* s = m_store.at(slot - 1);
      if (OdUInt64(s->handle) == handle)
        return s;
    }
  }
  // The stub must carry its handle already and be absent.
  void insert(OdDbStub* stub)
  {
    // Up to three slots in four filled: handles mostly come one after the
    // other and take neighbouring slots, so probes stay short.
    if ((m_count + 1) * 4 > m_slots.size() * 3)
      grow(m_slots.empty() ? 64 : m_slots.size() * 2);
    place(stub);
    ++m_count;
  }
  void reserve(size_t n)
  {
    size_t cap = 64;
    while (cap * 3 < n * 4)
      cap *= 2;
    if (cap > m_slots.size())
      grow(cap);
  }
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  void clear()
  {
    std::vector<OdUInt32>().swap(m_slots);
    m_count = 0;
  }
  // Empties the map, handing its table over (its memory serves again).
  std::vector<OdUInt32> takeTable()
  {
    std::vector<OdUInt32> table;
    table.swap(m_slots);
    m_count = 0;
    return table;
  }

private:
  // Handles mostly come one after the other: neighbours stay neighbours.
  static size_t hashOf(OdUInt64 h) { return size_t(h ^ (h >> 21) ^ (h >> 42)); }
  // A slot holds the stub's place in the store plus one (0: empty).
  void place(OdUInt64 handle, OdUInt32 slot)
  {
    const size_t mask = m_slots.size() - 1;
    size_t i = hashOf(handle) & mask;
    while (m_slots[i])
      i = (i + 1) & mask;
    m_slots[i] = slot;
  }
  void place(OdDbStub* stub) { place(OdUInt64(stub->handle), OdDbStubStore::indexOf(stub) + 1); }
  void grow(size_t capacity)
  {
    std::vector<OdUInt32> old;
    old.swap(m_slots);
    m_slots.assign(capacity, 0);
    for (OdUInt32 slot : old)
      if (slot)
        place(OdUInt64(m_store.at(slot - 1)->handle), slot);
  }
  const OdDbStubStore& m_store;
  std::vector<OdUInt32> m_slots;
  size_t m_count = 0;
};

