#include "OdDbProxyObject.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbProxyFiling.h"

KIT_RX_DEFINE(OdDbProxyObject, OdDbObject, KIT_RX_CREATOR(OdDbProxyObject))

OdResult OdDbProxyObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdDbProxyFiling filing(pFiler);
  while (!pFiler->atEndOfObject()) {
    const int code = pFiler->nextItem();
    std::string text = pFiler->rdText();
    if (!filing.take(code, text))
      continue;
    if (filing.isOwner(code))
      m_ownerId = pFiler->rdObjectId();
    m_pairs.append(code, text);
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
