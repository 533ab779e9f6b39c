#pragma once
// Registration of the kit's drawing-database classes, run by odInitialize.
#include "OdTypes.h"

ODKIT_API void odkitRegisterDatabaseClasses();
ODKIT_API void odkitUnregisterDatabaseClasses();
