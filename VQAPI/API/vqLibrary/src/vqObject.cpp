#include "vqObject.h"

#include "vqObjectPtrArray.h"
#include "vqObjectRecordRoom.h"
#include "vqObjectSteps.h"

#include <new>

namespace {

// Slots looked at or moved to take children out of their parents' arrays.
thread_local unsigned long long t_childSlotSteps = 0;

// Room for the next object's record, set by vqObjectRecordRoom. Looked at
// on every construction: found in the thread's static block, not through a
// call.
__attribute__((tls_model("initial-exec"))) thread_local void* t_recordRoom = nullptr;

} // namespace

// The private part of an object. While the object destroys its children it
// walks its array from the front without closing gaps: a child that leaves
// then (the one being destroyed, or another one that goes meanwhile) empties
// its slot, so freeing n children costs n steps, not n shifts of the array.
// The array is made with the second child or the first ask for it: most
// objects (client wrappers, private parts, interface objects) never have a
// child and one object then costs one allocation instead of three, and many
// (an implementation object with its interface object) have one only, which
// a slot of its own holds without an array of 128.
//
// A child that leaves at any other time empties its slot too (a hole), found
// through the position it was given when it came, and the array is closed up
// later: when it is asked for, or on an append once holes are half of it.
// Trailing holes go at once. A drawing that closes frees its thousands of
// bound objects one by one, and each step is then one slot, not a shift of
// all the children after it.
struct vqObject_pimpl
{
  explicit vqObject_pimpl(vqObject* object)
    : self(object)
  {
  }
  ~vqObject_pimpl() { delete children; }

  // The array, made now if need be, with the single child moved into it.
  vqObjectPtrArray& array()
  {
    if (!children) {
      children = new (std::nothrow) vqObjectPtrArray;
      if (!children)
        throw vqArray<vqObject*>::outOfMemory;
      cells = children->getPImpl();
      if (singleUsed) {
        // The slot goes in even when emptied meanwhile: while the object
        // destroys its children, positions must not move.
        try {
          cells->add(single);
        } catch (...) {
          delete children;
          children = nullptr;
          cells = nullptr;
          throw;
        }
        single = nullptr;
        singleUsed = false;
      }
    }
    return *children;
  }
  // Appends the child; its position in the slots.
  unsigned int addChild(vqObject* child)
  {
    if (!children && !singleUsed) {
      single = child;
      singleUsed = true;
      return 0;
    }
    array();
    if (holes > 0 && 2 * holes >= cells->getSize())
      compact();
    cells->add(child);
    return cells->getSize() - 1;
  }
  // Empties the child's slot: at the position it was last given when that
  // still holds it, else the first that does.
  void removeChild(vqObject* child, unsigned int hint)
  {
    if (!children) {
      if (singleUsed && single == child) {
        single = nullptr;
        singleUsed = false;
      }
      return;
    }
    const unsigned int n = cells->getSize();
    vqObject** s = cells->data();
    unsigned int i = hint;
    ++t_childSlotSteps;
    if (i >= n || s[i] != child) {
      for (i = 0; i < n && s[i] != child; ++i)
        ++t_childSlotSteps;
      if (i == n)
        return;
    }
    s[i] = nullptr;
    ++holes;
    // Trailing holes go at once, and the last slot resets the array. This
    // runs in destructors: should the array fail to shrink, they stay holes.
    unsigned int last = n;
    while (last > 0 && !s[last - 1]) {
      --last;
      ++t_childSlotSteps;
    }
    if (last < n) {
      try {
        cells->setSize(last);
        // Nulls put in from outside are trimmed too, uncounted.
        holes = holes > n - last ? holes - (n - last) : 0;
      } catch (...) {
      }
    }
  }
  // Closes up the holes, keeping the children's order; never while the
  // object destroys its children, whose positions must not move.
  void compact()
  {
    if (!cells || holes == 0 || destroying)
      return;
    vqObject** s = cells->data();
    const unsigned int n = cells->getSize();
    unsigned int live = 0;
    for (unsigned int i = 0; i < n; ++i) {
      ++t_childSlotSteps;
      if (vqObject* child = s[i]) {
        s[live] = child;
        child->m_pImpl->slot = live;
        ++live;
      }
    }
    // The slots after the children are holes until the array has shrunk;
    // should it fail to, they stay so.
    for (unsigned int i = live; i < n; ++i)
      s[i] = nullptr;
    holes = n - live;
    try {
      cells->setSize(live);
      holes = 0;
    } catch (...) {
    }
  }
  unsigned int count() const { return cells ? cells->getSize() : (singleUsed ? 1u : 0u); }
  vqObject** slots() { return cells ? cells->data() : &single; }

  vqObject* parent = nullptr;
  // The only child while there is no array; its slot counts as used until
  // the child leaves, also when emptied while the object is destroyed.
  vqObject* single = nullptr;
  bool singleUsed = false;
  unsigned int holes = 0; // emptied slots of the array not yet closed up
  // This object's position in its parent's slots when it was last placed;
  // checked before use, as the parent's array may be changed from outside.
  unsigned int slot = 0;
  vqObjectPtrArray* children = nullptr;
  vqArray<vqObject*>* cells = nullptr; // the array's own, looked at directly
  vqObject* self;
  // The answer of the last findVqChild that found a child, for as long as
  // the children and their type ids stay as they were: the interface layer
  // asks for an object's interface object on every object it hands back.
  vqObject* found = nullptr;
  vqObjectType_e foundType = vqObjectUndefinedType;
  vqObjectType_e type = vqObjectUndefinedType;
  // The interface objects named among the children, newest first, linked
  // through their own nextFace; isFace marks one of them.
  vqObject* faces = nullptr;
  vqObject* nextFace = nullptr;
  bool isFace = false;
  bool destroying = false;
  bool freedWithLastLink = false;
  // The parent the object had when it was made such a value: it may stay
  // there and still go with its last wrapper.
  vqObject* freedUnder = nullptr;
  bool inRoom = false; // made in room its object's maker gave: destroyed in place
  unsigned int cursor = 0;
};

vqObject::vqObject()
{
  if (void* room = t_recordRoom) {
    t_recordRoom = nullptr;
    m_pImpl = ::new (room) vqObject_pimpl(this);
    m_pImpl->inRoom = true;
    return;
  }
  m_pImpl = new (std::nothrow) vqObject_pimpl(this);
  if (!m_pImpl)
    throw vqArray<vqObject*>::outOfMemory;
}

vqObject::~vqObject()
{
  leaveParent();
  vqObject_pimpl* p = m_pImpl;
  p->destroying = true;
  // In the order of attachment, each child with its whole subtree; the
  // array is read afresh each step, as a destructor may attach or free others.
  for (p->cursor = 0; p->cursor < p->count(); ++p->cursor)
    if (vqObject* child = p->slots()[p->cursor])
      delete child;
  if (p->inRoom)
    p->~vqObject_pimpl();
  else
    delete p;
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
    parent->holdFirstFace();
  }
  if (pp->destroying) {
    vqObject** slots = pp->slots();
    for (unsigned int i = pp->cursor; i < pp->count(); ++i)
      if (slots[i] == m_pImpl->self) {
        slots[i] = nullptr;
        break;
      }
  } else {
    pp->removeChild(m_pImpl->self, m_pImpl->slot);
  }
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
  // Appending first: a failure to grow the new parent's array changes
  // nothing. Giving the same parent again leaves the object at the end,
  // as the earlier slot is the one that goes.
  // The old slot is left by the position it had (an append may have closed
  // up the array, giving it a new one); the new slot is last and live, so
  // leaving the old one moves nothing.
  unsigned int slot = 0;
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
  m_pImpl->compact();
  return &children;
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
    if (parent->m_face == this)
      parent->m_faceType = type;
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
  vqObject** slots = m_pImpl->slots();
  for (unsigned int i = 0, n = m_pImpl->count(); i < n; ++i)
    if (slots[i] && g_linkProbe(slots[i]))
      return true;
  return false;
}

vqObject* vqObject::findVqChild(vqObjectType_e type) const
{
  vqObject_pimpl* p = m_pImpl;
  if (p->found && p->foundType == type)
    return p->found;
  // Slots emptied while the object destroys its children are skipped.
  vqObject** slots = p->slots();
  for (unsigned int i = 0, n = p->count(); i < n; ++i) {
    vqObject* child = slots[i];
    if (child && child->m_pImpl->type == type) {
      p->found = child;
      p->foundType = type;
      return child;
    }
  }
  return nullptr;
}

vqObject* vqObject::findVqInterfaceObject(vqObjectType_e type) const
{
  for (vqObject* face = m_pImpl->faces; face; face = face->m_pImpl->nextFace)
    if (face->m_pImpl->type == type)
      return face;
  return nullptr;
}

void vqObject::holdFirstFace()
{
  m_face = m_pImpl->faces;
  m_faceType = m_face ? m_face->m_pImpl->type : vqObjectUndefinedType;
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
    holdFirstFace();
  }
  return true;
}
