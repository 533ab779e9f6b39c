/*
 * A hash set of object ids, keyed by stub pointer, with linear probing in a table whose size is a
 * power of two. Erasing leaves a kGone mark so that later entries on the same probe path stay
 * reachable. m_size counts members, m_used also the gone slots; insert grows by m_used, so a free
 * slot remains to end each search.
 */
#include "CJxIdSet.h"

namespace {
const void* const kGone = reinterpret_cast<const void*>(std::uintptr_t(1));
const void* stubOf(const OdDbObjectId& id) { return static_cast<OdDbStub*>(id); }
}

// Needs a non-empty table. For an absent pointer it returns the first gone slot passed, so insert
// reuses it.
size_t CJxIdSet::find(const void* p) const
{
  const size_t mask = m_slots.size() - 1;
  size_t i = hashOf(p) & mask;
  size_t firstGone = m_slots.size();
  for (;;) {
    const void* s = m_slots[i];
    if (s == p)
      return i;
    if (!s)
      return firstGone < m_slots.size() ? firstGone : i;
    if (s == kGone && firstGone == m_slots.size())
      firstGone = i;
    i = (i + 1) & mask;
  }
}

size_t CJxIdSet::count(const OdDbObjectId& id) const
{
  const void* p = stubOf(id);
  if (!p || m_slots.empty())
    return 0;
  // Looks past gone slots to the member or a free slot.
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hashOf(p) & mask;; i = (i + 1) & mask) {
    if (m_slots[i] == p)
      return 1;
    if (!m_slots[i])
      return 0;
  }
}

bool CJxIdSet::insert(const OdDbObjectId& id)
{
  const void* p = stubOf(id);
  if (!p)
    return false;
  // With 8 of 16 slots used, 18 > 16 rebuilds: 8 members ask for 36 and get 64 slots, while 1
  // member asks for 8 and gets 16, freed of gone marks.
  if ((m_used + 1) * 2 > m_slots.size())
    grow(m_slots.empty() ? 16 : (m_size + 1) * 4);
  const size_t i = find(p);
  if (m_slots[i] == p)
    return false;
  // A reused gone slot is already in m_used.
  if (!m_slots[i])
    ++m_used;
  m_slots[i] = p;
  ++m_size;
  return true;
}

size_t CJxIdSet::erase(const OdDbObjectId& id)
{
  const void* p = stubOf(id);
  if (!p || !count(id))
    return 0;
  m_slots[find(p)] = kGone;
  --m_size;
  return 1;
}

void CJxIdSet::clear()
{
  m_slots.clear();
  m_size = m_used = 0;
}

void CJxIdSet::reserve(size_t members)
{
  if (members * 2 > m_slots.size())
    grow(members * 2);
}

void CJxIdSet::grow(size_t capacity)
{
  size_t n = 16;
  while (n < capacity)
    n *= 2;
  std::vector<const void*> old;
  old.swap(m_slots);
  m_slots.assign(n, nullptr);
  m_used = 0;
  const size_t mask = n - 1;
  for (const void* p : old)
    if (p && p != kGone) {
      size_t i = hashOf(p) & mask;
      while (m_slots[i])
        i = (i + 1) & mask;
      m_slots[i] = p;
      ++m_used;
    }
}
