/*
 * Answers questions about an object id and opens its object through the stub that the id points
 * to. A null id has no stub, so the queries give false, null or the null handle, and opening gives
 * an error code. Both pointer-returning opens go through the one that returns a result.
 */
#include "OdDbObjectId.h"
#include "OdDbObject.h"
#include "OdDbStub.h"
#include "OdDbObjectOpen.h"
#include "OdError.h"

const OdDbObjectId OdDbObjectId::kNull;

namespace {
const OdDbHandle kNullHandle;
}

bool OdDbObjectId::isValid() const { return m_id && m_id->hasObject(); }
bool OdDbObjectId::isErased() const { return m_id && m_id->isErased(); }

// Climbs the owners, so an object that is not erased itself still counts as erased inside an
// erased owner. The 64-step limit ends the climb if owners form a loop.
bool OdDbObjectId::isEffectivelyErased() const
{
  OdDbStub* s = m_id;
  for (int depth = 0; s && depth < 64; ++depth) {
    if (s->isErased())
      return true;
    if (!s->object)
      return false;
    s = static_cast<OdDbStub*>(s->object->ownerId());
  }
  return false;
}

OdDbDatabase* OdDbObjectId::database() const { return m_id ? m_id->database() : nullptr; }
const OdDbHandle& OdDbObjectId::getHandle() const { return m_id ? m_id->handle : kNullHandle; }

bool OdDbObjectId::operator<(const OdDbObjectId& o) const
{
  const OdUInt64 a = m_id ? OdUInt64(m_id->handle) : 0;
  const OdUInt64 b = o.m_id ? OdUInt64(o.m_id->handle) : 0;
  if (a != b)
    return a < b;
  // Equal handles, as in two drawings, are told apart by stub address.
  return m_id < o.m_id;
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& pObj, OdDb::OpenMode openMode, bool openErased) const
{
  // Released first, so that every error return leaves pObj null.
  pObj.release();
  if (!m_id)
    return eNullObjectId;
  if (m_id->isUnappended())
    return eWasPermanentlyErased;
  OdDbObject* obj = m_id->object;
  if (!obj)
    return eNullObjectPointer;
  if ((m_id->flags & OdDbStub::kErased) && !openErased)
    return eWasErased;
  OdDbObjectOpen::open(obj, openMode);
  pObj = obj;
  return eOk;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode openMode, bool openErased) const
{
  OdDbObjectPtr p;
  openObject(p, openMode, openErased);
  return p;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode openMode, bool openErased) const
{
  OdDbObjectPtr p;
  const OdResult res = openObject(p, openMode, openErased);
  if (res != eOk)
    throw OdError(res);
  return p;
}
