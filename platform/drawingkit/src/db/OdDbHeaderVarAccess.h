#pragma once
// The table of header variables and the typed access the generated
// getters and setters go through.
#include "OdDbDatabase.h"
#include "OdDbDatabaseReactor.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderValue.h"
#include "OdDbHeaderVarIndex.h"
#include "OdSysVarInfo.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdError.h"

enum OdDbHvType {
  kHvBool, kHvInt8, kHvInt16, kHvInt32, kHvInt64, kHvDouble, kHvString, kHvPoint2d, kHvPoint3d, kHvVector3d,
  kHvDate, kHvCodePage, kHvLineWeight, kHvColor, kHvHandle, kHvNamedId, kHvRef
};
// What a named id names.
enum OdDbHvRefKind {
  kHvrNone, kHvrLayer, kHvrLinetype, kHvrTextStyle, kHvrDimStyle, kHvrUCS, kHvrBlock, kHvrMLineStyle,
  kHvrTableStyle, kHvrMLeaderStyle
};
enum { kHvfReadOnly = 1, kHvfComputed = 2 };
// The values a whole-number variable may take (the table's check= flag).
enum OdDbHvCheckKind { kHvcNone, kHvcRange, kHvcValues };
struct OdDbHvCheck {
  OdInt16 kind;
  OdInt64 low, high;
  const OdInt32* values;
  OdInt16 count;
  bool accepts(OdInt64 v) const
  {
    if (kind == kHvcRange)
      return v >= low && v <= high;
    if (kind == kHvcValues) {
      for (OdInt16 k = 0; k < count; ++k)
        if (values[k] == v)
          return true;
      return false;
    }
    return true;
  }
};

struct OdDbHeaderVarDef {
  const OdChar* name;
  const char* dxfName;
  OdInt16 type;
  OdInt16 refKind;
  OdInt16 code;        // -1: not in files
  OdInt16 dimCode;     // -1: no dimension variable; 0: not filed in styles
  OdInt16 minVer;      // AC number of the first version that has it; 0 never
  OdInt16 flags;
  const char* defEnglish;
  const char* defMetric;
  OdSysVarGetFn get;
  OdSysVarSetFn set;
  void (OdDbDatabaseReactor::*willChange)(const OdDbDatabase*);
  void (OdDbDatabaseReactor::*changed)(const OdDbDatabase*);
  OdDbHvCheck check;
};

extern const OdDbHeaderVarDef g_odDbHeaderVars[kHvCount];

// The AC number a file of the version names ($ACADVER), as minVer counts.
inline int odDbAcNumber(OdDb::DwgVersion version)
{
  switch (version) {
  case OdDb::vAC12: return 1009;
  case OdDb::vAC13: return 1012;
  case OdDb::vAC14: return 1014;
  case OdDb::vAC15: return 1015;
  case OdDb::vAC18: return 1018;
  case OdDb::vAC21: return 1021;
  case OdDb::vAC24: return 1024;
  case OdDb::vAC27: return 1027;
  default: return version < OdDb::vAC12 ? 1006 : 1032;
  }
}
extern const int g_odDbDimVarHeaderIndex[kDvCount];

// --- the generic core
// The index of a variable by name (any case), or -1.
int odDbHeaderVarIndex(const OdString& name);
int odDbHeaderVarIndexByDxfName(const char* dxfName, size_t length);
bool odDbHvEqual(int type, const OdDbHeaderValue& a, const OdDbHeaderValue& b);
void odDbHvWrite(OdDbDwgFiler* pFiler, int type, const OdDbHeaderValue& v);
OdDbHeaderValue odDbHvRead(OdDbDwgFiler* pFiler, int type);
// The default of a new drawing (parsed from the table once).
const OdDbHeaderValue& odDbHvDefault(int index, OdDb::MeasurementValue measurement);
// Checks a new value (raises OdError_InvalidSysvarValue).
void odDbHvValidate(const OdDbDatabase* db, int index, const OdDbHeaderValue& v);
// Stores a value: with notify the reactors and the editor hear about it,
// with undo the old value is recorded. Equal values change nothing.
void odDbHvAssign(OdDbDatabase* db, int index, const OdDbHeaderValue& v, bool notify, bool undo);
// Code page names of drawings ("ANSI_1252").
OdString odDbCodePageName(OdCodePageId cp);
// The record or entry a named-id variable of the kind names; null when the
// drawing has none of the name.
OdDbObjectId odDbHvNamedRecord(OdDbDatabase* db, int refKind, const OdString& name);
OdCodePageId odDbCodePageByName(const OdString& name);

// --- typed access
template <class T> struct OdDbHvTraits;
template <> struct OdDbHvTraits<bool> {
  static bool get(const OdDbHeaderValue& v) { return v.i != 0; }
  static void set(OdDbHeaderValue& v, bool x) { v.i = x ? 1 : 0; }
};
template <class I> struct OdDbHvIntTraits {
  static I get(const OdDbHeaderValue& v) { return I(v.i); }
  static void set(OdDbHeaderValue& v, I x) { v.i = OdInt64(x); }
};
template <> struct OdDbHvTraits<OdInt8> : OdDbHvIntTraits<OdInt8> {};
template <> struct OdDbHvTraits<OdInt16> : OdDbHvIntTraits<OdInt16> {};
template <> struct OdDbHvTraits<OdInt32> : OdDbHvIntTraits<OdInt32> {};
template <> struct OdDbHvTraits<OdInt64> : OdDbHvIntTraits<OdInt64> {};
template <> struct OdDbHvTraits<OdCodePageId> {
  static OdCodePageId get(const OdDbHeaderValue& v) { return OdCodePageId(v.i); }
  static void set(OdDbHeaderValue& v, OdCodePageId x) { v.i = x; v.s.empty(); }
};
template <> struct OdDbHvTraits<OdDb::LineWeight> {
  static OdDb::LineWeight get(const OdDbHeaderValue& v) { return OdDb::LineWeight(v.i); }
  static void set(OdDbHeaderValue& v, OdDb::LineWeight x) { v.i = x; }
};
template <> struct OdDbHvTraits<double> {
  static double get(const OdDbHeaderValue& v) { return v.d[0]; }
  static void set(OdDbHeaderValue& v, double x) { v.d[0] = x; }
};
template <> struct OdDbHvTraits<OdString> {
  static OdString get(const OdDbHeaderValue& v) { return v.s; }
  static void set(OdDbHeaderValue& v, const OdString& x) { v.s = x; }
};
template <> struct OdDbHvTraits<OdGePoint2d> {
  static OdGePoint2d get(const OdDbHeaderValue& v) { return OdGePoint2d(v.d[0], v.d[1]); }
  static void set(OdDbHeaderValue& v, const OdGePoint2d& x) { v.d[0] = x.x; v.d[1] = x.y; v.d[2] = 0; }
};
template <> struct OdDbHvTraits<OdGePoint3d> {
  static OdGePoint3d get(const OdDbHeaderValue& v) { return OdGePoint3d(v.d[0], v.d[1], v.d[2]); }
  static void set(OdDbHeaderValue& v, const OdGePoint3d& x) { v.d[0] = x.x; v.d[1] = x.y; v.d[2] = x.z; }
};
template <> struct OdDbHvTraits<OdGeVector3d> {
  static OdGeVector3d get(const OdDbHeaderValue& v) { return OdGeVector3d(v.d[0], v.d[1], v.d[2]); }
  static void set(OdDbHeaderValue& v, const OdGeVector3d& x) { v.d[0] = x.x; v.d[1] = x.y; v.d[2] = x.z; }
};
template <> struct OdDbHvTraits<OdDbDate> {
  static OdDbDate get(const OdDbHeaderValue& v)
  {
    OdDbDate d;
    d.setJulianDay(OdUInt32(v.i));
    d.setMsecsPastMidnight(OdUInt32(v.j));
    return d;
  }
  static void set(OdDbHeaderValue& v, const OdDbDate& x) { v.i = x.julianDay(); v.j = x.msecsPastMidnight(); }
};
template <> struct OdDbHvTraits<OdCmColor> {
  static OdCmColor get(const OdDbHeaderValue& v) { OdCmColor c; c.setColor(OdUInt32(v.i)); return c; }
  static void set(OdDbHeaderValue& v, const OdCmColor& x) { v.i = OdInt64(x.color()); }
};
template <> struct OdDbHvTraits<OdDbHandle> {
  static OdDbHandle get(const OdDbHeaderValue& v) { return OdDbHandle(OdUInt64(v.i)); }
  static void set(OdDbHeaderValue& v, const OdDbHandle& x) { v.i = OdInt64(OdUInt64(x)); }
};
template <> struct OdDbHvTraits<OdDbObjectId> {
  static OdDbObjectId get(const OdDbHeaderValue& v) { return OdDbObjectId(v.id); }
  static void set(OdDbHeaderValue& v, const OdDbObjectId& x) { v.id = static_cast<OdDbStub*>(x); v.s.empty(); }
};

// The handle seed is kept by the drawing itself.
OdDbHandle odDbHvHandseed(const OdDbDatabase* db);

template <class T> T odDbHvGet(const OdDbDatabase* db, int index)
{
  if (index == kHv_HANDSEED)
    return OdDbHvTraits<T>::get([&] { OdDbHeaderValue v; v.i = OdInt64(OdUInt64(odDbHvHandseed(db))); return v; }());
  return OdDbHvTraits<T>::get(db->impl()->hv(index));
}

template <class T> void odDbHvSet(OdDbDatabase* db, int index, const T& value)
{
  OdDbHeaderValue v = db->impl()->hv(index);
  OdDbHvTraits<T>::set(v, value);
  odDbHvValidate(db, index, v);
  odDbHvAssign(db, index, v, true, true);
}

template <class T> void odDbHvStore(OdDbDatabase* db, int index, const T& value, bool undo)
{
  OdDbHeaderValue v = db->impl()->hv(index);
  OdDbHvTraits<T>::set(v, value);
  odDbHvAssign(db, index, v, false, undo);
}

// --- result buffers of the variable dictionary
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, bool value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdInt8 value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdInt16 value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdInt32 value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdInt64 value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, double value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdString& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdGePoint2d& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdGePoint3d& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdGeVector3d& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdDbDate& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdCodePageId value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdDb::LineWeight value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdCmColor& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdDbHandle& value, int index);
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, const OdDbObjectId& value, int index);

// Raises OdError_InvalidSysvarValue for a buffer of the wrong kind.
template <class T> T odDbHvFromResBuf(OdDbDatabase* db, const OdResBuf* rb, int index);

// --- dimension styles
OdDbHeaderValue* odDbDimValues(const OdDbDimStyleTableRecord* rec);
template <class T> T odDbDimGet(const OdDbDimStyleTableRecord* rec, int dimIndex)
{
  rec->assertReadEnabled();
  return OdDbHvTraits<T>::get(odDbDimValues(rec)[dimIndex]);
}
template <class T> void odDbDimSet(OdDbDimStyleTableRecord* rec, int dimIndex, const T& value)
{
  rec->assertWriteEnabled();
  OdDbHvTraits<T>::set(odDbDimValues(rec)[dimIndex], value);
}
