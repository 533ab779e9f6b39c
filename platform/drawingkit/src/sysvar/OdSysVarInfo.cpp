/*
 * Forwards reading and writing of one variable to its stored functions; a missing getter throws
 * eNotApplicable and a missing setter eIsWriteProtected.
 */
#include "OdSysVarInfo.h"
#include "OdError.h"

KIT_RX_DEFINE(OdSysVarInfo, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdSysVarInfo>))

OdSysVarInfo::~OdSysVarInfo() = default;

OdResBufPtr OdSysVarInfo::get(const OdDbDatabase* pDb) const
{
  if (!m_getFn)
    throw OdError(eNotApplicable);
  return m_getFn(pDb);
}

void OdSysVarInfo::set(OdDbDatabase* pDb, const OdResBuf* pValue) const
{
  if (!m_setFn)
    throw OdError(eIsWriteProtected);
  m_setFn(pDb, pValue);
}
