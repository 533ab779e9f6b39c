/*
 * Keeps an entity as the list of DXF pairs it was read from and writes that list back, while
 * OdDbProxyFiling picks out the owner. The binary form puts the type name and the pairs behind the
 * common entity fields.
 */
#include "OdDbProxyEntity.h"
#include "OdDbProxyFiling.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbStub.h"

KIT_RX_DEFINE(OdDbProxyEntity, OdDbEntity, KIT_RX_CREATOR(OdDbProxyEntity))

OdResult OdDbProxyEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdDbProxyFiling filing(pFiler);
  filing.readPairs(m_pairs, m_ownerId, [&](int code) {
    // The layer, for display; the pairs keep the name as it is.
    if (filing.subclasses() <= 1 && code == 8)
      pFiler->rdSymbolId(OdDb::kLayerTable, layerIdField());
  });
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
  // Followers share the entity's erased state both ways. They are opened even when erased, so that
  // restoring the entity reaches them, and those already in the wanted state are skipped.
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
  OdDbProxyFiling::dwgIn(pFiler, m_dxfName, m_pairs);
  return res;
}

void OdDbProxyEntity::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  OdDbProxyFiling::dwgOut(pFiler, m_dxfName, m_pairs);
}
