/*
 * Defines the selection set and its iterator, both without creators.
 */
#include "OdSelectionSet.h"
#include "OdError.h"
#include "OdRxClass.h"

KIT_RX_DEFINE(OdSelectionSetIterator, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(OdSelectionSet, OdRxObject, KIT_RX_NO_CREATOR)
