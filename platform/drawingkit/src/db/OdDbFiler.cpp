/*
 * Reports the current drawing version, with maintenance release zero, as the default.
 */
#include "OdDbFiler.h"

KIT_RX_DEFINE(OdDbFiler, OdRxObject, KIT_RX_NO_CREATOR)

OdDb::DwgVersion OdDbFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintVer) const
{
  if (pMaintVer)
    *pMaintVer = OdDb::kMRelease0;
  return OdDb::kDHL_CURRENT;
}
