#pragma once
// A filled triangle or quadrilateral (the file's SOLID), corners 0 1 3 2
// in drawing order.
#include "OdDbCornerEntity.h"

class ODKIT_API OdDbSolid : public OdDbCornerEntity {
  KIT_RX_DECLARE(OdDbSolid)
public:
  OdResult transformBy(const OdGeMatrix3d& xform) override;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
