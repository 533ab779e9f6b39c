/*
 * Registers the class with the OdRx runtime, without a creator.
 */
#include "CJxHostAppServices.h"

KIT_RX_DEFINE(CJxHostAppServices, OdDbHostAppServices2, KIT_RX_NO_CREATOR)
