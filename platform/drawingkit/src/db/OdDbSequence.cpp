/*
 * Keeps the ordered sub-entities of an owning entity together with their closing sequence end.
 * While the owner is outside a database, appended entities wait in m_waiting, each with a
 * reference held here; makeResident later passes them through append, which adds them to the
 * database and records them in m_items. eraseAll notes in m_erasedWith which entities went with
 * the owner, and iterator and liveEntities use that note to still show them while the owner is
 * erased.
 */
#include "OdDbSequence.h"
#include <algorithm>
#include <unordered_set>
#include "OdDbEntity.h"
#include "OdDbObjectExtra.h"
#include "OdDbSequenceEnd.h"
#include "OdDbDatabase.h"
#include "OdDbStub.h"
#include "OdError.h"

OdDbObjectIteratorPtr OdDbSequence::iterator(bool skipErased) const
{
  OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
  if (m_items.empty() && !m_waiting.empty())
    it->setHeld(m_waiting, true);
  else if (skipErased && ownerErased())
    // An erased owner cannot change, so the list taken now stays true.
    it->setChosen(heldWhileErased());
  else
    it->setItems(m_items, true, skipErased);
  return it;
}

// The owner is found through the first noted entity that has its object. An empty list gives
// false, and a list left over from an earlier erase does not mislead, because the owner's own flag
// decides.
bool OdDbSequence::ownerErased() const
{
  for (const OdDbStub* s : m_erasedWith)
    if (s->hasObject()) {
      const OdDbStub* owner = static_cast<OdDbStub*>(s->object->ownerId());
      return owner && (owner->flags & OdDbStub::kErased) != 0;
    }
  return false;
}

std::vector<OdDbStub*> OdDbSequence::heldWhileErased() const
{
  const std::unordered_set<const OdDbStub*> with(m_erasedWith.begin(), m_erasedWith.end());
  std::vector<OdDbStub*> held;
  for (OdDbStub* s : m_items)
    if (s->hasObject() && (!s->isErased() || with.count(s)))
      held.push_back(s);
  return held;
}

namespace {

void setHolder(OdDbEntity* e, OdDbSequence* holder)
{
  // Clearing does not create the extra data just to store a null.
  if (holder)
    e->ensureExtra()->heldBy = holder;
  else if (OdDbObjectExtra* x = e->extra())
    x->heldBy = nullptr;
}

} // namespace

bool OdDbSequence::takeWaiting(OdDbEntity* pSub)
{
  auto it = std::find(m_waiting.begin(), m_waiting.end(), pSub);
  if (it == m_waiting.end())
    return false;
  m_waiting.erase(it);
  // The back pointer is cleared before the release, which may destroy the entity.
  setHolder(pSub, nullptr);
  pSub->release();
  return true;
}

std::vector<const OdDbEntity*> OdDbSequence::liveEntities() const
{
  std::vector<const OdDbEntity*> out;
  auto take = [&](const OdDbStub* s) {
    if (const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(s->object))
      out.push_back(e);
  };
  if (ownerErased()) {
    for (const OdDbStub* s : heldWhileErased())
      take(s);
  } else {
    for (const OdDbStub* s : m_items)
      if (s->hasObject() && !s->isErased())
        take(s);
  }
  out.insert(out.end(), m_waiting.begin(), m_waiting.end());
  return out;
}

OdDbSequence& OdDbSequence::operator=(const OdDbSequence& other)
{
  // m_waiting is not copied: its references and the heldBy pointers belong to one sequence.
  m_items = other.m_items;
  m_seqEnd = other.m_seqEnd;
  m_erasedWith = other.m_erasedWith;
  return *this;
}

OdDbSequence::~OdDbSequence()
{
  for (OdDbEntity* e : m_waiting) {
    setHolder(e, nullptr);
    e->release();
  }
}

OdDbObjectId OdDbSequence::append(OdDbEntity* pOwner, OdDbEntity* pSub)
{
  if (!pSub)
    throw OdError(eNullObjectPointer);
  if (pSub->isDBRO())
    throw OdError(eAlreadyInDb);
  if (!pOwner->isDBRO()) {
    for (OdDbEntity* e : m_waiting)
      if (e == pSub)
        throw OdError(eAlreadyInDb);
    pSub->addRef();
    m_waiting.push_back(pSub);
    setHolder(pSub, this);
    return OdDbObjectId();
  }
  pOwner->assertWriteEnabled(false, true);
  OdDbDatabase* db = pOwner->database();
  if (pSub->layerId().isNull()) {
    pSub->setDatabaseDefaults(db);
    pSub->setLayer(pOwner->layerId());
  }
  const OdDbObjectId id = db->addOdDbObject(pSub, pOwner->objectId());
  m_items.push_back(static_cast<OdDbStub*>(id));
  ensureSequenceEnd(pOwner);
  return id;
}

bool OdDbSequence::moveLastAfter(OdDbStub* after)
{
  if (m_items.empty())
    return false;
  OdDbStub* last = m_items.back();
  size_t at = 0;
  if (after) {
    // The search stops before the last item, so asking to put it after itself returns false. With
    // A, B, C, D and after = A, at becomes 1 and the result is A, D, B, C; a null after moves D to
    // the front.
    auto it = std::find(m_items.begin(), m_items.end() - 1, after);
    if (it == m_items.end() - 1)
      return false;
    at = size_t(it - m_items.begin()) + 1;
  }
  m_items.pop_back();
  m_items.insert(m_items.begin() + long(at), last);
  return true;
}

OdDbObjectId OdDbSequence::ensureSequenceEnd(OdDbEntity* pOwner)
{
  OdDbStub* s = static_cast<OdDbStub*>(m_seqEnd);
  if (s && s->hasObject())
    return m_seqEnd;
  if (!pOwner->isDBRO())
    throw OdError(eObjectNotInDatabase);
  pOwner->assertWriteEnabled(false, true);
  OdDbDatabase* db = pOwner->database();
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  end->setDatabaseDefaults(db);
  end->setPropertiesFrom(pOwner);
  m_seqEnd = db->addOdDbObject(end, pOwner->objectId());
  return m_seqEnd;
}

void OdDbSequence::makeResident(OdDbEntity* pOwner)
{
  // The owner must be in the database by now, or append would put the entities back into
  // m_waiting. Swapping first leaves that list empty while append runs, and keep takes over the
  // reference the list held.
  std::vector<OdDbEntity*> waiting;
  waiting.swap(m_waiting);
  for (OdDbEntity* e : waiting) {
    OdDbObjectPtr keep(e, kOdRxObjAttach);
    setHolder(e, nullptr);
    append(pOwner, e);
  }
}

void OdDbSequence::eraseAll(bool eraseIt)
{
  std::vector<OdDbStub*> all;
  if (eraseIt) {
    // Those already erased were removed before: they stay out.
    m_erasedWith.clear();
    // With A, B, C where B is already erased, the note holds A and C, so a later eraseAll(false)
    // brings back those two and leaves B erased.
    for (OdDbStub* s : m_items)
      if (s->hasObject() && !s->isErased())
        m_erasedWith.push_back(s);
    all = m_erasedWith;
  } else {
    // The list stays: an undo may erase the owner and these again. An owner
    // erased without it (its state restored whole) brings back them all.
    all = m_erasedWith.empty() ? m_items : m_erasedWith;
  }
  if (!m_seqEnd.isNull())
    all.push_back(static_cast<OdDbStub*>(m_seqEnd));
  for (OdDbStub* s : all) {
    OdDbObjectPtr sub = OdDbObjectId(s).openObject(OdDb::kForWrite, true);
    if (!sub.isNull() && sub->isErased() != eraseIt)
      sub->erase(eraseIt);
  }
}
