#pragma once
// One object's DXF filing as a chain of result buffers (points joined into
// one buffer, handles as handles): what a host's entity-data functions
// hand out and take back. The object files itself through its own
// dxfOutFields/dxfInFields, as it does in a file.
#include "OdDbObject.h"
#include "OdResBuf.h"

class ODKIT_API OdDbResBufFiling {
public:
  // The object's type (group 0) and its pairs, extended data included.
  static OdResBufPtr dxfOut(const OdDbObject* pObject, OdDb::DwgVersion version = OdDb::kDHL_CURRENT);
  // Reads the chain's pairs (a leading type pair is passed over) into the
  // object, which must be open for write; the handle and the owner stay
  // as they are. Names of records resolve in the object's drawing.
  static OdResult dxfIn(OdDbObject* pObject, const OdResBuf* pChain);
};
