/*
 * Keeps one record per entity in parallel arrays: m_records, m_bounds and m_ids share the slot
 * number, m_slots leads from an id to it, and m_index and m_unbounded name records by it. Build
 * and Resume fill them from the block, while Update replaces one entity's graphics in place and
 * reports the areas touched. Window queries use the spatial index and sort its slots back into
 * drawing order, or pass over the flat boxes when the window covers much of the extents. A change
 * of records has to raise m_generation and drop the cached extents.
 */
#include "CJxScene.h"
#include "JxLongWork.h"
#include <OdKit.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdError.h>
#include <algorithm>
#include <limits>

// m_fonts and m_table are declared before m_builder in the class, so they exist when its
// constructor receives them.
CJxScene::CJxScene(OdDbDatabase* database)
    : m_db(database), m_table(CJxEntityDrawTable::Standard()), m_builder(database, m_fonts, m_table)
{
}

CJxScene::~CJxScene() = default;

void CJxScene::Clear()
{
  m_index.Clear();
  m_records.clear();
  m_bounds.clear();
  m_ids.clear();
  m_slots.clear();
  m_unbounded.clear();
  m_built = false;
  m_abandoned = false;
  m_extentsValid = false;
  // Raised rather than reset, so a picture begun before the clearing does not take later records
  // for its own.
  ++m_generation;
}

bool CJxScene::ReadSettings()
{
  Settings s;
  if (m_db) {
    s.lineWeights = m_db->getLWDISPLAY();
    s.quickText = m_db->getQTEXTMODE();
    s.pointMode = m_db->getPDMODE();
    s.pointSize = m_db->getPDSIZE();
  }
  const bool changed = s.lineWeights != m_settings.lineWeights || s.quickText != m_settings.quickText ||
                       s.pointMode != m_settings.pointMode || s.pointSize != m_settings.pointSize;
  m_settings = s;
  return changed;
}

void CJxScene::make(Record& record)
{
  // Cleared first, so an entity that cannot be opened, such as an erased one, ends with empty
  // graphics but keeps its slot.
  record.graphics.Clear();
  OdDbEntityPtr entity = OdDbEntity::cast(OdDbObjectId(record.id).openObject().get());
  if (entity.isNull())
    return;
  m_builder.Build(*entity, record.graphics);
}

void CJxScene::MakeGraphics(const OdDbEntity& entity, const OdGeMatrix3d& transform, CJxEntityGraphics& graphics)
{
  m_builder.Build(entity, graphics, transform);
}

void CJxScene::Build(const OdDbObjectId& block, std::function<bool()> abandon)
{
  Clear();
  m_abandoned = false;
  m_block = block;
  m_builder.ResetCaches();
  ReadSettings();
  m_built = true;
  makeRecords(std::move(abandon));
}

void CJxScene::Resume(std::function<bool()> abandon)
{
  if (!IsAbandoned())
    return;
  makeRecords(std::move(abandon));
}

void CJxScene::makeRecords(std::function<bool()> abandon)
{
  ++m_generation;
  m_extentsValid = false;
  m_abandoned = false;
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(m_block.openObject().get());
  if (btr.isNull())
    return;
  // A build given up goes on after the entities it made: nothing changed
  // meanwhile (a change drops a partial scene), so the block walks them in
  // the same order.
  const size_t made = m_records.size();
  // After 500 records made earlier, the first 500 steps only count, and the 501st entity gets slot
  // 500.
  size_t passed = 0;
  // In draw order: the block's draw-order table decides what lies on top.
  JxLongWork work(std::move(abandon));
  for (OdDbObjectIteratorPtr it = btr->newIterator(true, true, true); !it->done(); it->step()) {
    if (passed < made) {
      ++passed;
      continue;
    }
    // Asked before the entity is made, so the one it stops at is the first that Resume makes.
    if (work.Abandoned(m_records.size() - made))
      break;
    std::unique_ptr<Record> record(new Record);
    record->id = it->objectId();
    make(*record);
    // Slots only grow here, so appending to m_unbounded keeps it sorted.
    const std::uint32_t slot = std::uint32_t(m_records.size());
    m_slots.emplace(record->id, slot);
    if (record->graphics.unbounded)
      m_unbounded.push_back(slot);
    m_bounds.push_back(boundsOf(*record));
    m_ids.push_back(record->id);
    m_records.push_back(std::move(record));
  }
  m_abandoned = work.WasAbandoned();
  // Gathers the records of earlier runs too, as the index is built whole. Unbounded graphics that
  // are not empty enter it besides standing in m_unbounded, so queries have to remove duplicates.
  std::vector<std::pair<Box, std::uint32_t>> boxes;
  boxes.reserve(m_records.size());
  for (std::uint32_t slot = 0; slot < m_records.size(); ++slot)
    if (!m_records[slot]->graphics.IsEmpty())
      boxes.emplace_back(m_records[slot]->graphics.box, slot);
  m_index.Build(boxes);
}

bool CJxScene::Holds(const OdDbObjectId& entity) const
{
  if (m_slots.count(entity))
    return true;
  OdDbObjectPtr object = entity.openObject(OdDb::kForRead, true);
  return !object.isNull() && object->ownerId() == m_block;
}

void CJxScene::Update(const OdDbObjectId& entity, std::vector<Area>& changed, bool& everywhere)
{
  if (!m_built || entity.isNull())
    return;
  // A partial scene could not go on over a changed drawing: it is made
  // anew when next asked for.
  if (m_abandoned) {
    // This also unsets m_built, so further updates return at once until the next Build.
    Clear();
    m_abandoned = false;
    everywhere = true;
    return;
  }
  auto it = m_slots.find(entity);
  std::uint32_t slot;
  if (it == m_slots.end()) {
    slot = std::uint32_t(m_records.size());
    std::unique_ptr<Record> record(new Record);
    record->id = entity;
    m_records.push_back(std::move(record));
    // A placeholder that meets nothing: it keeps the arrays equally long until make has run and
    // the real box replaces it.
    m_bounds.push_back(boundsOf(*m_records.back()));
    m_ids.push_back(m_records.back()->id);
    m_slots.emplace(entity, slot);
  } else {
    slot = it->second;
  }
  Record& record = *m_records[slot];
  const bool wasUnbounded = record.graphics.unbounded;
  auto areaOf = [](const CJxEntityGraphics& g) { return Area{g.box, g.widestWeight, g.hasPoints}; };
  // Read before make overwrites the graphics: a moved entity reports the place it left here and
  // its new one below.
  if (!record.graphics.IsEmpty())
    changed.push_back(areaOf(record.graphics));
  m_index.Remove(slot);
  make(record);
  m_bounds[slot] = boundsOf(record);
  if (!record.graphics.IsEmpty()) {
    changed.push_back(areaOf(record.graphics));
    m_index.Insert(slot, record.graphics.box);
  }
  if (wasUnbounded != record.graphics.unbounded) {
    // VisitSlots walks this list in step with the slots, so it must stay sorted: slot 5 goes
    // between 2 and 9.
    if (record.graphics.unbounded)
      m_unbounded.insert(std::upper_bound(m_unbounded.begin(), m_unbounded.end(), slot), slot);
    else
      m_unbounded.erase(std::remove(m_unbounded.begin(), m_unbounded.end(), slot), m_unbounded.end());
  }
  if (wasUnbounded || record.graphics.unbounded)
    everywhere = true;
  m_extentsValid = false;
  ++m_generation;
}

CJxScene::Box CJxScene::boundsOf(const Record& record)
{
  if (!record.graphics.IsEmpty() && !record.graphics.unbounded)
    return record.graphics.box;
  // Comparisons with it fail whatever the other box: it neither meets a
  // box nor lies in one.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Box none;
  none.minX = none.minY = none.maxX = none.maxY = nan;
  return none;
}

bool CJxScene::coversMuch(const Box& box) const
{
  const Box all = Extents();
  if (!all.IsValid())
    return false;
  if (box.Contains(all))
    return true;
  // With extents 0 to 100 both ways, a window of x 90 to 130 and y 0 to 60 shares 10 * 60 / 10000
  // = 0.06, enough for the flat pass. The 1e-300 prevents a division by zero for extents without
  // width or height.
  const double share = (std::min(box.maxX, all.maxX) - std::max(box.minX, all.minX)) *
                       (std::min(box.maxY, all.maxY) - std::max(box.minY, all.minY)) /
                       std::max(1e-300, (all.maxX - all.minX) * (all.maxY - all.minY));
  return share > 0.05;
}

void CJxScene::CollectInside(const Box& box, std::vector<OdDbObjectId>& ids) const
{
  if (!coversMuch(box)) {
    VisitSlots(box, [&](std::uint32_t, OdDbStub* id, const Box* bounds) {
      if (bounds && box.Contains(*bounds))
        ids.push_back(OdDbObjectId(id));
    });
    return;
  }
  // Every id is written and the end moves on only past those inside; the
  // boxes of empty and unbounded graphics fail every comparison.
  const size_t start = ids.size();
  const size_t n = m_bounds.size();
  // Room for every slot; k never runs ahead of slot, so the writes stay within it.
  ids.resize(start + n);
  OdDbObjectId* out = ids.data() + start;
  const Box* bounds = m_bounds.data();
  OdDbStub* const* stubs = m_ids.data();
  size_t k = 0;
  for (size_t slot = 0; slot < n; ++slot) {
    const Box& b = bounds[slot];
    out[k] = OdDbObjectId(stubs[slot]);
    // If slots 0 and 2 of three lie inside, k becomes 1, 1, 2, and the id of slot 2 overwrites
    // that of slot 1.
    k += size_t((box.minX <= b.minX) & (b.maxX <= box.maxX) & (box.minY <= b.minY) & (b.maxY <= box.maxY));
  }
  ids.resize(start + k);
}

void CJxScene::QuerySlots(const Box& box, std::vector<std::uint32_t>& found) const
{
  // VisitSlots calls back here only when coversMuch is false, so the two cannot call each other
  // endlessly.
  if (coversMuch(box)) {
    VisitSlots(box, [&](std::uint32_t slot, OdDbStub*, const Box*) { found.push_back(slot); });
    return;
  }
  m_index.Query(box, found);
  found.insert(found.end(), m_unbounded.begin(), m_unbounded.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

void CJxScene::Query(const Box& box, std::vector<const Record*>& records) const
{
  std::vector<std::uint32_t> keys;
  const Box all = Extents();
  if (all.IsValid() && box.Contains(all)) {
    for (const auto& record : m_records)
      if (!record->graphics.IsEmpty())
        records.push_back(record.get());
    return;
  }
  m_index.Query(box, keys);
  keys.insert(keys.end(), m_unbounded.begin(), m_unbounded.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (std::uint32_t slot : keys)
    records.push_back(m_records[slot].get());
}

CJxScene::Box CJxScene::Extents() const
{
  // Computed anew from all records, since a moved or erased entity may shrink the box, which
  // adding to the old one could not do.
  if (!m_extentsValid) {
    m_extents = Box();
    for (const auto& record : m_records)
      if (!record->graphics.IsEmpty())
        m_extents.Add(record->graphics.box);
    m_extentsValid = true;
  }
  return m_extents;
}

size_t CJxScene::Count() const
{
  // Erased entities keep their records, so the size of m_records would count too many.
  size_t n = 0;
  for (const auto& record : m_records)
    if (!record->graphics.IsEmpty())
      ++n;
  return n;
}

const CJxEntityGraphics* CJxScene::GraphicsOf(const OdDbObjectId& entity) const
{
  auto it = m_slots.find(entity);
  if (it == m_slots.end())
    return nullptr;
  // The pointer leads into the record itself: Update changes the graphics behind it, and Clear
  // frees them.
  const CJxEntityGraphics& g = m_records[it->second]->graphics;
  return g.IsEmpty() ? nullptr : &g;
}
