#include "vqObject.h"

#include "vqObjectPtrArray.h"

#include <new>

// The private part of an object. While the object destroys its children it
// walks its array from the front without closing gaps: a child that leaves
// then (the one being destroyed, or another one that goes meanwhile) empties
// its slot, so freeing n children costs n steps, not n shifts of the array.
// The array is made with the first child or the first ask for it: most
// objects (client wrappers, private parts, interface objects) never have one,
// and one object then costs one allocation instead of three.
struct vqObject_pimpl
{
  explicit vqObject_pimpl(vqObject* object)
    : self(object)
  {
  }
  ~vqObject_pimpl() { delete children; }

  vqObjectPtrArray& array()
  {
    if (!children) {
      children = new (std::nothrow) vqObjectPtrArray;
      if (!children)
        throw vqArray<vqObject*>::outOfMemory;
      cells = children->getPImpl();
    }
    return *children;
  }
  unsigned int count() const { return cells ? cells->getSize() : 0u; }
  vqObject** slots() const { return cells ? cells->data() : nullptr; }

  vqObject* parent = nullptr;
  vqObjectPtrArray* children = nullptr;
  vqArray<vqObject*>* cells = nullptr; // the array's own, looked at directly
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
    pp->array().remove(m_pImpl->self);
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
    parent->m_pImpl->array().add(m_pImpl->self);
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
