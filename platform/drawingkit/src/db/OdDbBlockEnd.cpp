/*
 * Files ENDBLK, which adds just its AcDbBlockEnd marker to the entity data; reading gives eOk
 * whether or not that marker is found.
 */
#include "OdDbBlockEnd.h"
#include "OdDbDxfFiler.h"

KIT_RX_DEFINE_DXF(OdDbBlockEnd, OdDbEntity, KIT_RX_CREATOR(OdDbBlockEnd), L"ENDBLK", nullptr)

OdResult OdDbBlockEnd::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbBlockEnd");
  return eOk;
}

void OdDbBlockEnd::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockEnd");
}
