/*
 * Defines the runtime class data of CJxBagFiler, derived from OdDbDxfFiler, with
 * KIT_RX_NO_CREATOR.
 */
#include "CJxBagFiler.h"

KIT_RX_DEFINE(CJxBagFiler, OdDbDxfFiler, KIT_RX_NO_CREATOR)
