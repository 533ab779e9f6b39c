#pragma once
// The table of text styles (and shape files).
#include "OdDbSymbolTable.h"
#include "OdDbTextStyleTableRecord.h"

class ODKIT_API OdDbTextStyleTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbTextStyleTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
