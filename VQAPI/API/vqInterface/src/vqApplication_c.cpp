/*
 * Forwards the calls of a client wrapper to a private part that its copies share. The wrappers
 * list in that part records who still uses it, so the wrapper whose removal empties the list
 * deletes the part.
 */
#include "vqApplication_c.h"

#include "vqApplication_i.h"
#include "vqApplication_p.h"
#include "vqinterface.h"

// The casts are unchecked, so a face that isn't null must really be a vqApplication_i.
vqApplication_c::vqApplication_c(vqObject* face)
  : m_pImpl(new vqApplication_p(static_cast<vqApplication_i*>(static_cast<vqApplication*>(face))))
{
  setVqType(m_pImpl->getVqType());
  m_pImpl->wrappers.append(this);
}

vqApplication_c::vqApplication_c(vqApplication_c* other)
  : m_pImpl(other->m_pImpl)
{
  setVqType(other->getVqType());
  m_pImpl->wrappers.append(this);
}

vqApplication_c::~vqApplication_c()
{
  m_pImpl->wrappers.removeOne(this);
  if (m_pImpl->wrappers.isEmpty())
    delete m_pImpl;
}

int vqApplication_c::IsSame(vqApplication_c* other)
{
  if (!other || other->getVqType() != getVqType())
    return 0;
  return m_pImpl->IsSame(other->m_pImpl);
}

int vqApplication_c::get_Visible(bool* visible)
{
  return m_pImpl->get_Visible(visible);
}

int vqApplication_c::put_Visible(bool visible)
{
  return m_pImpl->put_Visible(visible);
}

vqApplication_c* vqInterface::getVqApplicationC(vqApplication* application)
{
  return new vqApplication_c(application);
}
