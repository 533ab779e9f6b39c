/*
 * Files a registered application's name and flags in DXF, after the base class's fields and under
 * a subclass marker that reading and writing share.
 */
#include "OdDbRegAppTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbRegAppTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbRegAppTableRecord), L"APPID", nullptr)

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbRegAppTableRecord", [&](int code) {
    switch (code) {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    // False reports the group as not taken, so its value must not have been read by then.
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRegAppTableRecord");
  dxfOutNameAndFlags(pFiler);
}
