#pragma once
// The sub-entities an entity owns, ended by a SEQEND in files: the vertices
// of old-style polylines, the attributes of block references.
#include "OdDbObjectIterator.h"
#include "OdDbObjectId.h"
#include <vector>

class OdDbEntity;

class ODKIT_API OdDbSequence {
public:
  OdDbObjectIteratorPtr iterator(bool skipErased = true) const;
  OdDbObjectId sequenceEndId() const { return m_seqEnd; }
  // Makes the sub-entity resident, owned by the owner (which must be open
  // for write), with the owner's layer when it has none; adds the sequence
  // end when there is none.
  OdDbObjectId append(OdDbEntity* pOwner, OdDbEntity* pSub);
  // Erases (or unerases) the sub-entities and the sequence end.
  void eraseAll(bool eraseIt);
  size_t size() const { return m_items.size(); }

  // Kit-internal.
  const std::vector<OdDbStub*>& items() const { return m_items; }
  void appendRaw(OdDbStub* sub) { m_items.push_back(sub); }
  void setSequenceEndRaw(OdDbStub* seqEnd) { m_seqEnd = seqEnd; }
  bool isEmpty() const { return m_items.empty(); }

private:
  std::vector<OdDbStub*> m_items;
  OdDbObjectId m_seqEnd;
};
