/*
 * Keeps the hook table and an event's object argument usable while hooks delete wrappers or close
 * objects in mid-delivery.
 */
#include "vqClientEvents.h"

#include "vqClientAdapters.h"

vqEventHooks::~vqEventHooks()
{
  // Deliveries can nest, so the whole outer chain is marked; each flag lives in its deliver()
  // frame and outlasts the table.
  for (Delivery* d = m_active; d; d = d->outer)
    d->ended = true;
}

void vqEventHooks::add(int id, void* userData, void* hook)
{
  const vqEventHookPtr pair{userData, hook};
  // Adding A, then B under one id gives B, A; adding A again changes nothing.
  const auto range = m_hooks.equal_range(id);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == pair)
      return;
  // Inserted just before the hint: in front of the id's registrations.
  m_hooks.emplace_hint(range.first, id, pair);
}

void vqEventHooks::remove(int id, void* userData, void* hook)
{
  const vqEventHookPtr pair{userData, hook};
  auto range = m_hooks.equal_range(id);
  for (auto it = range.first; it != range.second;)
    it = it->second == pair ? m_hooks.erase(it) : std::next(it);
}

// The type is read now because wrapper() still needs it after the object is gone, when m_face may
// dangle.
vqEventObject::vqEventObject(vqObject* face, vqObjectType_e type)
  : m_face(face)
  , m_type(face && type == vqObjectUndefinedType ? face->getVqType() : type)
{
  // Every interface object is its own connection manager.
  if (auto* manager = dynamic_cast<vqConnectionMgr*>(face))
    m_guard.connect(manager);
}

vqObject* vqEventObject::wrapper() const
{
  if (!m_face)
    return nullptr;
  if (m_guard.getPeer())
    return vqGetVqObjectC(m_type, m_face);
  return vqGetVqObjectCOverNone(m_type);
}
