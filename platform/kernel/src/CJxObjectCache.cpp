/*
 * Attaches cached items to database objects, one record per object and at most one item per type
 * in a record. Get() creates the record and, for the first one in a drawing, a reactor on that
 * database. The reactor turns object changes into Reset(), which lets each item decide whether it
 * survives, and goodbye() frees everything held for the drawing.
 */
#include "CJxObjectCache.h"
#include "CJxObjectManager.h"
#include <OdDbDatabase.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbObject.h>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {
struct Entry {
  CJxObjectCacheRecord* record;
  const OdDbDatabase* database;
};

// Hears the changes of the objects of one drawing that has records.
class CacheReactor : public OdDbDatabaseReactor {
public:
  // Reference counting is switched off because the unique_ptr in Cache owns the reactor.
  void addRef() override {}
  void release() override {}
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { CJxObjectCache::Reset(object); }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool) override { CJxObjectCache::Reset(object); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override { CJxObjectCache::Reset(object); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { CJxObjectCache::Reset(object); }
  void goodbye(const OdDbDatabase* database) override;
};

struct Cache {
  std::unordered_map<const void*, Entry> records;
  std::unordered_map<const OdDbDatabase*, std::unique_ptr<CacheReactor>> reactors;
};

Cache& cache()
{
  static Cache* c = new Cache;   // outlives every drawing
  return *c;
}

int g_lastType = 0;

void CacheReactor::goodbye(const OdDbDatabase* database)
{
  Cache& c = cache();
  for (auto it = c.records.begin(); it != c.records.end();) {
    if (it->second.database == database) {
      delete it->second.record;
      // erase() returns the next position; advancing the erased iterator would be undefined.
      it = c.records.erase(it);
    } else {
      ++it;
    }
  }
  auto r = c.reactors.find(database);
  if (r != c.reactors.end()) {
    // Ownership leaves the map first, so erasing the slot does not destroy the reactor while the
    // database still points to it. Deleting this very object comes last, as no member may be
    // touched afterwards.
    CacheReactor* self = r->second.release();
    c.reactors.erase(r);
    database->removeReactor(self);
    delete self;
  }
}
} // namespace

CJxObjectCacheItem::~CJxObjectCacheItem() = default;

// Type numbers start at 1 and grow by one with each call, so they hold for the current run and
// depend on the order of registration.
int CJxObjectCacheItem::RegisterType() { return ++g_lastType; }

CJxObjectCacheRecord::~CJxObjectCacheRecord()
{
  std::vector<CJxObjectCacheItem*> items;
  // The list is emptied before the items go, so an item's destructor that looks into the record
  // finds no half-deleted neighbours.
  items.swap(m_items);
  for (CJxObjectCacheItem* item : items)
    delete item;
}

CJxObjectCacheItem* CJxObjectCacheRecord::GetCacheItem(int type) const
{
  for (CJxObjectCacheItem* item : m_items)
    if (item->GetType() == type)
      return item;
  return nullptr;
}

// Takes ownership of the item. If its type is already present, the new item is deleted and the
// earlier one returned, so callers must go on with the returned pointer.
CJxObjectCacheItem* CJxObjectCacheRecord::AddCacheItem(CJxObjectCacheItem* item)
{
  if (!item)
    return nullptr;
  if (CJxObjectCacheItem* there = GetCacheItem(item->GetType())) {
    if (there != item)
      delete item;
    return there;
  }
  m_items.push_back(item);
  return item;
}

void CJxObjectCacheRecord::Reset(const OdDbObject* object)
{
  // An item's Reset() may change the list, so the loop runs over a copy and checks that an item is
  // still listed before touching it.
  const std::vector<CJxObjectCacheItem*> items = m_items;
  for (CJxObjectCacheItem* item : items) {
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end())
      continue;
    // False means the item cannot be kept. Its position is searched afresh because the call may
    // have moved it.
    if (!item->Reset(object)) {
      m_items.erase(std::find(m_items.begin(), m_items.end(), item));
      delete item;
    }
  }
}

CJxObjectCacheRecord* CJxObjectCache::Find(const OdDbObject* object)
{
  if (!object || !object->isDBRO())
    return nullptr;
  Cache& c = cache();
  // The key is the stub behind the object id, not the address of the opened object.
  auto it = c.records.find(static_cast<OdDbStub*>(object->objectId()));
  return it == c.records.end() ? nullptr : it->second.record;
}

CJxObjectCacheRecord* CJxObjectCache::Get(const OdDbObject* object)
{
  // A database is needed here, unlike in Find(), because the record is tied to its drawing's
  // reactor.
  if (!object || !object->isDBRO() || !object->database())
    return nullptr;
  if (CJxObjectCacheRecord* found = Find(object))
    return found;
  Cache& c = cache();
  const OdDbDatabase* database = object->database();
  // The [] operator adds an empty slot for a new drawing, which the next test fills; later records
  // of that drawing share the reactor.
  auto& reactor = c.reactors[database];
  if (!reactor) {
    reactor.reset(new CacheReactor);
    database->addReactor(reactor.get());
  }
  CJxObjectCacheRecord* record = new CJxObjectCacheRecord;
  c.records.emplace(static_cast<OdDbStub*>(object->objectId()), Entry{record, database});
  return record;
}

void CJxObjectCache::Reset(const OdDbObject* object)
{
  if (CJxObjectCacheRecord* record = Find(object))
    record->Reset(object);
  // The extents the object manager kept for it are stale as well.
  CJxObjectManager::GetObjectManager()->EmptyObj(object);
}

size_t CJxObjectCache::Size() { return cache().records.size(); }
