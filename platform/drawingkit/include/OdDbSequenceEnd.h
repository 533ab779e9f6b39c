#pragma once
// The end of the vertices of a polyline or the attributes of a block
// reference (the file's SEQEND).
#include "OdDbEntity.h"

class ODKIT_API OdDbSequenceEnd : public OdDbEntity {
  KIT_RX_DECLARE(OdDbSequenceEnd)
public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
