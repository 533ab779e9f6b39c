#pragma once
// The sub-entities an entity owns, ended by a SEQEND in files: the vertices
// of old-style polylines, the attributes of block references.
#include "OdDbObjectIterator.h"
#include "OdDbObjectId.h"
#include <vector>

class OdDbEntity;

class ODKIT_API OdDbSequence {
public:
  OdDbSequence() = default;
  // A copy has the same sub-entities in the drawing; the waiting ones stay
  // with the original.
  OdDbSequence(const OdDbSequence& other)
    : m_items(other.m_items), m_seqEnd(other.m_seqEnd), m_erasedWith(other.m_erasedWith) {}
  OdDbSequence& operator=(const OdDbSequence& other);
  ~OdDbSequence();

  // The sub-entities in the drawing; for an owner outside any drawing, the
  // ones it holds (waiting), which the iterator gives without ids. An
  // erased owner still holds the sub-entities erased with it: skipErased
  // passes over only those erased before it.
  OdDbObjectIteratorPtr iterator(bool skipErased = true) const;
  OdDbObjectId sequenceEndId() const { return m_seqEnd; }
  // Makes the sub-entity resident, owned by the owner (which must be open
  // for write), with the owner's layer when it has none; adds the sequence
  // end when there is none. Before the owner is in a drawing the
  // sub-entity waits (the null id is answered) and goes into the drawing
  // with it (makeResident).
  OdDbObjectId append(OdDbEntity* pOwner, OdDbEntity* pSub);
  // The owner has just gone into a drawing: the waiting sub-entities follow.
  void makeResident(OdDbEntity* pOwner);
  // The sequence end, made (with the owner's properties) when there is none.
  OdDbObjectId ensureSequenceEnd(OdDbEntity* pOwner);
  size_t numWaiting() const { return m_waiting.size(); }
  // Kit-internal: the sub-entities waiting for the owner to go into a drawing.
  const std::vector<OdDbEntity*>& waiting() const { return m_waiting; }
  // Kit-internal: a waiting sub-entity erased leaves the owner (false when
  // it is not one of them).
  bool takeWaiting(OdDbEntity* pSub);
  // Kit-internal: the sub-entities the owner holds (those not erased, or
  // for an erased owner those erased with it), in order: those in the
  // drawing, then the waiting ones.
  std::vector<const OdDbEntity*> liveEntities() const;
  // Erases the sub-entities and the sequence end with their owner; unerasing
  // brings back those erased with it, not the ones erased before.
  void eraseAll(bool eraseIt);
  size_t size() const { return m_items.size(); }

  // Kit-internal.
  const std::vector<OdDbStub*>& items() const { return m_items; }
  void appendRaw(OdDbStub* sub) { m_items.push_back(sub); }
  // Moves the last sub-entity in the drawing to just after another one (to
  // the front for null); false when that one is not in the sequence.
  bool moveLastAfter(OdDbStub* after);
  void setSequenceEndRaw(OdDbStub* seqEnd) { m_seqEnd = seqEnd; }
  bool isEmpty() const { return m_items.empty(); }

private:
  std::vector<OdDbStub*> m_items;
  OdDbObjectId m_seqEnd;
  // Sub-entities appended before the owner was in a drawing (held).
  std::vector<OdDbEntity*> m_waiting;
  // The sub-entities the last erase of the owner erased.
  std::vector<OdDbStub*> m_erasedWith;
  bool ownerErased() const;
  // The sub-entities in the drawing that are not erased or were erased
  // with the owner, in order.
  std::vector<OdDbStub*> heldWhileErased() const;
};
