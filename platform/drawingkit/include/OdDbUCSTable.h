#pragma once
// The table of named coordinate systems.
#include "OdDbSymbolTable.h"
#include "OdDbUCSTableRecord.h"

class ODKIT_API OdDbUCSTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbUCSTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbUCSTable> OdDbUCSTablePtr;
