#include "OdDbRegAppTableRecord.h"
#include "OdDbDxfFiler.h"

KIT_RX_DEFINE_DXF(OdDbRegAppTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbRegAppTableRecord), L"APPID", nullptr)

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbRegAppTableRecord");
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    switch (pFiler->nextItem()) {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    default:
      if (!pFiler->keepItem())
        return eOk;
    }
  }
  return eOk;
}

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRegAppTableRecord");
  dxfOutNameAndFlags(pFiler);
}
