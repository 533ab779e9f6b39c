/*
 * Holds the block table records and sees that a record added here has its begin and end entities.
 */
#include "OdDbBlockTable.h"
#include "OdDbStructure.h"

KIT_RX_DEFINE(OdDbBlockTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbBlockTable))

OdRxClass* OdDbBlockTable::recordClass() const { return OdDbBlockTableRecord::desc(); }

OdDbObjectId OdDbBlockTable::add(OdDbSymbolTableRecord* pRecord)
{
  const OdDbObjectId id = OdDbSymbolTable::add(pRecord);
  // Runs after the base add, which brings the record in.
  odDbEnsureBlockBeginEnd(database(), static_cast<OdDbBlockTableRecord*>(pRecord));
  return id;
}
