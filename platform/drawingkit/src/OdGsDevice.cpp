#include "OdGsDevice.h"
#include "OdError.h"
#include "OdRxClass.h"

KIT_RX_DEFINE(OdGsDevice, OdRxObject, KIT_RX_NO_CREATOR)
