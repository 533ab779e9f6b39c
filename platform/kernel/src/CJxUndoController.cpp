/*
 * Expands the runtime class definition of CJxUndoController, based on OdDbUndoController, without
 * a creator.
 */
#include "CJxUndoController.h"

KIT_RX_DEFINE(CJxUndoController, OdDbUndoController, KIT_RX_NO_CREATOR)
