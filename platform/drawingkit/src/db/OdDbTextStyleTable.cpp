/*
 * Registers the text style table class and names its record class.
 */
#include "OdDbTextStyleTable.h"

KIT_RX_DEFINE(OdDbTextStyleTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbTextStyleTable))

OdRxClass* OdDbTextStyleTable::recordClass() const { return OdDbTextStyleTableRecord::desc(); }
