/*
 * Keeps a non-graphical object as its DXF pairs, with OdDbProxyFiling finding the owner on
 * reading; binary filing appends the type name and pairs to the base object's fields.
 */
#include "OdDbProxyObject.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbProxyFiling.h"

KIT_RX_DEFINE(OdDbProxyObject, OdDbObject, KIT_RX_CREATOR(OdDbProxyObject))

OdResult OdDbProxyObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  // Nothing besides the owner is picked out, so the callback is empty.
  OdDbProxyFiling(pFiler).readPairs(m_pairs, m_ownerId, [](int) {});
  return eOk;
}

void OdDbProxyObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  m_pairs.dxfOutObject(pFiler, getDbHandle(), OdUInt64(ownerId().getHandle()));
}

OdResult OdDbProxyObject::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  OdDbProxyFiling::dwgIn(pFiler, m_dxfName, m_pairs);
  return res;
}

void OdDbProxyObject::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  OdDbProxyFiling::dwgOut(pFiler, m_dxfName, m_pairs);
}
