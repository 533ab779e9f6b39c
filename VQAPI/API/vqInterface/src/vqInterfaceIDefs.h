// What the interface objects convert with: the result holders of object
// results, the typed list adapter vqObjectIListPtr and the mixed list adapter
// vqHeterogenousObjectIListPtr. Each is a stack object of one forwarded call;
// output conversions run in its destructor, so they also run while an
// exception from the implementation object passes through.
#ifndef VQINTERFACEIDEFS_H
#define VQINTERFACEIDEFS_H

#include "vqInterfaceExport.h"

#include <vqObject.h>

#include <QList>

// The implementation object behind an interface object, or null for null.
inline vqObject* vqImplementationOrNull(vqObject* face)
{
  return face ? face->getVqParent() : nullptr;
}

// The interface object the implementation object names for the type id, or
// null. Never a child found by its type: an implementation object may have
// children of its own type (nested custom data) that are no interface object.
inline vqObject* vqFindInterfaceObject(vqObject* implementation, vqObjectType_e type)
{
  return implementation->getVqInterfaceObject(type);
}

// The test of an event-bearing class's interface object: true when the
// listener is that object's event manager and no sink is registered with it.
// Each class registers its own under its type id; the library answers the
// implementation objects' vqObject::isVqListenerHeard through them.
typedef bool (*vqEventsUnheardFunc)(vqObject* face, void const* listener);
VQINTERFACE_API bool vqRegisterVqEventsUnheardFunc(vqObjectType_e type, vqEventsUnheardFunc function);

// A result declared vqY**: the implementation object writes into the holder,
// and the caller receives I::getVqObjectI of what it wrote, or null.
template <class I, class T>
class vqObjectIResult
{
public:
  explicit vqObjectIResult(T** target)
    : m_target(target)
  {
  }
  ~vqObjectIResult()
  {
    if (!m_target)
      return;
    T* face = nullptr;
    try {
      face = I::getVqObjectI(m_held);
    } catch (...) {
      // No interface object could be made: the caller receives null.
    }
    *m_target = face;
  }
  vqObjectIResult(vqObjectIResult const&) = delete;
  vqObjectIResult& operator=(vqObjectIResult const&) = delete;

  operator T**() { return &m_held; }

private:
  T** m_target;
  T* m_held = nullptr;
};

// A result declared vqObject**: converted through the I registry by the
// result's own type id, never by the id the implementation reports beside it.
class vqAnyObjectIResult
{
public:
  explicit vqAnyObjectIResult(vqObject** target)
    : m_target(target)
  {
  }
  ~vqAnyObjectIResult();
  vqAnyObjectIResult(vqAnyObjectIResult const&) = delete;
  vqAnyObjectIResult& operator=(vqAnyObjectIResult const&) = delete;

  operator vqObject**() { return &m_held; }

private:
  vqObject** m_target;
  vqObject* m_held = nullptr;
};

// A typed output list: the implementation object fills the adapter's list
// with implementation objects; the caller's list is replaced by their
// interface objects, in order, null for null.
template <class I, class T>
class vqObjectIListPtr
{
public:
  explicit vqObjectIListPtr(QList<T*>* target)
    : m_target(target)
  {
  }
  ~vqObjectIListPtr()
  {
    if (!m_target)
      return;
    try {
      // In place: each implementation object gives way to its interface
      // object, so that a long list costs no second buffer.
      for (int i = 0; i < m_list.size(); ++i) {
        T* face = nullptr;
        try {
          face = I::getVqObjectI(m_list.at(i));
        } catch (...) {
          // No interface object could be made: a null entry in its place.
        }
        m_list[i] = face;
      }
      m_target->swap(m_list);
    } catch (...) {
      m_target->clear();
    }
  }
  vqObjectIListPtr(vqObjectIListPtr const&) = delete;
  vqObjectIListPtr& operator=(vqObjectIListPtr const&) = delete;

  // Without the caller's list the implementation gets a null list.
  operator QList<T*>*() { return m_target ? &m_list : nullptr; }

private:
  QList<T*>* m_target;
  QList<T*> m_list;
};

// A list of objects of any classes. Input form: the interface objects become
// their implementation objects at once, null entries left out. Output form:
// the implementation objects that the call placed in the adapter's list are
// appended to the caller's list as interface objects, each by its own type
// id, null for null, type 0 or a type without an I entry.
class vqHeterogenousObjectIListPtr
{
public:
  explicit vqHeterogenousObjectIListPtr(QList<vqObject*> const& faces);
  explicit vqHeterogenousObjectIListPtr(QList<vqObject*>* target);
  ~vqHeterogenousObjectIListPtr();
  vqHeterogenousObjectIListPtr(vqHeterogenousObjectIListPtr const&) = delete;
  vqHeterogenousObjectIListPtr& operator=(vqHeterogenousObjectIListPtr const&) = delete;

  // An output without the caller's list is a null list for the call.
  operator QList<vqObject*>*() { return m_output && !m_target ? nullptr : &m_list; }
  operator QList<vqObject*> const&() const { return m_list; }

private:
  QList<vqObject*>* m_target;
  QList<vqObject*> m_list;
  bool m_output;
};

#endif
