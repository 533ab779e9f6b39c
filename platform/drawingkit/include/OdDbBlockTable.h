#pragma once
// The table of blocks: model space, the paper spaces and every block definition.
#include "OdDbSymbolTable.h"
#include "OdDbBlockTableRecord.h"

class ODKIT_API OdDbBlockTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbBlockTable)
public:
  OdRxClass* recordClass() const override;
  // Adds the record and gives it the begin and end objects of its block.
  OdDbObjectId add(OdDbSymbolTableRecord* pRecord) override;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
