/*
 * Registers the transaction reactor as a runtime class without a creator.
 */
#include "OdDbTransactionReactor.h"

KIT_RX_DEFINE(OdDbTransactionReactor, OdRxObject, KIT_RX_NO_CREATOR)
