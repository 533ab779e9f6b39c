#include "OdDbCurve.h"

KIT_RX_DEFINE(OdDbCurve, OdDbEntity, KIT_RX_NO_CREATOR)
