#include "vqInterfaceCDefs.h"

#include "vqinterface.h"

namespace {
thread_local vqInterfaceObjectsInstead* t_instead = nullptr;
} // namespace

vqInterfaceObjectsInstead::vqInterfaceObjectsInstead()
  : m_outer(t_instead)
{
  t_instead = this;
}

vqInterfaceObjectsInstead::~vqInterfaceObjectsInstead()
{
  end();
}

void vqInterfaceObjectsInstead::end()
{
  if (!m_open)
    return;
  m_open = false;
  t_instead = m_outer;
}

vqHeterogenousObjectCListPtr::vqHeterogenousObjectCListPtr(QList<vqObject*>* target)
  : m_target(target)
  , m_output(true)
  , m_instead(t_instead)
{
  if (m_instead)
    m_instead->end();
}

vqHeterogenousObjectCListPtr::vqHeterogenousObjectCListPtr(QList<vqObject*> const& wrappers)
  : m_target(const_cast<QList<vqObject*>*>(&wrappers))
  , m_output(false)
{
  m_list.reserve(wrappers.size());
  for (vqObject* wrapper : wrappers) {
    const vqObjectType_e type = wrapper ? wrapper->getVqType() : vqObjectUndefinedType;
    m_list.append(vqGetVqObjectIbyP(type, vqGetVqObjectPbyC(type, wrapper)));
  }
}

vqHeterogenousObjectCListPtr::~vqHeterogenousObjectCListPtr()
{
  // Also while an exception of the call passes: the wrappers reach the
  // caller's array, and the caller owns them.
  if (!m_output || !m_target)
    return;
  if (m_instead) {
    m_instead->m_objects.swap(m_list);
    m_instead->m_taken = true;
    m_target->clear();
    return;
  }
  try {
    QList<vqObject*> wrappers;
    wrappers.reserve(m_list.size());
    for (vqObject* face : qAsConst(m_list))
      wrappers.append(face ? vqGetVqObjectC(face->getVqType(), face) : nullptr);
    *m_target = wrappers;
  } catch (...) {
    // Out of memory: the caller's list is emptied rather than left stale.
    m_target->clear();
  }
}

vqHeterogenousObjectCListPtr::operator QList<vqObject*>*()
{
  return &m_list;
}

vqHeterogenousObjectCListPtr::operator QList<vqObject*> const&()
{
  return m_list;
}

bool vqHeterogenousObjectCListPtr::Validate()
{
  return !m_list.isEmpty();
}

bool vqHeterogenousObjectCListPtr::Validate2()
{
  return !m_list.isEmpty() || !m_target || m_target->isEmpty();
}

bool vqHeterogenousObjectCListPtr::HoldsNone() const
{
  return m_list.contains(nullptr);
}
