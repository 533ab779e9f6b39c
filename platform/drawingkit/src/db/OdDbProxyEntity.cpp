#include "OdDbProxyEntity.h"
#include "OdDbProxyFiling.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbProxyEntity, OdDbEntity, KIT_RX_CREATOR(OdDbProxyEntity))

OdResult OdDbProxyEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdDbProxyFiling filing(pFiler);
  while (!pFiler->atEndOfObject()) {
    const int code = pFiler->nextItem();
    std::string text = pFiler->rdText();
    if (!filing.take(code, text))
      continue;
    if (filing.isOwner(code)) {
      m_ownerId = pFiler->rdObjectId();
    } else if (filing.subclasses() <= 1 && code == 8) {
      // The layer, for display; the pairs keep the name as it is.
      pFiler->rdSymbolId(OdDb::kLayerTable, layerIdField());
    }
    m_pairs.append(code, text);
  }
  return eOk;
}

void OdDbProxyEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  m_pairs.dxfOutObject(pFiler, getDbHandle(), OdUInt64(ownerId().getHandle()));
}

OdResult OdDbProxyEntity::erase(bool eraseIt)
{
  OdResult res = OdDbEntity::erase(eraseIt);
  if (res != eOk)
    return res;
  for (OdDbStub* s : m_followers) {
    OdDbObjectPtr o = OdDbObjectId(s).openObject(OdDb::kForWrite, true);
    if (!o.isNull() && o->isErased() != eraseIt)
      o->erase(eraseIt);
  }
  return eOk;
}

OdResult OdDbProxyEntity::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  m_dxfName = pFiler->rdString();
  m_pairs.dwgIn(pFiler);
  return res;
}

void OdDbProxyEntity::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  pFiler->wrString(m_dxfName);
  m_pairs.dwgOut(pFiler);
}
