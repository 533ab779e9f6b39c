/*
 * Adapts the general symbol table to layers by overriding the record class it reports.
 */
#pragma once
// The table of layers.
#include "OdDbSymbolTable.h"
#include "OdDbLayerTableRecord.h"

class ODKIT_API OdDbLayerTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbLayerTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
