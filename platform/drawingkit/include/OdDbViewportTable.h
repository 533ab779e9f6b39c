#pragma once
// The table of model-space viewport configurations (the records named
// "*Active" are the tiles of the current one, one of them active).
#include "OdDbSymbolTable.h"
#include "OdDbViewportTableRecord.h"

class ODKIT_API OdDbViewportTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbViewportTable)
public:
  OdRxClass* recordClass() const override;
  // The record made active last while it is in the table, else the one
  // "*Active" finds (the current model-space viewport).
  OdDbObjectId getActiveViewportId() const;
  // Makes any record of the table the active one; the order of the records
  // stays. A tile of the current configuration becomes the one "*Active"
  // finds (and is written first, so it stays active when the drawing is
  // read again); a record of a saved configuration is active for
  // getActiveViewportId alone, the tiles shown staying as they are.
  void SetActiveViewport(const OdDbObjectId& id);
  // The tiles of the current configuration all bear "*Active": a record of
  // that name joins them; other names stay unique.
  OdDbObjectId add(OdDbSymbolTableRecord* pRecord) override;

private:
  OdDbStub* m_active = nullptr;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
