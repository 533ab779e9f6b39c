/*
 * Registers OdDbUndoControllerRecord as a runtime class under OdRxObject, with no creator.
 */
#include "OdDbUndoControllerRecord.h"

KIT_RX_DEFINE(OdDbUndoControllerRecord, OdRxObject, KIT_RX_NO_CREATOR)
