#include "jsObjectDepot.h"
#include "jsIdSequence.h"
#include "jsObjectKeeper.h"
#include <algorithm>
#include <utility>
#include <vqObject.h>

namespace {
const unsigned firstCapacity = 16;

unsigned slotOf(int id, unsigned mask)
{
  return (unsigned(id) * 0x9e3779b1u) & mask;
}
} // namespace

jsIdSequence& jsObjectDepot::objectIds()
{
  static jsIdSequence ids;
  return ids;
}

jsObjectDepot::jsObjectDepot(int id) : m_id(id) {}

jsObjectDepot::~jsObjectDepot()
{
  // The table is emptied before the first object goes, so that a destructor
  // that reaches the depot finds no object that is being deleted; what such
  // a destructor stores meanwhile goes in the next pass.
  while (!m_entries.empty()) {
    std::vector<Entry> entries;
    entries.swap(m_entries);
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
    m_mask = 0;
    for (Entry const& entry : entries)
      release(entry);
  }
}

void jsObjectDepot::release(Entry const& entry)
{
  if (folded(entry)) {
    if (jsObjectKeeper* keeper = jsObjectKeeper::get())
      keeper->drop(holdOf(entry));
  } else {
    delete static_cast<vqObject*>(entry.object);
  }
}

unsigned jsObjectDepot::find(int id) const
{
  unsigned i = slotOf(id, m_mask);
  while (m_slots[i].id != 0 && m_slots[i].id != id)
    i = (i + 1) & m_mask;
  return i;
}

void jsObjectDepot::grow(unsigned capacity)
{
  std::vector<Slot> old(capacity);
  old.swap(m_slots);
  m_mask = capacity - 1;
  for (Slot const& slot : old)
    if (slot.id != 0)
      m_slots[find(slot.id)] = slot;
}

void jsObjectDepot::reserve(int count)
{
  if (count <= 0)
    return;
  // At most three quarters full: the slots are small and side by side, so
  // that a longer probe costs little beside the room a sparser table holds.
  const unsigned long long wanted = (4ull * (unsigned long long)(m_count + count) + 2) / 3;
  unsigned long long capacity = m_slots.empty() ? firstCapacity : m_slots.size();
  while (capacity < wanted)
    capacity *= 2;
  if (capacity > m_slots.size())
    grow(unsigned(capacity));
  // The entries grow by half again: a held list's room unused stays small.
  if (m_entries.capacity() < size_t(m_count) + size_t(count))
    m_entries.reserve(std::max(size_t(m_count) + size_t(count), m_entries.capacity() + m_entries.capacity() / 2));
}

int jsObjectDepot::addObject(vqObject* object)
{
  const int id = objectIds().next();
  if (id == 0) {
    delete object;
    return 0;
  }
  reserve(1);
  m_slots[find(id)] = Slot{id, m_count};
  m_entries.push_back(Entry{id, 0, object});
  ++m_count;
  return id;
}

template <class Drop, class EntryOf>
void jsObjectDepot::addEach(int count, int* ids, Drop drop, EntryOf entryOf)
{
  reserve(count);
  jsIdSequence& sequence = objectIds();
  const int ahead = 16;
  for (int i = 0; i < count && i < ahead; ++i)
    ids[i] = sequence.next();
  for (int i = 0; i < count; ++i) {
    if (i + ahead < count) {
      ids[i + ahead] = sequence.next();
      if (ids[i + ahead] != 0)
        __builtin_prefetch(&m_slots[slotOf(ids[i + ahead], m_mask)], 1);
    }
    const int id = ids[i];
    if (id == 0) {
      drop(i);
      continue;
    }
    m_slots[find(id)] = Slot{id, m_count};
    m_entries.push_back(entryOf(i, id));
    ++m_count;
  }
}

void jsObjectDepot::addObjects(vqObject* const* objects, int count, int* ids, int const* types)
{
  jsObjectKeeper* keeper = jsObjectKeeper::get();
  addEach(
    count, ids, [&](int i) { delete objects[i]; },
    [&](int i, int id) {
      // Held folded, each object of the list is a few words until it is named.
      void* hold = keeper ? keeper->fold(objects[i], types[i]) : nullptr;
      return hold ? Entry{id, types[i], reinterpret_cast<void*>(reinterpret_cast<unsigned long long>(hold) | 1)}
                  : Entry{id, 0, objects[i]};
    });
}

void jsObjectDepot::addHolds(void* const* holds, int count, int* ids, int const* types)
{
  jsObjectKeeper* keeper = jsObjectKeeper::get();
  addEach(
    count, ids,
    [&](int i) {
      if (keeper)
        keeper->drop(holds[i]);
    },
    [&](int i, int id) {
      return Entry{id, types[i], reinterpret_cast<void*>(reinterpret_cast<unsigned long long>(holds[i]) | 1)};
    });
}

vqObject* jsObjectDepot::getObject(int id)
{
  if (id == 0 || m_slots.empty())
    return nullptr;
  Slot const& slot = m_slots[find(id)];
  if (slot.id == 0)
    return nullptr;
  Entry& entry = m_entries[size_t(slot.entry)];
  if (folded(entry)) {
    jsObjectKeeper* keeper = jsObjectKeeper::get();
    vqObject* object = keeper ? keeper->unfold(holdOf(entry), entry.type) : nullptr;
    if (!object)
      return nullptr;
    entry.object = object;
  }
  return static_cast<vqObject*>(entry.object);
}

bool jsObjectDepot::deleteObject(int id)
{
  if (id == 0 || m_slots.empty())
    return false;
  unsigned hole = find(id);
  if (m_slots[hole].id == 0)
    return false;
  const int entry = m_slots[hole].entry;
  const Entry gone = m_entries[size_t(entry)];
  // The last entry fills the gap.
  if (entry != m_count - 1) {
    m_entries[size_t(entry)] = m_entries.back();
    m_slots[find(m_entries[size_t(entry)].id)].entry = entry;
  }
  m_entries.pop_back();
  // Backward-shift deletion: the entries after the hole that may move into
  // it do, so that lookups never need tombstones.
  for (unsigned i = (hole + 1) & m_mask; m_slots[i].id != 0; i = (i + 1) & m_mask) {
    const unsigned home = slotOf(m_slots[i].id, m_mask);
    // Movable when its home is not cyclically within (hole, i].
    if (((i - home) & m_mask) >= ((i - hole) & m_mask)) {
      m_slots[hole] = m_slots[i];
      hole = i;
    }
  }
  m_slots[hole] = Slot();
  --m_count;
  release(gone);
  return true;
}
