// What the client layer's event dispatchers are made of: the hook table of
// one private part and the object argument of one delivery.
//
// A delivery calls the hooks registered under the event id when it starts,
// newest registration first; registering or removing hooks meanwhile changes
// the next delivery, not this one. A hook may delete the last wrapper of the
// family (and with it the table): the delivery then ends without touching
// the table again. A hook may close the object that raised the event: the
// delivery then ends, as no further events arrive. A hook may close the
// object an event argument stands for: the hooks after it receive a wrapper
// linked to nothing, which answers 2.
#ifndef VQCLIENTEVENTS_H
#define VQCLIENTEVENTS_H

#include "vqConnection.h"

#include <vqObject.h>

#include <QVarLengthArray>

#include <map>

// A registration's user data and hook; equal when both are.
struct vqEventHookPtr
{
  void* userData;
  void* hook;

  bool operator==(vqEventHookPtr const& other) const { return userData == other.userData && hook == other.hook; }
};

class vqEventHooks
{
public:
  vqEventHooks() = default;
  ~vqEventHooks();
  vqEventHooks(vqEventHooks const&) = delete;
  vqEventHooks& operator=(vqEventHooks const&) = delete;

  // In front of the id's registrations, unless an equal one is there.
  void add(int id, void* userData, void* hook);
  // Every registration of the id equal to the pair.
  void remove(int id, void* userData, void* hook);
  int count(int id) const { return static_cast<int>(m_hooks.count(id)); }

  // Calls call(userData, hook) for each registration of the id as it stands
  // now, newest first, while linked() holds; a hook's exception stays with
  // it. True when there was at least one.
  template <class Linked, class Call>
  bool deliver(int id, Linked linked, Call call)
  {
    QVarLengthArray<vqEventHookPtr, 8> now;
    const auto range = m_hooks.equal_range(id);
    for (auto it = range.first; it != range.second; ++it)
      now.append(it->second);
    if (now.isEmpty())
      return false;
    Delivery d;
    d.outer = m_active;
    m_active = &d;
    for (vqEventHookPtr const& h : now) {
      try {
        call(h.userData, h.hook);
      } catch (...) {
        // The next hook is still called.
      }
      if (d.ended)
        return true; // the table is gone
      if (!linked())
        break; // the object went: no further events
    }
    m_active = d.outer;
    return true;
  }

private:
  struct Delivery
  {
    bool ended = false;
    Delivery* outer = nullptr;
  };

  std::multimap<int, vqEventHookPtr> m_hooks;
  Delivery* m_active = nullptr;
};

// An object argument of one delivery, an interface object: each hook gets a
// new client wrapper of it, of the given class or, for
// vqObjectUndefinedType, of the object's own. A link to the interface object
// held for the delivery tells whether it is still there.
class vqEventObject
{
public:
  vqEventObject(vqObject* face, vqObjectType_e type);
  ~vqEventObject() = default;
  vqEventObject(vqEventObject const&) = delete;
  vqEventObject& operator=(vqEventObject const&) = delete;

  // Null for no object; a wrapper linked to nothing once it is gone.
  vqObject* wrapper() const;

private:
  vqObject* m_face;
  vqObjectType_e m_type;
  vqConnection m_guard;
};

#endif
