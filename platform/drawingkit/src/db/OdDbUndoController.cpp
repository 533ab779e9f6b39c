/*
 * Registers OdDbUndoController as a runtime class under OdRxObject, with no creator.
 */
#include "OdDbUndoController.h"

KIT_RX_DEFINE(OdDbUndoController, OdRxObject, KIT_RX_NO_CREATOR)
