/*
 * Registers the layer table's run-time class and names its record class.
 */
#include "OdDbLayerTable.h"

KIT_RX_DEFINE(OdDbLayerTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbLayerTable))

OdRxClass* OdDbLayerTable::recordClass() const { return OdDbLayerTableRecord::desc(); }
