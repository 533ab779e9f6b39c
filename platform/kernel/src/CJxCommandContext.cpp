/*
 * Defines the runtime class data of CJxCommandContext, derived from OdEdCommandContext, with
 * KIT_RX_NO_CREATOR.
 */
#include "CJxCommandContext.h"
#include <OdError.h>

KIT_RX_DEFINE(CJxCommandContext, OdEdCommandContext, KIT_RX_NO_CREATOR)
