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
  // The depot is emptied before the first object goes, so that a destructor
  // that reaches the depot finds no object that is being deleted; what such
  // a destructor stores meanwhile goes in the next pass.
  while (!m_entries.empty() || !m_runs.empty()) {
    std::vector<Entry> entries;
    entries.swap(m_entries);
    std::vector<std::unique_ptr<Run>> runs;
    runs.swap(m_runs);
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
    m_mask = 0;
    for (Entry const& entry : entries)
      release(entry);
    for (std::unique_ptr<Run> const& run : runs)
      for (Entry const& entry : run->entries)
        release(entry);
  }
}

void jsObjectDepot::release(Entry const& entry)
{
  if (!entry.object)
    return;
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

void jsObjectDepot::reserveSlots(int count)
{
  const size_t singles = m_entries.size();
  // At most three quarters full: the slots are small and side by side, so
  // that a longer probe costs little beside the room a sparser table holds.
  const unsigned long long wanted = (4ull * (unsigned long long)(singles + size_t(count)) + 2) / 3;
  unsigned long long capacity = m_slots.empty() ? firstCapacity : m_slots.size();
  while (capacity < wanted)
    capacity *= 2;
  if (capacity > m_slots.size())
    grow(unsigned(capacity));
  // The entries grow by half again: a held list's room unused stays small.
  if (m_entries.capacity() < singles + size_t(count))
    m_entries.reserve(std::max(singles + size_t(count), m_entries.capacity() + m_entries.capacity() / 2));
}

void jsObjectDepot::reserve(int count)
{
  m_expected = std::max(count, 0);
}

int jsObjectDepot::addObject(vqObject* object)
{
  const int id = objectIds().next();
  if (id == 0) {
    delete object;
    return 0;
  }
  reserveSlots(1);
  m_slots[find(id)] = Slot{id, int(m_entries.size())};
  m_entries.push_back(Entry{id, 0, object});
  ++m_count;
  return id;
}

template <class Drop, class EntryOf>
void jsObjectDepot::addRun(int count, int* ids, Drop drop, EntryOf entryOf)
{
  jsIdSequence& sequence = objectIds();
  Run* run = m_runs.empty() ? nullptr : m_runs.back().get();
  for (int i = 0; i < count; ++i) {
    const int id = ids[i] = sequence.next();
    if (id == 0) {
      drop(i);
      continue;
    }
    const unsigned place = sequence.issued();
    if (!run || run->entries.size() == run->entries.capacity() || run->first + run->entries.size() != place) {
      m_runs.emplace_back(new Run);
      run = m_runs.back().get();
      run->first = place;
      // The room of the whole list reserved, or of what is left of this part.
      run->entries.reserve(size_t(std::max(m_expected, count - i)));
      m_expected = 0;
    }
    run->entries.push_back(entryOf(i, id));
    ++run->live;
    ++m_count;
  }
  m_expected = std::max(0, m_expected - count);
}

void jsObjectDepot::addObjects(vqObject* const* objects, int count, int* ids, int const* types)
{
  jsObjectKeeper* keeper = jsObjectKeeper::get();
  addRun(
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
  addRun(
    count, ids,
    [&](int i) {
      if (keeper)
        keeper->drop(holds[i]);
    },
    [&](int i, int id) {
      return Entry{id, types[i], reinterpret_cast<void*>(reinterpret_cast<unsigned long long>(holds[i]) | 1)};
    });
}

int jsObjectDepot::runOf(int id, unsigned* place) const
{
  if (m_runs.empty())
    return -1;
  *place = objectIds().indexOf(id);
  if (*place == 0)
    return -1;
  auto after = std::upper_bound(m_runs.begin(), m_runs.end(), *place,
                                [](unsigned p, std::unique_ptr<Run> const& run) { return p < run->first; });
  if (after == m_runs.begin())
    return -1;
  Run const& run = **(after - 1);
  const size_t at = *place - run.first;
  if (at >= run.entries.size() || !run.entries[at].object || run.entries[at].id != id)
    return -1;
  return int(after - 1 - m_runs.begin());
}

vqObject* jsObjectDepot::getObject(int id)
{
  if (id == 0)
    return nullptr;
  Entry* entry = nullptr;
  if (!m_slots.empty()) {
    Slot const& slot = m_slots[find(id)];
    if (slot.id != 0)
      entry = &m_entries[size_t(slot.entry)];
  }
  unsigned place = 0;
  if (!entry) {
    const int run = runOf(id, &place);
    if (run < 0)
      return nullptr;
    entry = &m_runs[size_t(run)]->entries[place - m_runs[size_t(run)]->first];
  }
  if (folded(*entry)) {
    jsObjectKeeper* keeper = jsObjectKeeper::get();
    vqObject* object = keeper ? keeper->unfold(holdOf(*entry), entry->type) : nullptr;
    if (!object)
      return nullptr;
    entry->object = object;
  }
  return static_cast<vqObject*>(entry->object);
}

bool jsObjectDepot::deleteObject(int id)
{
  if (id == 0)
    return false;
  unsigned hole = m_slots.empty() ? 0 : find(id);
  if (m_slots.empty() || m_slots[hole].id == 0) {
    // An object of a list: its entry is left empty, its run goes with the last.
    unsigned place = 0;
    const int at = runOf(id, &place);
    if (at < 0)
      return false;
    Run& run = *m_runs[size_t(at)];
    Entry& entry = run.entries[place - run.first];
    const Entry gone = entry;
    entry.object = nullptr;
    --m_count;
    if (--run.live == 0)
      m_runs.erase(m_runs.begin() + at);
    release(gone);
    return true;
  }
  const int entry = m_slots[hole].entry;
  const Entry gone = m_entries[size_t(entry)];
  // The last entry fills the gap.
  if (size_t(entry) != m_entries.size() - 1) {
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
