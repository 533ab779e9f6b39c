#include "OdDbRegAppTable.h"

KIT_RX_DEFINE(OdDbRegAppTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbRegAppTable))

OdRxClass* OdDbRegAppTable::recordClass() const { return OdDbRegAppTableRecord::desc(); }
