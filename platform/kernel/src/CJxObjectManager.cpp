/*
 * Keeps one entry per database object, grouped by drawing, so that closing a drawing drops its
 * entries together. InsertObj() creates the group and attaches it to the database as a reactor,
 * and goodbye() detaches it. FindObj() looks up without creating, ResetObj() erases an entry, and
 * EmptyObj() clears it in place.
 */
#include "CJxObjectManager.h"
#include <OdDbDatabase.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbObject.h>
#include <memory>
#include <unordered_map>

namespace {
class DrawingEntries;

// The entries of one drawing, by the object's stub, and the reactor that
// drops them when the drawing goes.
struct Drawings {
  std::unordered_map<const OdDbDatabase*, std::unique_ptr<DrawingEntries>> byDrawing;
  // Total over all drawings; it must change with every insertion and erasure, since FindObj() and
  // Size() rely on it.
  size_t count = 0;
};

Drawings& drawings()
{
  static Drawings* d = new Drawings;   // outlives every drawing
  return *d;
}

class DrawingEntries : public OdDbDatabaseReactor {
public:
  std::unordered_map<const void*, CJxObjectManagerEntry> entries;
  // The unique_ptr in byDrawing owns the group, so reference counting does nothing.
  void addRef() override {}
  void release() override {}
  void goodbye(const OdDbDatabase* database) override
  {
    Drawings& d = drawings();
    auto it = d.byDrawing.find(database);
    if (it == d.byDrawing.end())
      return;
    // Moving the pointer out keeps this object alive once its slot is erased. It is destroyed when
    // self leaves scope, after its entries are subtracted and the reactor is detached.
    std::unique_ptr<DrawingEntries> self = std::move(it->second);
    d.byDrawing.erase(it);
    d.count -= self->entries.size();
    database->removeReactor(self.get());
  }
};

const void* keyOf(const OdDbObject* object) { return static_cast<const void*>(static_cast<OdDbStub*>(object->objectId())); }
} // namespace

CJxObjectManager* CJxObjectManager::GetObjectManager()
{
  static CJxObjectManager manager;
  return &manager;
}

CJxObjectManagerEntry* CJxObjectManager::InsertObj(const OdDbObject* object, const OdDbObjectId& id, CJxObjectCtx*,
                                                   bool* created)
{
  if (created)
    *created = false;
  // Tested before the map is touched, so a refused object leaves no empty group behind. The id
  // must be the object's own.
  if (!object || !object->isDBRO() || !object->database() || object->objectId() != id)
    return nullptr;
  Drawings& d = drawings();
  const OdDbDatabase* database = object->database();
  std::unique_ptr<DrawingEntries>& list = d.byDrawing[database];
  if (!list) {
    list.reset(new DrawingEntries);
    database->addReactor(list.get());
  }
  // emplace() leaves an existing entry as it is, so a second call returns the same entry with
  // created false. The pointer survives later insertions, as unordered_map does not move its
  // elements, but not ResetObj() or the drawing's goodbye().
  auto result = list->entries.emplace(keyOf(object), CJxObjectManagerEntry());
  if (result.second) {
    ++d.count;
    if (created)
      *created = true;
  }
  return &result.first->second;
}

CJxObjectManagerEntry* CJxObjectManager::FindObj(const OdDbObject* object) const
{
  if (!object || !object->isDBRO())
    return nullptr;
  Drawings& d = drawings();
  // Skips the database and key lookups while nothing is stored.
  if (d.count == 0)
    return nullptr;
  auto list = d.byDrawing.find(object->database());
  if (list == d.byDrawing.end())
    return nullptr;
  auto it = list->second->entries.find(keyOf(object));
  return it == list->second->entries.end() ? nullptr : &it->second;
}

void CJxObjectManager::ResetObj(const OdDbObject* object, const OdDbObjectId&, int, int* removed)
{
  // Reports 1 if an entry was erased and 0 otherwise, including for a null object.
  int gone = 0;
  if (object && object->isDBRO()) {
    Drawings& d = drawings();
    auto list = d.byDrawing.find(object->database());
    if (list != d.byDrawing.end() && list->second->entries.erase(keyOf(object)) > 0) {
      --d.count;
      gone = 1;
    }
  }
  if (removed)
    *removed = gone;
}

// The entry stays in the map, so pointers to it remain valid and the count is unchanged.
void CJxObjectManager::EmptyObj(const OdDbObject* object)
{
  if (CJxObjectManagerEntry* entry = FindObj(object))
    entry->Empty();
}

size_t CJxObjectManager::Size() const { return drawings().count; }
