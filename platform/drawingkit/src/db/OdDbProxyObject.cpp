#include "OdDbProxyObject.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"

KIT_RX_DEFINE(OdDbProxyObject, OdDbObject, KIT_RX_CREATOR(OdDbProxyObject))

OdResult OdDbProxyObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  bool beforeSubclass = true;
  bool ownerRead = false;
  while (!pFiler->atEndOfObject()) {
    const int code = pFiler->nextItem();
    if (code == 100)
      beforeSubclass = false;
    if (beforeSubclass && code == 330 && !ownerRead) {
      m_ownerId = pFiler->rdObjectId();
      ownerRead = true;
    }
    m_pairs.append(code, pFiler->rdText());
  }
  return eOk;
}

void OdDbProxyObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  m_pairs.dxfOutObject(pFiler, getDbHandle(), OdUInt64(ownerId().getHandle()));
}

OdResult OdDbProxyObject::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_dxfName = pFiler->rdString();
  m_pairs.dwgIn(pFiler);
  return res;
}

void OdDbProxyObject::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrString(m_dxfName);
  m_pairs.dwgOut(pFiler);
}
