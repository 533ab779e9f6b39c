#pragma once
// The table of model-space viewport configurations (the records named
// "*Active" are the tiles of the current one, the first of them active).
#include "OdDbSymbolTable.h"
#include "OdDbViewportTableRecord.h"

class ODKIT_API OdDbViewportTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbViewportTable)
public:
  OdRxClass* recordClass() const override;
  // The first record named "*Active" (the current model-space viewport).
  OdDbObjectId getActiveViewportId() const;
  // Makes the record the active one: the first of the table, the one
  // "*Active" finds (also after the drawing is saved and read again).
  void SetActiveViewport(const OdDbObjectId& id);
  // The tiles of the current configuration all bear "*Active": a record of
  // that name joins them; other names stay unique.
  OdDbObjectId add(OdDbSymbolTableRecord* pRecord) override;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
