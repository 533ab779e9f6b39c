#pragma once
// The table of model-space viewport configurations ("*Active" is the current one).
#include "OdDbSymbolTable.h"
#include "OdDbViewportTableRecord.h"

class ODKIT_API OdDbViewportTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbViewportTable)
public:
  OdRxClass* recordClass() const override;
  // The first record named "*Active" (the current model-space viewport).
  OdDbObjectId getActiveViewportId() const;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
