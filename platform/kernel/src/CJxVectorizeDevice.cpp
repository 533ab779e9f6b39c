#include "CJxBitmapDevice.h"
#include <OdError.h>
#include <OdRxClass.h>

KIT_RX_DEFINE(CJxVectorizeDevice, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxBitmapDevice, CJxVectorizeDevice, KIT_RX_NO_CREATOR)
