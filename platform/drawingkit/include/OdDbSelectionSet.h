#pragma once
// A selection of a drawing database's objects: each object once, in the
// order it came in.
#include "OdSelectionSet.h"
#include <unordered_set>

class OdDbDatabase;

class ODKIT_API OdDbSelectionSetIterator : public OdSelectionSetIterator {
  KIT_RX_DECLARE(OdDbSelectionSetIterator)
public:
  // The object stood on; the null id once done.
  virtual OdDbObjectId objectId() const = 0;
};
typedef OdSmartPtr<OdDbSelectionSetIterator> OdDbSelectionSetIteratorPtr;

class ODKIT_API OdDbSelectionSet : public OdSelectionSet {
  KIT_RX_DECLARE(OdDbSelectionSet)
public:
  // An empty selection of the database's objects.
  static OdSmartPtr<OdDbSelectionSet> createObject(OdDbDatabase* database);

  OdDbDatabase* database() const { return m_db; }
  // Takes the object in at the end; a null id, an object of another
  // database or a member already changes nothing.
  void append(const OdDbObjectId& id);
  void append(const OdDbObjectIdArray& ids);
  void remove(const OdDbObjectId& id);
  bool isMember(const OdDbObjectId& id) const { return m_members.count(id) != 0; }
  // The members in their order.
  const OdDbObjectIdArray& objectIdArray() const { return m_ids; }

  OdRxObject* baseDatabase() const override;
  OdUInt32 numEntities() const override { return OdUInt32(m_ids.size()); }
  // Walks the members as they are when asked.
  OdSelectionSetIteratorPtr newIterator() const override;
  bool isMember(const OdDbStub* id) const override { return m_members.count(const_cast<OdDbStub*>(id)) != 0; }

protected:
  OdDbSelectionSet() = default;

private:
  OdDbDatabase* m_db = nullptr;
  OdDbObjectIdArray m_ids;
  std::unordered_set<OdDbStub*> m_members;
};
typedef OdSmartPtr<OdDbSelectionSet> OdDbSelectionSetPtr;
