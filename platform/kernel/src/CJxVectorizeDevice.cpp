/*
 * Registers both devices' run-time classes, CJxBitmapDevice beneath CJxVectorizeDevice, without
 * creators.
 */
#include "CJxBitmapDevice.h"
#include <OdError.h>
#include <OdRxClass.h>

KIT_RX_DEFINE(CJxVectorizeDevice, OdGsDevice, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxBitmapDevice, CJxVectorizeDevice, KIT_RX_NO_CREATOR)
