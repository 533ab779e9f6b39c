/*
 * Registers the UCS table class and names its record class.
 */
#include "OdDbUCSTable.h"

KIT_RX_DEFINE(OdDbUCSTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbUCSTable))

OdRxClass* OdDbUCSTable::recordClass() const { return OdDbUCSTableRecord::desc(); }
