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
  OdSysVarInfo(int restype, OdSysVarGetFn getFn, OdSysVarSetFn setFn, OdSysVarMapTypeFn mapTypeFn = nullptr)
    : m_getFn(getFn), m_setFn(setFn), m_mapTypeFn(mapTypeFn), m_restype(restype) {}
  ~OdSysVarInfo() override;

  OdSysVarGetFn getter() const { return m_getFn; }
  OdSysVarSetFn setter() const { return m_setFn; }
  OdSysVarMapTypeFn mapTypeFn() const { return m_mapTypeFn; }
  void setGetter(OdSysVarGetFn fn) { m_getFn = fn; }
  void setSetter(OdSysVarSetFn fn) { m_setFn = fn; }
  void setMapTypeFn(OdSysVarMapTypeFn fn) { m_mapTypeFn = fn; }
  // The result-buffer type the kit's own entry answers with (5000 unknown).
  int restype() const { return m_restype; }
  void setRestype(int restype) { m_restype = restype; }
  bool isReadOnly() const { return m_setFn == nullptr; }

  // The value through the getter; eNotApplicable without one.
  OdResBufPtr get(const OdDbDatabase* pDb) const;
  // Stores through the setter; eIsWriteProtected without one (a read-only
  // variable).
  void set(OdDbDatabase* pDb, const OdResBuf* pValue) const;

  OdSysVarGetFn m_getFn = nullptr;
  OdSysVarSetFn m_setFn = nullptr;
  OdSysVarMapTypeFn m_mapTypeFn = nullptr;
  int m_restype = 5000;
};
typedef OdSmartPtr<OdSysVarInfo> OdSysVarInfoPtr;

// The kit's variable dictionary; created when the kit starts.
ODKIT_API OdSmartPtr<class OdRxDictionary> odDbSysVarDictionary();
// The type-mapping function of variables that name symbol-table records
// (CLAYER, CELTYPE, TEXTSTYLE, DIMSTYLE...) and dictionary entries.
ODKIT_API void odDbMapTypeNamedId(OdDbDatabase* pDb, OdResBuf* pValue, int direction);
