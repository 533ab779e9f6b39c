#pragma once
// Whether an address is the record of an object of an open drawing (what an
// OdDbObjectId points to). A name that comes from outside the program (an
// add-in's entity name) is checked with it before it is used as an id.
#include "OdTypes.h"

ODKIT_API bool odDbIsStubAddress(const void* address);
