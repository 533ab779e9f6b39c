/*
 * Keeps the draw order of a block's entities as pairs of an entity and a sort handle, and reads
 * and writes those pairs in DXF and DWG. An entity without a pair sorts by its own handle, so an
 * empty table means handle order. The four move methods go through reorder, which computes the
 * present order, shifts the chosen entities in it and rebuilds the pairs. The block record's
 * methods at the end find or make the table in the block's extension dictionary, and drawOrder
 * hands its result on as stubs.
 */
#include "OdDbSortentsTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDictionary.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbSortentsTable, OdDbObject, KIT_RX_CREATOR(OdDbSortentsTable), L"SORTENTSTABLE", nullptr)

namespace {
// Shared by getSortentsTable and drawOrder, so that both look at the same dictionary entry.
const OdChar* const kSortentsKey = L"ACAD_SORTENTS";

// The block's entities that are not erased, in the order it holds them.
std::vector<OdDbObjectId> blockEntities(const OdDbObjectId& blockId)
{
  // Stays empty when the id is null or opens as something other than a block, so callers see a
  // block without entities and not an error.
  std::vector<OdDbObjectId> ids;
  OdDbObjectPtr object = blockId.isNull() ? OdDbObjectPtr() : blockId.openObject();
  const OdDbBlockTableRecord* block = dynamic_cast<const OdDbBlockTableRecord*>(object.get());
  if (!block)
    return ids;
  for (OdDbStub* stub : block->entities()) {
    const OdDbObjectId id(stub);
    if (!id.isNull() && !id.isErased())
      ids.push_back(id);
  }
  return ids;
}
} // namespace

void OdDbSortentsTable::setBlockId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_blockId = id;
}

// Searches the pairs one by one and falls back to the entity's own handle. A null id without a
// pair gives a null handle.
OdDbHandle OdDbSortentsTable::sortHandle(const OdDbObjectId& id) const
{
  assertReadEnabled();
  for (const auto& entry : m_entries)
    if (entry.first == id)
      return entry.second;
  return id.isNull() ? OdDbHandle() : id.getHandle();
}

// Builds the order from the block's present entities, not from the pairs: a pair whose entity is
// erased or outside the block has no effect. With entities 10, 20 and 30 and the pair 10 -> 35,
// the keys are 35, 20 and 30, and the order is 20, 30, 10. An unset block id gives an empty list
// and still eOk.
OdResult OdDbSortentsTable::getFullDrawOrder(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids.clear();
  std::unordered_map<OdDbStub*, OdDbHandle> listed;
  for (const auto& entry : m_entries)
    listed[static_cast<OdDbStub*>(entry.first)] = entry.second;
  std::vector<std::pair<OdDbHandle, OdDbObjectId>> keyed;
  for (const OdDbObjectId& id : blockEntities(m_blockId)) {
    auto it = listed.find(static_cast<OdDbStub*>(id));
    keyed.emplace_back(it == listed.end() ? id.getHandle() : it->second, id);
  }
  // Stable, so entities with equal sort handles keep the order in which the block holds them.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& k : keyed)
    ids.push_back(k.second);
  return eOk;
}

// Hands the sort handles already in use out again among the entities, so no new handle is needed.
// Where is 0 for the top, 1 for the bottom, 2 for just above the target and 3 for just below it.
// With entities 10, 20, 30 and no pairs, moving 10 to the top gives the order 20, 30, 10 and the
// pairs 20 -> 10, 30 -> 20, 10 -> 30.
OdResult OdDbSortentsTable::reorder(const OdDbObjectIdArray& ids, int where, const OdDbObjectId& target)
{
  assertWriteEnabled();
  OdDbObjectIdArray order;
  getFullDrawOrder(order);
  // Sorted ascending, the key at index i belongs to the i-th place in the draw order, whichever
  // entity ends up there.
  std::vector<OdDbHandle> keys;
  for (const OdDbObjectId& id : order)
    keys.push_back(sortHandle(id));
  std::sort(keys.begin(), keys.end());

  std::unordered_set<OdDbStub*> moving;
  for (const OdDbObjectId& id : ids)
    moving.insert(static_cast<OdDbStub*>(id));
  // Both lists are filled from the draw order, so moved entities keep their order among
  // themselves, whatever the order of the ids passed in. Ids that are not in the block drop out
  // here.
  OdDbObjectIdArray moved, rest;
  for (const OdDbObjectId& id : order)
    (moving.count(static_cast<OdDbStub*>(id)) ? moved : rest).push_back(id);
  // The target must be in the block and must not be moving itself; otherwise the search in rest
  // below would not find it. The pairs are still untouched when this fails.
  if (where == 2 || where == 3) {
    if (std::find(order.begin(), order.end(), target) == order.end())
      return eInvalidInput;
    if (moving.count(static_cast<OdDbStub*>(target)))
      return eInvalidInput;
  }
  if (moved.empty())
    return eOk;
  // Entities at the end of the list are drawn last and so lie on top; where 0 keeps this position.
  auto at = rest.end();
  if (where == 1)
    at = rest.begin();
  else if (where == 2)
    at = std::find(rest.begin(), rest.end(), target) + 1;
  else if (where == 3)
    at = std::find(rest.begin(), rest.end(), target);
  rest.insert(at, moved.begin(), moved.end());

  // Rebuilt from nothing, which also sheds pairs of entities that have left the block. An entity
  // whose key equals its own handle needs no pair, since the lookups fall back to that handle.
  m_entries.clear();
  for (size_t i = 0; i < rest.size(); ++i)
    if (keys[i] != rest[i].getHandle())
      m_entries.emplace_back(rest[i], keys[i]);
  return eOk;
}

OdResult OdDbSortentsTable::moveToTop(const OdDbObjectIdArray& ids) { return reorder(ids, 0, OdDbObjectId()); }
OdResult OdDbSortentsTable::moveToBottom(const OdDbObjectIdArray& ids) { return reorder(ids, 1, OdDbObjectId()); }
OdResult OdDbSortentsTable::moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target)
{
  return reorder(ids, 2, target);
}
OdResult OdDbSortentsTable::moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target)
{
  return reorder(ids, 3, target);
}

// Reading appends to the pairs, so old ones must go first. They stay when the input holds no group
// 331.
void OdDbSortentsTable::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  if (pFiler->holdsGroup(331))
    m_entries.clear();
}

OdResult OdDbSortentsTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Pairs of an entity (331) and its sort handle (5); a sort handle
  // without its entity is dropped.
  bool pending = false;
  dxfInSubclass(pFiler, L"AcDbSortentsTable", [&](int code) {
    switch (code) {
    case 330: m_blockId = pFiler->rdObjectId(); break;
    case 331:
      // The null handle marks the pair as incomplete until a group 5 follows; a 331 followed
      // directly by another 331 is removed after the loop.
      m_entries.emplace_back(pFiler->rdObjectId(), OdDbHandle());
      pending = true;
      break;
    // Pending guards back() against an empty list and keeps a second group 5 in a row from
    // overwriting the first.
    case 5:
      if (pending)
        m_entries.back().second = pFiler->rdHandle();
      pending = false;
      break;
    default: return false;
    }
    return true;
  });
  // An entry that never got its sort handle sorts by its own.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const auto& e) { return e.first.isNull() || e.second.isNull(); }),
                  m_entries.end());
  return eOk;
}

void OdDbSortentsTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSortentsTable");
  pFiler->wrObjectId(330, m_blockId);
  for (const auto& entry : m_entries) {
    // Pairs of erased entities stay in memory but are left out of the DXF output.
    if (!entry.first.isValid() || entry.first.isErased())
      continue;
    pFiler->wrObjectId(331, entry.first);
    pFiler->wrHandle(5, entry.second);
  }
}

OdResult OdDbSortentsTable::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_blockId = pFiler->rdSoftPointerId();
  const OdInt32 n = pFiler->rdInt32();
  m_entries.clear();
  // The status check ends the loop as soon as the filer fails, so a count larger than the data
  // does not keep adding pairs. A negative count reads none.
  for (OdInt32 i = 0; i < n && pFiler->filerStatus() == eOk; ++i) {
    // Read into a local first: C++ does not fix the order in which arguments are evaluated, and
    // the id comes before the handle in the data.
    const OdDbObjectId id = pFiler->rdSoftPointerId();
    m_entries.emplace_back(id, OdDbHandle(OdUInt64(pFiler->rdInt64())));
  }
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbSortentsTable::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrSoftPointerId(m_blockId);
  // The count covers the whole list, so the loop below must not skip erased entities as the DXF
  // output does.
  pFiler->wrInt32(OdInt32(m_entries.size()));
  for (const auto& entry : m_entries) {
    pFiler->wrSoftPointerId(entry.first);
    pFiler->wrInt64(OdInt64(OdUInt64(entry.second)));
  }
}

namespace {
// Walks the full draw order from bottom to top. With last set it runs to the end and keeps the
// final match, the topmost entity; otherwise it stops at the first, the lowest. No table or no
// match gives a null id.
OdDbObjectId byOrder(const OdDbSortentsTable* table, const OdDbObjectIdArray& ids, bool last)
{
  if (!table)
    return OdDbObjectId();
  OdDbObjectIdArray order;
  table->getFullDrawOrder(order);
  std::unordered_set<OdDbStub*> wanted;
  for (const OdDbObjectId& id : ids)
    wanted.insert(static_cast<OdDbStub*>(id));
  OdDbObjectId found;
  for (const OdDbObjectId& id : order)
    if (wanted.count(static_cast<OdDbStub*>(id))) {
      found = id;
      if (!last)
        break;
    }
  return found;
}
} // namespace

OdDbObjectId jxGetTop(const OdDbSortentsTable* table, const OdDbObjectIdArray& ids)
{
  return byOrder(table, ids, true);
}

OdDbObjectId jxGetBottom(const OdDbSortentsTable* table, const OdDbObjectIdArray& ids)
{
  return byOrder(table, ids, false);
}

// Returns null when the block is not open for reading, or when there is no table and none may be
// made. The mode applies to a table that is found, not to a new one.
OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(OdDb::OpenMode mode, bool createIfNotFound)
{
  if (!isDBRO())
    return OdDbSortentsTablePtr();
  OdDbObjectId dictId = extensionDictionary();
  if (dictId.isNull()) {
    if (!createIfNotFound)
      return OdDbSortentsTablePtr();
    // Adding an extension dictionary changes the block record, so it must be open for writing
    // first.
    upgradeOpen();
    createExtensionDictionary();
    dictId = extensionDictionary();
  }
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForRead).get());
  if (dict.isNull())
    return OdDbSortentsTablePtr();
  const OdDbObjectId tableId = dict->getAt(kSortentsKey);
  if (!tableId.isNull()) {
    // An entry that does not open as a sort table counts as missing: the caller gets null, or,
    // when creation is allowed, a new table set under the same key.
    OdDbSortentsTablePtr table = OdDbSortentsTable::cast(tableId.openObject(mode).get());
    if (!table.isNull() || !createIfNotFound)
      return table;
  }
  if (!createIfNotFound)
    return OdDbSortentsTablePtr();
  dict->upgradeOpen();
  OdDbSortentsTablePtr made = OdDbSortentsTable::createObject();
  // Without the block id the new table would see no entities and give an empty draw order.
  made->setBlockId(objectId());
  dict->setAt(kSortentsKey, made.get());
  return made;
}

// False means that there is no sort table, and order is then left as it was; the caller has to use
// the block's own order. Unlike getSortentsTable, this creates nothing.
bool OdDbBlockTableRecord::drawOrder(std::vector<OdDbStub*>& order) const
{
  const OdDbObjectId dictId = extensionDictionary();
  OdDbDictionaryPtr dict = dictId.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(dictId.openObject().get());
  const OdDbObjectId tableId = dict.isNull() ? OdDbObjectId() : dict->getAt(kSortentsKey);
  OdDbSortentsTablePtr table = tableId.isNull() ? OdDbSortentsTablePtr() : OdDbSortentsTable::cast(tableId.openObject().get());
  if (table.isNull())
    return false;
  OdDbObjectIdArray ids;
  table->getFullDrawOrder(ids);
  order.clear();
  for (const OdDbObjectId& id : ids)
    order.push_back(static_cast<OdDbStub*>(id));
  return true;
}
