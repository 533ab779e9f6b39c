/*
 * Registers the run-time class below OdDbHostAppServices, with no creator.
 */
#include "OdDbHostAppServices2.h"

KIT_RX_DEFINE(OdDbHostAppServices2, OdDbHostAppServices, KIT_RX_NO_CREATOR)
