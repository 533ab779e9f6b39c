/*
 * Walks a list in either direction by index, over stubs or over sub-entities it holds references
 * to. Each setter drops the previous list and goes through start, which places the index and lets
 * skip move it to the first acceptable item. The same skip runs after each step, so the walk rests
 * on acceptable items or is done.
 */
#include "OdDbObjectIterator.h"
#include "OdDbEntity.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbObjectIterator, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdDbObjectIterator>))

OdDbObjectIterator::OdDbObjectIterator() = default;
OdDbObjectIterator::~OdDbObjectIterator() { releaseHeld(); }

void OdDbObjectIterator::releaseHeld()
{
  for (OdDbEntity* e : m_held)
    e->release();
  m_held.clear();
}

void OdDbObjectIterator::setItems(const std::vector<OdDbStub*>& items, bool atBeginning, bool skipErased)
{
  releaseHeld();
  m_isHeld = false;
  m_isChosen = false;
  m_items = items;
  start(atBeginning, skipErased);
}

void OdDbObjectIterator::setChosen(const std::vector<OdDbStub*>& items)
{
  releaseHeld();
  m_isHeld = false;
  m_isChosen = true;
  m_items = items;
  start(true, false);
}

void OdDbObjectIterator::setHeld(const std::vector<OdDbEntity*>& held, bool atBeginning)
{
  releaseHeld();
  m_items.clear();
  m_isHeld = true;
  m_isChosen = false;
  for (OdDbEntity* e : held) {
    // One reference per listed entity, given back by releaseHeld.
    e->addRef();
    m_held.push_back(e);
  }
  start(atBeginning, true);
}

// Counts the whole list, including items that skip passes over.
OdInt64 OdDbObjectIterator::count() const { return OdInt64(m_isHeld ? m_held.size() : m_items.size()); }

void OdDbObjectIterator::skip(bool forward, bool skipErased)
{
  // A held sub-entity is never erased: erasing takes it from its owner.
  if (m_isHeld)
    return;
  while (m_index >= 0 && m_index < OdInt64(m_items.size())) {
    OdDbStub* s = m_items[size_t(m_index)];
    // A chosen list shows erased items even when step asks to skip them; stubs without an object
    // or unappended are passed over in every list.
    if (s->object && !s->isUnappended() && (m_isChosen || !skipErased || !s->isErased()))
      return;
    m_index += forward ? 1 : -1;
  }
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
  // An empty list walked backward starts at -1, which done takes as the end.
  m_index = atBeginning ? 0 : count() - 1;
  skip(atBeginning, skipErased);
}

bool OdDbObjectIterator::done() const { return m_index < 0 || m_index >= count(); }

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
  // Once past either end the index stays there, so stepping the other way does not bring the walk
  // back.
  if (done())
    return;
  m_index += forward ? 1 : -1;
  skip(forward, skipErased);
}

OdDbObjectId OdDbObjectIterator::objectId() const
{
  return done() || m_isHeld ? OdDbObjectId() : OdDbObjectId(m_items[size_t(m_index)]);
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode openMode, bool openErasedEntity)
{
  // Held entities are returned as they are; both arguments are ignored.
  if (m_isHeld)
    return done() ? OdDbEntityPtr() : OdDbEntityPtr(m_held[size_t(m_index)]);
  return OdDbEntity::cast(objectId().openObject(openMode, openErasedEntity).get());
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id)
{
  if (m_isHeld)
    return false;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == static_cast<OdDbStub*>(id)) {
      // No skip here: the walk may land on an erased item. An id not found leaves the position
      // unchanged.
      m_index = OdInt64(i);
      return true;
    }
  return false;
}
