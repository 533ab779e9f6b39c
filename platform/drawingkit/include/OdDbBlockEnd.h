#pragma once
// The ENDBLK object that ends a block definition in a file.
#include "OdDbEntity.h"

class ODKIT_API OdDbBlockEnd : public OdDbEntity {
  KIT_RX_DECLARE(OdDbBlockEnd)
public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
};
typedef OdSmartPtr<OdDbBlockEnd> OdDbBlockEndPtr;
