#pragma once
// The reactors added to a drawing (OdDbDatabase::addReactor), first added
// first, each once: for the ones that tell a drawing's reactors of changes
// the kit does not make itself.
#include "OdRxObject.h"
#include <vector>

class OdDbDatabase;
class OdDbDatabaseReactor;

ODKIT_API const std::vector<OdDbDatabaseReactor*>& odDbDatabaseReactors(const OdDbDatabase* database);
