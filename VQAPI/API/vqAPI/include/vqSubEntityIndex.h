#pragma once
// vqSubEntityIndex: the ids of an entity's sub-entities of one kind (a mesh's
// points, its faces), in the kit's order, gathered in one walk and kept
// while the drawing does not change, so that reading them one index at a
// time does not walk from the start each time.
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbObjectIterator.h>
#include <functional>
#include <vector>

class vqSubEntityIndex
{
public:
  // The ids of the sub-entities the walk gives that keep answers true for
  // (each opened for read), gathered again when the drawing changed since
  // (only then is the walk made); the owner is in a drawing.
  std::vector<OdDbObjectId> const& of(OdDbEntity const& owner, std::function<OdDbObjectIteratorPtr()> const& walker,
                                      std::function<bool(OdDbEntity const&)> const& keep)
  {
    const OdDbDatabase* db = owner.database();
    if (db && m_db == db && m_owner == owner.objectId() && m_stamp == db->changeCount())
      return m_ids;
    m_ids.clear();
    for (OdDbObjectIteratorPtr walk = walker(); !walk->done(); walk->step()) {
      // An erased owner's sub-entities were erased with it.
      OdDbEntityPtr sub = walk->entity(OdDb::kForRead, true);
      if (!sub.isNull() && keep(*sub))
        m_ids.push_back(walk->objectId());
    }
    m_db = db;
    m_owner = owner.objectId();
    m_stamp = db ? db->changeCount() : 0;
    return m_ids;
  }

private:
  std::vector<OdDbObjectId> m_ids;
  const OdDbDatabase* m_db = nullptr;
  OdDbObjectId m_owner;
  OdUInt64 m_stamp = 0;
};
