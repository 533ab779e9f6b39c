/*
 * Keeps the selected object ids twice, in m_ids for their order and in m_members for quick lookup
 * and refusal of duplicates; a change must reach both. Changes are grouped into steps:
 * BeginSelection opens a record, append, erase and RemoveIf note their ids in the last record, and
 * EndSelection closes it. Add and Remove open a step of their own when none is open. Reactors are
 * called as ids come and go and at both ends of a step.
 */
#include "CJxSelectionSet.h"
#include "CJxSelectionSetReactor.h"
#include <OdRxClass.h>
#include <algorithm>
#include <atomic>

KIT_RX_DEFINE(CJxSelectionSetReactor, OdRxObject, KIT_RX_NO_CREATOR)

namespace {
// Atomic, so that sets made on different threads still get different serials; the first set gets
// 1.
std::atomic<std::uint64_t> g_nextSerial{1};
CJxSelectionSetFactory g_factory = nullptr;
}

CJxSelectionSet::CJxSelectionSet() : m_serial(g_nextSerial++) {}
CJxSelectionSet::~CJxSelectionSet() = default;

OdDbObjectId CJxSelectionSet::GetId(int index) const
{
  return index >= 0 && index < int(m_ids.size()) ? m_ids[size_t(index)] : OdDbObjectId();
}

bool CJxSelectionSet::IsMember(const OdDbObjectId& id) const { return m_members.count(id) != 0; }

// Puts in one id without opening a step. The insertion into m_members decides: a null or already
// present id returns false before the list, the record or a reactor is touched.
bool CJxSelectionSet::append(const OdDbObjectId& id)
{
  if (id.isNull() || !m_members.insert(id))
    return false;
  m_ids.append(id);
  m_changed = true;
  if (m_selecting && !m_records.empty())
    m_records.back().AddId(id);
  if (!m_reactors.empty())
    for (CJxSelectionSetReactor* r : reactors())
      r->OnObjectAppended(id);
  return true;
}

// Returns how many ids were new, as each true from append counts as 1: a, b, a put into an empty
// set gives 2. No step is opened here, so outside one the reactors hear of the ids but no record
// is written.
size_t CJxSelectionSet::appendAll(const std::vector<OdDbObjectId>& ids)
{
  reserve(m_ids.size() + ids.size());
  // Slots a few ids ahead are loaded while the current one goes in.
  const size_t ahead = 8;
  size_t taken = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    // With 10 ids only the first two rounds prefetch, since from index 2 on there is no id 8
    // places ahead.
    if (i + ahead < ids.size())
      m_members.prefetch(ids[i + ahead]);
    taken += append(ids[i]);
  }
  return taken;
}

bool CJxSelectionSet::erase(const OdDbObjectId& id)
{
  if (!m_members.erase(id))
    return false;
  // The id was in m_members, so it is in m_ids too and the search finds it. The search is linear;
  // RemoveIf takes out many ids in one pass instead.
  m_ids.erase(std::find(m_ids.begin(), m_ids.end(), id));
  m_changed = true;
  if (m_selecting && !m_records.empty())
    m_records.back().AddId(id);
  OnObjectRemoved(id);
  return true;
}

bool CJxSelectionSet::Add(const OdDbObjectId& id)
{
  if (m_selecting)
    return append(id);
  BeginSelection(CJxSelectionData(CJxSelectionData::kIds, OdArray<OdGePoint3d>()));
  const bool changed = append(id);
  EndSelection();
  return changed;
}

bool CJxSelectionSet::Remove(const OdDbObjectId& id)
{
  if (m_selecting)
    return erase(id);
  // Tested before the step is opened, so removing an id that is not a member makes no record and
  // calls no reactor.
  if (!IsMember(id))
    return false;
  CJxSelectionData data(CJxSelectionData::kIds, OdArray<OdGePoint3d>());
  data.SetRemoval(true);
  BeginSelection(data);
  const bool changed = erase(id);
  EndSelection();
  return changed;
}

// Collects the ids first and changes nothing while the predicate runs, so the predicate sees the
// full set. Returns the number removed.
int CJxSelectionSet::RemoveIf(const std::function<bool(const OdDbObjectId&)>& predicate)
{
  std::vector<OdDbObjectId> gone;
  for (const OdDbObjectId& id : m_ids)
    if (predicate(id))
      gone.push_back(id);
  if (gone.empty())
    return 0;
  for (const OdDbObjectId& id : gone)
    m_members.erase(id);
  // Relies on the loop above: what is no longer in m_members is dropped, and the rest keeps its
  // order.
  m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), [&](const OdDbObjectId& id) { return !m_members.count(id); }),
              m_ids.end());
  m_changed = true;
  for (const OdDbObjectId& id : gone) {
    if (m_selecting && !m_records.empty())
      m_records.back().AddId(id);
    // Told only after both containers are up to date, so a reactor that looks at the set finds
    // none of the removed ids.
    OnObjectRemoved(id);
  }
  return int(gone.size());
}

// Makes the set equal to the ids given, in their order. With a, b, c held and c, a, d given, b is
// reported removed, d is reported appended, and the order becomes c, a, d. A mere change of order
// is not reported as an append. Without record, no step is opened here.
void CJxSelectionSet::SetIdArray(const OdArray<OdDbObjectId>& ids, bool record)
{
  const bool own = record && !m_selecting;
  if (own)
    BeginSelection(CJxSelectionData(CJxSelectionData::kIds, OdArray<OdGePoint3d>()));
  std::unordered_set<OdDbObjectId> wanted(ids.begin(), ids.end());
  RemoveIf([&](const OdDbObjectId& id) { return !wanted.count(id); });
  OdArray<OdDbObjectId> kept;
  kept.swap(m_ids);
  m_members.clear();
  // The new order is that of the ids given; reactors hear only the ids
  // that were not members before.
  std::unordered_set<OdDbObjectId> before(kept.begin(), kept.end());
  for (const OdDbObjectId& id : ids) {
    // m_members was emptied above and is filled again here, so a null id or a repeat in the given
    // array is skipped.
    if (id.isNull() || !m_members.insert(id))
      continue;
    m_ids.append(id);
    if (!before.count(id)) {
      m_changed = true;
      if (m_selecting && !m_records.empty())
        m_records.back().AddId(id);
      for (CJxSelectionSetReactor* r : reactors())
        r->OnObjectAppended(id);
    }
  }
  if (own)
    EndSelection();
}

void CJxSelectionSet::Clear()
{
  const std::vector<CJxSelectionSetReactor*> hearing = reactors();
  for (CJxSelectionSetReactor* r : hearing)
    r->OnClearStarted();
  // A copy, because the set is emptied before the removals are reported; reactors then see an
  // empty set.
  const OdArray<OdDbObjectId> gone = m_ids;
  m_ids.clear();
  m_members.clear();
  // This also drops the record of an open step while m_selecting stays set, which is why the other
  // methods test m_records for being empty before they use its last element.
  m_records.clear();
  m_changed = true;
  for (const OdDbObjectId& id : gone)
    OnObjectRemoved(id);
  for (CJxSelectionSetReactor* r : reactors())
    r->OnClearEnded();
}

void CJxSelectionSet::Remove(int flags, CJxUserIO*, bool)
{
  if (flags & kRemoveErased)
    RemoveIf([](const OdDbObjectId& id) { return id.isErased(); });
}

// Null for an index out of range. The pointer leads into m_records, so it should not be kept past
// a change of the records.
const CJxSelectionData* CJxSelectionSet::GetRecord(int index) const
{
  return index >= 0 && index < int(m_records.size()) ? &m_records[size_t(index)] : nullptr;
}

OdArray<OdGePoint3d> CJxSelectionSet::GetPickPoints() const
{
  OdArray<OdGePoint3d> points;
  for (const CJxSelectionData& record : m_records)
    for (const OdGePoint3d& p : record.GetInputPoints())
      points.append(p);
  return points;
}

void CJxSelectionSet::AddReactor(CJxSelectionSetReactor* reactor)
{
  if (reactor && !HasReactor(reactor))
    m_reactors.push_back(reactor);
}

void CJxSelectionSet::RemoveReactor(CJxSelectionSetReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool CJxSelectionSet::HasReactor(const CJxSelectionSetReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

void CJxSelectionSet::BeginSelection(const CJxSelectionData& data, const CJxView* view)
{
  // Steps do not nest: an open one is ended first, with its own calls to the reactors.
  if (m_selecting)
    EndSelection();
  m_selecting = true;
  m_changed = false;
  m_records.push_back(data);
  const CJxSelectionData* record = &m_records.back();
  for (CJxSelectionSetReactor* r : reactors())
    r->OnSelectionStarted(int(data.GetMethod()), data.GetInputPoints(), view);
  for (CJxSelectionSetReactor* r : reactors())
    r->OnSelectionStarted(record);
}

void CJxSelectionSet::EndSelection()
{
  if (!m_selecting)
    return;
  // Reset before the reactors are told, so a reactor that calls Add or Remove from there gets a
  // new step rather than writing into the finished one.
  m_selecting = false;
  const bool changed = m_changed;
  // A step that took nothing in leaves no record, unless it was given
  // points: the points of a pick that missed still count as picked.
  if (!m_records.empty() && m_records.back().GetIds().isEmpty() && m_records.back().GetInputPoints().isEmpty())
    m_records.pop_back();
  OnSelectionEnded(changed);
}

void CJxSelectionSet::OnObjectRemoved(const OdDbObjectId& id)
{
  for (CJxSelectionSetReactor* r : reactors())
    r->OnObjectRemoved(id);
}

void CJxSelectionSet::OnSelectionEnded(bool)
{
  for (CJxSelectionSetReactor* r : reactors())
    r->OnSelectionEnded();
}

bool CJxSelectionSetIterator::Done() const { return m_at >= m_set->GetRecordCount(); }
const CJxSelectionData* CJxSelectionSetIterator::GetSelectionData() const { return m_set->GetRecord(m_at); }

void SetJxSelectionSetFactory(CJxSelectionSetFactory factory) { g_factory = factory; }

CJxSelectionSet* CreateSelectionSet(CJxCommandContext* context)
{
  // A factory that returns null is not a failure; the plain set below is made instead.
  if (g_factory)
    if (CJxSelectionSet* set = g_factory(context))
      return set;
  return new CJxSelectionSet;
}
