/*
 * Registers the view table class and names OdDbViewTableRecord as its record type.
 */
#include "OdDbViewTable.h"

KIT_RX_DEFINE(OdDbViewTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbViewTable))

OdRxClass* OdDbViewTable::recordClass() const { return OdDbViewTableRecord::desc(); }
