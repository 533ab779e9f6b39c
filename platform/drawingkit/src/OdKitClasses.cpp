#include "OdKitClasses.h"

// The drawing database adds its classes here as it grows.
void odkitRegisterDatabaseClasses() {}
void odkitUnregisterDatabaseClasses() {}
