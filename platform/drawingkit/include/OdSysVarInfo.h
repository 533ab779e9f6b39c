#pragma once
// An entry of the kit's system-variable dictionary: how one variable is read
// and written by name. The functions get the drawing the request is for
// (null for a request without a drawing).
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdResBuf.h"
#include "OdResult.h"

class OdDbDatabase;

typedef OdSmartPtr<OdResBuf> (*OdSysVarGetFn)(const OdDbDatabase* pDb);
typedef void (*OdSysVarSetFn)(OdDbDatabase* pDb, const OdResBuf* pValue);
// Converts a value in place between its stored and its shown form (a
// layout's object id and its name, say), in the direction the kit asks for.
typedef OdResult (*OdSysVarMapTypeFn)(OdDbDatabase* pDb, OdResBuf* pValue, int direction);

class ODKIT_API OdSysVarInfo : public OdRxObject {
  KIT_RX_DECLARE(OdSysVarInfo)
public:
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

  // Result-buffer type of the value (5003 short, 5001 real, 5005 text, ...);
  // 5000 when the entry does not say.
  int restype() const { return m_restype; }
  void setRestype(int restype) { m_restype = restype; }
  bool isReadOnly() const { return m_setFn == nullptr; }

  // The value through the getter; eNotApplicable when the entry has none.
  OdSmartPtr<OdResBuf> get(const OdDbDatabase* pDb) const;
  // The value through the setter; eIsWriteProtected when the entry has none.
  // Whatever the setter raises passes on.
  void set(OdDbDatabase* pDb, const OdResBuf* pValue) const;

private:
  OdSysVarGetFn m_getFn = nullptr;
  OdSysVarSetFn m_setFn = nullptr;
  OdSysVarMapTypeFn m_mapTypeFn = nullptr;
  int m_restype = 5000;
};
typedef OdSmartPtr<OdSysVarInfo> OdSysVarInfoPtr;
