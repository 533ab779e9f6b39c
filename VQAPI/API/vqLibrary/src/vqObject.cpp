#include "vqObject.h"

#include "vqObjectPtrArray.h"

#include <new>

// The private part of an object. While the object destroys its children it
// walks its array from the front without closing gaps: a child that leaves
// then (the one being destroyed, or another one that goes meanwhile) empties
// its slot, so freeing n children costs n steps, not n shifts of the array.
// The array is made with the second child or the first ask for it: most
// objects (client wrappers, private parts, interface objects) never have a
// child and one object then costs one allocation instead of three, and many
// (an implementation object with its interface object) have one only, which
// a slot of its own holds without an array of 128.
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
  void addChild(vqObject* child)
  {
    if (!children && !singleUsed) {
      single = child;
      singleUsed = true;
    } else {
      array().add(child);
    }
  }
  void removeChild(vqObject* child)
  {
    if (children) {
      children->remove(child);
    } else if (singleUsed && single == child) {
      single = nullptr;
      singleUsed = false;
    }
  }
  unsigned int count() const { return cells ? cells->getSize() : (singleUsed ? 1u : 0u); }
  vqObject** slots() { return cells ? cells->data() : &single; }

  vqObject* parent = nullptr;
  // The only child while there is no array; its slot counts as used until
  // the child leaves, also when emptied while the object is destroyed.
  vqObject* single = nullptr;
  bool singleUsed = false;
  vqObjectPtrArray* children = nullptr;
  vqArray<vqObject*>* cells = nullptr; // the array's own, looked at directly
  vqObject* self;
  vqObjectType_e type = vqObjectUndefinedType;
  bool destroying = false;
  bool freedWithLastLink = false;
  unsigned int cursor = 0;
};

vqObject::vqObject()
  : m_pImpl(new (std::nothrow) vqObject_pimpl(this))
{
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
  delete p;
}

void vqObject::leaveParent()
{
  vqObject* parent = m_pImpl->parent;
  if (!parent)
    return;
  vqObject_pimpl* pp = parent->m_pImpl;
  if (pp->destroying) {
    vqObject** slots = pp->slots();
    for (unsigned int i = pp->cursor; i < pp->count(); ++i)
      if (slots[i] == m_pImpl->self) {
        slots[i] = nullptr;
        break;
      }
  } else {
    pp->removeChild(m_pImpl->self);
  }
  m_pImpl->parent = nullptr;
}

bool vqObject::setVqParent(vqObject* parent)
{
  for (vqObject* a = parent; a; a = a->m_pImpl->parent)
    if (a == this)
      return false;
  // Appending first: a failure to grow the new parent's array changes
  // nothing. Giving the same parent again leaves the object at the end,
  // as the earlier slot is the one that goes.
  if (parent)
    parent->m_pImpl->addChild(m_pImpl->self);
  leaveParent();
  m_pImpl->parent = parent;
  return true;
}

vqObject* vqObject::getVqParent() const
{
  return m_pImpl->parent;
}

vqObjectPtrArray* vqObject::getVqChildren() const
{
  return &m_pImpl->array();
}

vqObjectType_e vqObject::getVqType() const
{
  return m_pImpl->type;
}

void vqObject::setVqType(vqObjectType_e type)
{
  m_pImpl->type = type;
}

void vqObject::setVqFreedWithLastLink(bool freed)
{
  m_pImpl->freedWithLastLink = freed;
}

bool vqObject::isVqFreedWithLastLink() const
{
  return m_pImpl->freedWithLastLink;
}

namespace {
vqObject::vqLinkProbe g_linkProbe = nullptr;
} // namespace

void vqObject::setVqLinkProbe(vqLinkProbe probe)
{
  g_linkProbe = probe;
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
  // Slots emptied while the object destroys its children are skipped.
  vqObject** slots = m_pImpl->slots();
  for (unsigned int i = 0, n = m_pImpl->count(); i < n; ++i) {
    vqObject* child = slots[i];
    if (child && child->m_pImpl->type == type)
      return child;
  }
  return nullptr;
}
