#include "vqObject.h"

#include "vqArrayCells.h"
#include "vqObjectPtrArray.h"
#include "vqObjectRecordRoom.h"
#include "vqObjectSteps.h"

#include <new>

namespace {

// Slots looked at or moved to take children out of their parents' arrays.
thread_local unsigned long long t_childSlotSteps = 0;
// Objects made less objects freed on this thread.
thread_local long long t_liveObjects = 0;

// Room for the next object's record, set by vqObjectRecordRoom. Looked at
// on every construction: found in the thread's static block, not through a
// call.
__attribute__((tls_model("initial-exec"))) thread_local void* t_recordRoom = nullptr;

} // namespace

// The private part of an object. Its children array is made with the first
// child or the first ask for it, and then stays for the object's life: most
// objects (client wrappers, private parts, interface objects) never have a
// child, and one of 128 slots in each would cost a kilobyte per object.
// Should the array not get its memory, its outOfMemory passes and nothing
// has changed. A child leaves the array at either
// end without moving the others (vqArrayCells.h) and from the middle as a
// hole that is closed up before the array is next read: emptying an object
// of many children, in any order, costs a few slots per child, and whoever
// reads the array sees the children as they are, in their order.
struct vqObject_pimpl
{
  explicit vqObject_pimpl(vqObject* object)
    : self(object)
  {
  }
  ~vqObject_pimpl() { delete children; }
  vqObject_pimpl(vqObject_pimpl const&) = delete;
  vqObject_pimpl& operator=(vqObject_pimpl const&) = delete;

  // The children array, made now if need be.
  vqObjectPtrArray& array()
  {
    if (!children) {
      // The array's own constructor throws its outOfMemory.
      children = new (std::nothrow) vqObjectPtrArray;
      if (!children)
        throw vqArray<vqObject*>::outOfMemory;
    }
    return *children;
  }
  // Cells as they are, holes included, or null while there is no array:
  // the tree's own walks skip holes.
  vqArray<vqObject*>* rawCells() const { return children ? children->m_pImpl : nullptr; }
  unsigned int count() const { return children ? children->m_pImpl->getSize() : 0u; }

  // Appends the child; its position in the slots.
  unsigned int addChild(vqObject* child)
  {
    vqArray<vqObject*>& c = *array().m_pImpl;
    // No room after the last child: the holes close up and the children
    // move to the start of the buffer, with their positions, before the
    // array grows (when it must).
    if (vqArrayCells::front(c) + c.getSize() + 1 > c.getCapacity()) {
      closeHoles(c);
      if (vqArrayCells::front(c) > 0) {
        vqArrayCells::toFront(c);
        renumber(c);
      }
    }
    c.add(child);
    return vqArrayCells::front(c) + c.getSize() - 1;
  }
  // Takes the child out of the array: by the position it was last given
  // when that still holds it, else found from both ends.
  void removeChild(vqObject* child, unsigned int hint)
  {
    if (!children)
      return;
    vqArray<vqObject*>& c = *children->m_pImpl;
    const unsigned int n = c.getSize();
    vqObject** s = c.data();
    const unsigned int front = vqArrayCells::front(c);
    unsigned int i = hint - front;
    ++t_childSlotSteps;
    if (hint < front || i >= n || s[i] != child) {
      i = n;
      for (unsigned int k = 0; k < (n + 1) / 2; ++k) {
        ++t_childSlotSteps;
        if (s[k] == child) {
          i = k;
          break;
        }
        if (s[n - 1 - k] == child) {
          i = n - 1 - k;
          break;
        }
      }
      if (i == n)
        return;
    }
    if (i == 0)
      vqArrayCells::dropFront(c);
    else if (i == n - 1)
      vqArrayCells::dropBack(c);
    else
      vqArrayCells::hole(c, i);
  }
  // Closes up the holes, keeping the children's order.
  static void closeHoles(vqArray<vqObject*>& c)
  {
    if (!vqArrayCells::holes(c))
      return;
    vqObject** s = c.data();
    const unsigned int n = c.getSize();
    const unsigned int front = vqArrayCells::front(c);
    unsigned int live = 0;
    for (unsigned int i = 0; i < n; ++i) {
      ++t_childSlotSteps;
      if (vqObject* child = s[i]) {
        s[live] = child;
        child->m_pImpl->slot = front + live;
        ++live;
      }
    }
    vqArrayCells::closed(c, live);
  }
  static void renumber(vqArray<vqObject*>& c)
  {
    vqObject** s = c.data();
    const unsigned int front = vqArrayCells::front(c);
    for (unsigned int i = 0, n = c.getSize(); i < n; ++i) {
      ++t_childSlotSteps;
      if (s[i])
        s[i]->m_pImpl->slot = front + i;
    }
  }

  vqObject* parent = nullptr;
  vqObjectPtrArray* children = nullptr;
  vqObject* self;
  vqObjectType_e type = vqObjectUndefinedType;
  // This object's position in its parent's slots when it was last placed;
  // checked before use, as the parent's array may be changed from outside.
  unsigned int slot = 0;
  // The answer of the last findVqChild that found a child, for as long as
  // the children and their type ids stay as they were: the interface layer
  // asks for an object's interface object on every object it hands back.
  vqObject* found = nullptr;
  vqObjectType_e foundType = vqObjectUndefinedType;
  // The interface objects named among the children, newest first, linked
  // through their own nextFace; isFace marks one of them. The first one and
  // its type are held apart, for the usual look-up.
  vqObject* faces = nullptr;
  vqObject* nextFace = nullptr;
  vqObject* face = nullptr;
  vqObjectType_e faceType = vqObjectUndefinedType;
  bool isFace = false;
  bool freedWithLastLink = false;
  // The parent the object had when it was made such a value: it may stay
  // there and still go with its last wrapper.
  vqObject* freedUnder = nullptr;
  bool inRoom = false; // made in room its object's maker gave: destroyed in place

  void holdFirstFace()
  {
    face = faces;
    faceType = face ? face->m_pImpl->type : vqObjectUndefinedType;
  }
};

void vqCloseChildHoles(vqArray<vqObject*>& cells)
{
  vqObject_pimpl::closeHoles(cells);
}

vqObject::vqObject()
{
  if (void* room = t_recordRoom) {
    t_recordRoom = nullptr;
    m_pImpl = ::new (room) vqObject_pimpl(this);
    m_pImpl->inRoom = true;
    ++t_liveObjects;
    return;
  }
  m_pImpl = new (std::nothrow) vqObject_pimpl(this);
  if (!m_pImpl)
    throw vqArray<vqObject*>::outOfMemory;
  ++t_liveObjects;
}

vqObject::~vqObject()
{
  leaveParent();
  vqObject_pimpl* p = m_pImpl;
  // The child at the front goes, and its leaving brings the next one to the
  // front: in the order of attachment, each with its whole subtree. A
  // destructor may free or move later siblings, or attach new ones.
  while (p->count() > 0) {
    vqArray<vqObject*>& c = *p->rawCells();
    vqObject* child = c.data()[0];
    // Only a child is destroyed; anything else a caller put in is dropped.
    if (!child || child->m_pImpl->parent != this) {
      vqArrayCells::dropFront(c);
      continue;
    }
    delete child;
  }
  if (p->inRoom)
    p->~vqObject_pimpl();
  else
    delete p;
  --t_liveObjects;
}

std::size_t vqObjectRecordRoom::size()
{
  return sizeof(vqObject_pimpl);
}

vqObjectRecordRoom::vqObjectRecordRoom(void* room)
{
  t_recordRoom = room;
}

vqObjectRecordRoom::~vqObjectRecordRoom()
{
  t_recordRoom = nullptr;
}

void vqObject::leaveParent()
{
  vqObject* parent = m_pImpl->parent;
  if (!parent)
    return;
  vqObject_pimpl* pp = parent->m_pImpl;
  pp->found = nullptr;
  if (m_pImpl->isFace) {
    for (vqObject** link = &pp->faces; *link; link = &(*link)->m_pImpl->nextFace)
      if (*link == m_pImpl->self) {
        *link = m_pImpl->nextFace;
        break;
      }
    m_pImpl->nextFace = nullptr;
    m_pImpl->isFace = false;
    pp->holdFirstFace();
  }
  pp->removeChild(m_pImpl->self, m_pImpl->slot);
  m_pImpl->parent = nullptr;
}

bool vqObject::setVqParent(vqObject* parent)
{
  if (parent == this)
    return false;
  // Only an object with children can be an ancestor of the new parent: a
  // new one (every object an insert and the interface make) has none, and
  // the walk up from the parent is spared.
  if (m_pImpl->count() > 0)
    for (vqObject* a = parent; a; a = a->m_pImpl->parent)
      if (a == this)
        return false;
  // Another parent is appended to first: a failure to make or grow its
  // array changes nothing. The same parent again is left first, so the earlier
  // entry is the one that goes, and the append then needs no memory.
  unsigned int slot = 0;
  if (parent && parent == m_pImpl->parent)
    leaveParent();
  if (parent) {
    slot = parent->m_pImpl->addChild(m_pImpl->self);
    parent->m_pImpl->found = nullptr;
  }
  leaveParent();
  m_pImpl->parent = parent;
  m_pImpl->slot = slot;
  return true;
}

vqObject* vqObject::getVqParent() const
{
  return m_pImpl->parent;
}

vqObjectPtrArray* vqObject::getVqChildren() const
{
  vqObjectPtrArray& children = m_pImpl->array();
  children.getPImpl();
  return &children;
}

long long vqObjectLiveCount()
{
  return t_liveObjects;
}

unsigned long long vqObjectChildSlotSteps()
{
  return t_childSlotSteps;
}

void vqNoteChildSlotSteps(unsigned long long steps)
{
  t_childSlotSteps += steps;
}

vqObjectType_e vqObject::getVqType() const
{
  return m_pImpl->type;
}

void vqObject::setVqType(vqObjectType_e type)
{
  m_pImpl->type = type;
  if (vqObject* parent = m_pImpl->parent) {
    parent->m_pImpl->found = nullptr;
    if (parent->m_pImpl->face == this)
      parent->m_pImpl->faceType = type;
  }
}

void vqObject::setVqFreedWithLastLink(bool freed)
{
  m_pImpl->freedWithLastLink = freed;
  m_pImpl->freedUnder = freed ? m_pImpl->parent : nullptr;
}

bool vqObject::isVqFreedWithLastLink() const
{
  return m_pImpl->freedWithLastLink && (!m_pImpl->parent || m_pImpl->parent == m_pImpl->freedUnder);
}

namespace {
vqObject::vqLinkProbe g_linkProbe = nullptr;
} // namespace

void vqObject::setVqLinkProbe(vqLinkProbe probe)
{
  g_linkProbe = probe;
}

vqObject::vqUnheardProbe vqObject::g_unheardProbe = nullptr;

void vqObject::setVqUnheardProbe(vqUnheardProbe probe)
{
  g_unheardProbe = probe;
}

bool vqObject::isVqLinked() const
{
  if (!g_linkProbe)
    return false;
  vqArray<vqObject*>* c = m_pImpl->rawCells();
  if (!c)
    return false;
  vqObject** slots = c->data();
  for (unsigned int i = 0, n = c->getSize(); i < n; ++i)
    if (slots[i] && g_linkProbe(slots[i]))
      return true;
  return false;
}

vqObject* vqObject::findVqChild(vqObjectType_e type) const
{
  vqObject_pimpl* p = m_pImpl;
  if (p->found && p->foundType == type)
    return p->found;
  // Holes not yet closed up are skipped.
  vqArray<vqObject*>* c = p->rawCells();
  if (!c)
    return nullptr;
  vqObject** slots = c->data();
  for (unsigned int i = 0, n = c->getSize(); i < n; ++i) {
    vqObject* child = slots[i];
    if (child && child->m_pImpl->type == type) {
      p->found = child;
      p->foundType = type;
      return child;
    }
  }
  return nullptr;
}

vqObject* vqObject::getVqInterfaceObject(vqObjectType_e type) const
{
  vqObject_pimpl* p = m_pImpl;
  if (p->face && p->faceType == type)
    return p->face;
  for (vqObject* face = p->faces; face; face = face->m_pImpl->nextFace)
    if (face->m_pImpl->type == type)
      return face;
  return nullptr;
}

bool vqObject::setVqInterfaceObject(vqObject* face)
{
  if (!face || face->m_pImpl->parent != this)
    return false;
  vqObject_pimpl* f = face->m_pImpl;
  if (!f->isFace) {
    f->nextFace = m_pImpl->faces;
    m_pImpl->faces = face;
    f->isFace = true;
    m_pImpl->holdFirstFace();
  }
  return true;
}
