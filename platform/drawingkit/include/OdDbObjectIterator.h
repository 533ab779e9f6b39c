#pragma once
// Walks the entities of a block (or the vertices of a polyline) in order.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDbObjectId.h"
#include <vector>

class OdDbEntity;

class ODKIT_API OdDbObjectIterator : public OdRxObject {
  KIT_RX_DECLARE(OdDbObjectIterator)
public:
  OdDbObjectIterator();
  ~OdDbObjectIterator() override;
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId objectId() const;
  OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode openMode = OdDb::kForRead, bool openErasedEntity = false);
  // Moves to the entity; false when the sequence does not hold it.
  bool seek(const OdDbObjectId& id);

  // Kit-internal: iterates a copy of the owner's list of stubs.
  void setItems(const std::vector<OdDbStub*>& items, bool atBeginning, bool skipErased);
  // Kit-internal: iterates a copy of a list already chosen: every item is
  // given, erased or not (the sub-entities erased with their owner).
  void setChosen(const std::vector<OdDbStub*>& items);
  // Kit-internal: iterates the sub-entities an owner outside any drawing
  // holds itself; they have no ids, and entity() gives each as it is.
  void setHeld(const std::vector<OdDbEntity*>& held, bool atBeginning);

private:
  void skip(bool forward, bool skipErased);
  OdInt64 count() const;
  void releaseHeld();
  std::vector<OdDbStub*> m_items;
  // Referenced while iterated, so that one removed meanwhile stays valid.
  std::vector<OdDbEntity*> m_held;
  bool m_isHeld = false;
  bool m_isChosen = false;
  OdInt64 m_index = 0;
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
