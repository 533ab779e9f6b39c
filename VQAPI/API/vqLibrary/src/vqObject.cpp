#include "vqObject.h"

#include "vqObjectPtrArray.h"

#include <new>

// The private part of an object. While the object destroys its children it
// walks its array from the front without closing gaps: a child that leaves
// then (the one being destroyed, or another one that goes meanwhile) empties
// its slot, so freeing n children costs n steps, not n shifts of the array.
struct vqObject_pimpl
{
  explicit vqObject_pimpl(vqObject* object)
    : self(object)
  {
  }

  vqObject* parent = nullptr;
  vqObjectPtrArray children;
  vqObject* self;
  vqObjectType_e type = vqObjectUndefinedType;
  bool destroying = false;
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
  vqArray<vqObject*>* children = p->children.getPImpl();
  p->destroying = true;
  // In the order of attachment, each child with its whole subtree; the
  // array is read afresh each step, as a destructor may attach or free others.
  for (p->cursor = 0; p->cursor < children->getSize(); ++p->cursor)
    if (vqObject* child = children->data()[p->cursor])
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
    vqArray<vqObject*>* siblings = pp->children.getPImpl();
    vqObject** slots = siblings->data();
    for (unsigned int i = pp->cursor; i < siblings->getSize(); ++i)
      if (slots[i] == m_pImpl->self) {
        slots[i] = nullptr;
        break;
      }
  } else {
    pp->children.remove(m_pImpl->self);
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
    parent->m_pImpl->children.add(m_pImpl->self);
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
  return &m_pImpl->children;
}

vqObjectType_e vqObject::getVqType() const
{
  return m_pImpl->type;
}

void vqObject::setVqType(vqObjectType_e type)
{
  m_pImpl->type = type;
}

vqObject* vqObject::findVqChild(vqObjectType_e type) const
{
  // Slots emptied while the object destroys its children are skipped.
  vqArray<vqObject*>* children = m_pImpl->children.getPImpl();
  for (unsigned int i = 0; i < children->getSize(); ++i) {
    vqObject* child = children->data()[i];
    if (child && child->m_pImpl->type == type)
      return child;
  }
  return nullptr;
}
