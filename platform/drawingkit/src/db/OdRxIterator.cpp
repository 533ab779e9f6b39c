/*
 * Registers OdRxIterator under OdRxObject with the run-time class system, without a creator.
 */
#include "OdRxIterator.h"

KIT_RX_DEFINE(OdRxIterator, OdRxObject, KIT_RX_NO_CREATOR)
