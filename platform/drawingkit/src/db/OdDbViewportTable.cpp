#include "OdDbViewportTable.h"

KIT_RX_DEFINE(OdDbViewportTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbViewportTable))

OdRxClass* OdDbViewportTable::recordClass() const { return OdDbViewportTableRecord::desc(); }
OdDbObjectId OdDbViewportTable::getActiveViewportId() const { return getAt(L"*Active"); }
