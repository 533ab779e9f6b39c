#include "vqInterfaceIDefs.h"

#include "vqinterface.h"

namespace {

// The interface object of an implementation object of any class, or null;
// a failure to make one gives null as well.
vqObject* anyFace(vqObject* implementation)
{
  if (!implementation)
    return nullptr;
  try {
    return vqGetVqObjectI(implementation->getVqType(), implementation);
  } catch (...) {
    return nullptr;
  }
}

} // namespace

vqAnyObjectIResult::~vqAnyObjectIResult()
{
  if (m_target)
    *m_target = anyFace(m_held);
}

vqHeterogenousObjectIListPtr::vqHeterogenousObjectIListPtr(QList<vqObject*> const& faces)
  : m_target(const_cast<QList<vqObject*>*>(&faces))
  , m_output(false)
{
  m_list.reserve(faces.size());
  for (vqObject* face : faces)
    if (face)
      m_list.append(face->getVqParent());
}

vqHeterogenousObjectIListPtr::vqHeterogenousObjectIListPtr(QList<vqObject*>* target)
  : m_target(target)
  , m_output(true)
{
}

vqHeterogenousObjectIListPtr::~vqHeterogenousObjectIListPtr()
{
  if (!m_output || !m_target)
    return;
  try {
    m_target->reserve(m_target->size() + m_list.size());
    for (vqObject* implementation : qAsConst(m_list))
      m_target->append(anyFace(implementation));
  } catch (...) {
    // Out of memory while appending: what was appended stays.
  }
}
