/*
 * Narrows the general symbol table to linetypes by naming, through recordClass(), its records'
 * class.
 */
#pragma once
// The table of linetypes.
#include "OdDbSymbolTable.h"
#include "OdDbLinetypeTableRecord.h"

class ODKIT_API OdDbLinetypeTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbLinetypeTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
