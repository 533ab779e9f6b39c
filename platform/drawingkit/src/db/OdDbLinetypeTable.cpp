#include "OdDbLinetypeTable.h"

KIT_RX_DEFINE(OdDbLinetypeTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbLinetypeTable))

OdRxClass* OdDbLinetypeTable::recordClass() const { return OdDbLinetypeTableRecord::desc(); }
