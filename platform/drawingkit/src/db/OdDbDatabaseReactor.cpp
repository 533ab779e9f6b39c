/*
 * Defines the reactor base's runtime class under OdRxObject, without a creator.
 */
#include "OdDbDatabaseReactor.h"

KIT_RX_DEFINE(OdDbDatabaseReactor, OdRxObject, KIT_RX_NO_CREATOR)
