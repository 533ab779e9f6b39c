#pragma once
// An entry of the kit's variable dictionary ("ODDB_SYSVARDICT" in the system
// registry): how a variable is read and written by name. The kit enters its
// header variables and its host's variables; a host may replace entries.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdResBuf.h"

class OdDbDatabase;

typedef OdResBufPtr (*OdSysVarGetFn)(const OdDbDatabase* pDb);
typedef void (*OdSysVarSetFn)(OdDbDatabase* pDb, const OdResBuf* pValue);
// Converts a value in place between the kit's form and the form of the
// command line: direction kToExternal turns an object id into a name,
// kToInternal a name into the id.
typedef void (*OdSysVarMapTypeFn)(OdDbDatabase* pDb, OdResBuf* pValue, int direction);

class ODKIT_API OdSysVarInfo : public OdRxObject {
  KIT_RX_DECLARE(OdSysVarInfo)
public:
  enum { kToExternal = 0, kToInternal = 1 };
  OdSysVarInfo() = default;
  OdSysVarGetFn m_getFn = nullptr;
  OdSysVarSetFn m_setFn = nullptr;
  OdSysVarMapTypeFn m_mapTypeFn = nullptr;
};
typedef OdSmartPtr<OdSysVarInfo> OdSysVarInfoPtr;

// The kit's variable dictionary; created when the kit starts.
ODKIT_API OdSmartPtr<class OdRxDictionary> odDbSysVarDictionary();
// The type-mapping function of variables that name symbol-table records
// (CLAYER, CELTYPE, TEXTSTYLE, DIMSTYLE...) and dictionary entries.
ODKIT_API void odDbMapTypeNamedId(OdDbDatabase* pDb, OdResBuf* pValue, int direction);
