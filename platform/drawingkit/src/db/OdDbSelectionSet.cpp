/*
 * Keeps an ordered list of object ids from one database without repeats, and hands out iterators
 * over it. The list m_ids gives the order and m_members tells what is already in; append and
 * remove change both, and the two must be kept in step. An iterator reads the set it was started
 * on rather than a copy, so later changes show up in the walk.
 */
#include "OdDbSelectionSet.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include "OdRxClass.h"

namespace {

// Walks a set's members by position; it keeps the set alive, and a member
// taken out meanwhile only shortens the walk.
class SetIterator : public OdDbSelectionSetIterator {
public:
  void start(const OdDbSelectionSet* set) { m_set = set; }
  bool done() const override { return m_set.isNull() || m_at >= m_set->objectIdArray().size(); }
  bool next() override
  {
    if (done())
      return false;
    ++m_at;
    // With two members the first call returns true and the second false.
    return !done();
  }
  OdDbStub* id() const override { return objectId(); }
  OdDbObjectId objectId() const override { return done() ? OdDbObjectId() : m_set->objectIdArray()[m_at]; }

private:
  OdSmartPtr<OdDbSelectionSet> m_set;
  size_t m_at = 0;
};

} // namespace

KIT_RX_DEFINE(OdDbSelectionSetIterator, OdSelectionSetIterator, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdDbSelectionSet, OdSelectionSet, KIT_RX_CREATOR(OdRxObjectImpl<OdDbSelectionSet>))

OdDbSelectionSetPtr OdDbSelectionSet::createObject(OdDbDatabase* database)
{
  OdDbSelectionSetPtr set = createObject();
  set->m_db = database;
  return set;
}

void OdDbSelectionSet::append(const OdDbObjectId& id)
{
  // The insert comes last in the test, so a null or foreign id does not enter m_members; a
  // repeated id keeps its first place.
  if (id.isNull() || id.database() != m_db || !m_members.insert(id).second)
    return;
  m_ids.append(id);
}

void OdDbSelectionSet::append(const OdDbObjectIdArray& ids)
{
  for (const OdDbObjectId& id : ids)
    append(id);
}

void OdDbSelectionSet::remove(const OdDbObjectId& id)
{
  if (m_members.erase(id) == 0)
    return;
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) {
      m_ids.removeAt(i);
      break;
    }
}

OdRxObject* OdDbSelectionSet::baseDatabase() const { return m_db; }

OdSelectionSetIteratorPtr OdDbSelectionSet::newIterator() const
{
  OdSmartPtr<OdRxObjectImpl<SetIterator>> it(new OdRxObjectImpl<SetIterator>(), kOdRxObjAttach);
  it->start(this);
  return OdSelectionSetIteratorPtr(it.get());
}
