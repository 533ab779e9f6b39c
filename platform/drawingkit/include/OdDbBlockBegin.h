#pragma once
// The BLOCK object of a block definition in a file: its handle, layer and
// extended data belong to the block's begin marker.
#include "OdDbEntity.h"

class ODKIT_API OdDbBlockBegin : public OdDbEntity {
  KIT_RX_DECLARE(OdDbBlockBegin)
public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
};
typedef OdSmartPtr<OdDbBlockBegin> OdDbBlockBeginPtr;
