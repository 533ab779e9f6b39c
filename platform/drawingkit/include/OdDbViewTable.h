/*
 * Specialises the general symbol table for views by overriding recordClass, the class of its
 * records.
 */
#pragma once
// The table of named views.
#include "OdDbSymbolTable.h"
#include "OdDbViewTableRecord.h"

class ODKIT_API OdDbViewTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbViewTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbViewTable> OdDbViewTablePtr;
