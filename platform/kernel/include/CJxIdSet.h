#pragma once
// A set of object ids by open addressing in one array: the members of a
// selection set, which take in tens of thousands of ids at a time without
// an allocation each. The null id is never a member.
#include "JxKernelExport.h"
#include <OdDbObjectId.h>
#include <cstddef>
#include <cstdint>
#include <vector>

class JXKERNEL_API CJxIdSet {
public:
  size_t size() const { return m_size; }
  size_t count(const OdDbObjectId& id) const;
  // Whether the id came in (false: null or a member already).
  bool insert(const OdDbObjectId& id);
  // Whether it was a member.
  size_t erase(const OdDbObjectId& id);
  void clear();
  // Room for that many members without growing.
  void reserve(size_t members);
  // Starts loading the slot where the id would be, for a look-up or an
  // insertion soon after: the ids of a large selection hash all over the
  // table, and waiting for each slot costs more than the rest.
  void prefetch(const OdDbObjectId& id) const
  {
    if (!m_slots.empty())
      __builtin_prefetch(&m_slots[hashOf(static_cast<OdDbStub*>(id)) & (m_slots.size() - 1)]);
  }

private:
  static size_t hashOf(const void* p)
  {
    std::uint64_t x = std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return size_t(x);
  }
  size_t find(const void* p) const;   // its slot or the free slot it would take
  void grow(size_t capacity);

  // Slots hold the ids' stubs; null is free, kGone a member taken out.
  std::vector<const void*> m_slots;
  size_t m_size = 0;
  size_t m_used = 0;   // members and gone slots
};
