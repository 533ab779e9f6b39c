#pragma once
// The drawing's objects by handle: open addressing over a power-of-two
// table (no allocation per entry), and the stubs themselves in large blocks
// whose addresses never move.
#include "OdDbStub.h"
#include <memory>
#include <vector>

class OdDbHandleMap {
public:
  OdDbStub* find(OdUInt64 handle) const
  {
    if (m_slots.empty())
      return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hashOf(handle) & mask;; i = (i + 1) & mask) {
      OdDbStub* s = m_slots[i];
      if (!s)
        return nullptr;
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
    m_slots.clear();
    m_count = 0;
  }

private:
  // Handles mostly come one after the other: neighbours stay neighbours.
  static size_t hashOf(OdUInt64 h) { return size_t(h ^ (h >> 21) ^ (h >> 42)); }
  void place(OdDbStub* stub)
  {
    const size_t mask = m_slots.size() - 1;
    size_t i = hashOf(OdUInt64(stub->handle)) & mask;
    while (m_slots[i])
      i = (i + 1) & mask;
    m_slots[i] = stub;
  }
  void grow(size_t capacity)
  {
    std::vector<OdDbStub*> old;
    old.swap(m_slots);
    m_slots.assign(capacity, nullptr);
    for (OdDbStub* s : old)
      if (s)
        place(s);
  }
  std::vector<OdDbStub*> m_slots;
  size_t m_count = 0;
};

class OdDbStubStore {
public:
  OdDbStub* make()
  {
    if (m_used == kBlock || m_blocks.empty()) {
      m_blocks.emplace_back(new OdDbStub[kBlock]);
      m_used = 0;
    }
    return &m_blocks.back()[m_used++];
  }
  template <class F> void forEach(F f)
  {
    for (size_t b = 0; b < m_blocks.size(); ++b) {
      const size_t n = b + 1 == m_blocks.size() ? m_used : kBlock;
      for (size_t i = 0; i < n; ++i)
        f(m_blocks[b][i]);
    }
  }
  size_t size() const { return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * kBlock + m_used; }
  // Hands the stubs over to another store (this one is empty after).
  void moveTo(OdDbStubStore& other)
  {
    other.m_blocks.swap(m_blocks);
    other.m_used = m_used;
    clear();
  }
  void clear()
  {
    m_blocks.clear();
    m_used = 0;
  }

private:
  static const size_t kBlock = 4096;
  std::vector<std::unique_ptr<OdDbStub[]>> m_blocks;
  size_t m_used = 0;
};
