#pragma once
// One typed system-variable value, convertible between the program's value
// types, the kit's result buffers and a drawing filer (the old value of an
// undo record). A value keeps its kind; converting to another type of the
// same family (integers among themselves, reals, points) is allowed, and a
// value that does not fit the type asked for raises OdError.
#include "JxKernelExport.h"
#include "JxResBufCodes.h"
#include <OdDb.h>
#include <OdDbDate.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdResBuf.h>
#include <OdString.h>
#include <OdTypes.h>

class CJxDatabase;
class OdDbDwgFiler;

class JXKERNEL_API CJxResBufVariant {
public:
  // The group codes that 8-bit integers and object ids are kept under; every
  // other value goes by its type code (JxResBufCodes.h).
  enum { kGroupInt8 = 280, kGroupObjectId = 330 };
  // What the variant holds.
  enum Kind : OdInt16 {
    kNone = 0, kBool, kInt8, kInt16, kInt32, kUInt32, kDouble, kString, kPoint2d, kPoint3d, kVector3d,
    kObjectId, kDate, kCodePage, kLineWeight, kProxyImage
  };

  CJxResBufVariant() = default;
  CJxResBufVariant(bool v) : m_kind(kBool), m_int(v ? 1 : 0) {}
  CJxResBufVariant(signed char v) : m_kind(kInt8), m_int(v) {}
  CJxResBufVariant(short v) : m_kind(kInt16), m_int(v) {}
  CJxResBufVariant(int v) : m_kind(kInt32), m_int(v) {}
  CJxResBufVariant(unsigned int v) : m_kind(kUInt32), m_int(v) {}
  CJxResBufVariant(double v) : m_kind(kDouble), m_double(v) {}
  CJxResBufVariant(OdDb::LineWeight v) : m_kind(kLineWeight), m_int(int(v)) {}
  CJxResBufVariant(OdDb::ProxyImage v) : m_kind(kProxyImage), m_int(int(v)) {}
  CJxResBufVariant(OdCodePageId v) : m_kind(kCodePage), m_int(int(v)) {}
  CJxResBufVariant(const OdString& v) : m_kind(kString), m_string(v) {}
  CJxResBufVariant(const OdGePoint2d& v) : m_kind(kPoint2d), m_point(v.x, v.y, 0.0) {}
  CJxResBufVariant(const OdGePoint3d& v) : m_kind(kPoint3d), m_point(v) {}
  CJxResBufVariant(const OdGeVector3d& v) : m_kind(kVector3d), m_point(v.x, v.y, v.z) {}
  CJxResBufVariant(const OdDbObjectId& v) : m_kind(kObjectId), m_id(v) {}
  CJxResBufVariant(const OdTimeStamp& v) : m_kind(kDate), m_date(v) {}
  // The value a result buffer carries; the database is the drawing that came
  // with it. A null buffer gives an empty variant.
  CJxResBufVariant(OdSmartPtr<OdResBuf> resBuf, const CJxDatabase* database);
  ~CJxResBufVariant();

  Kind kind() const { return m_kind; }
  // A new result buffer holding the value.
  OdSmartPtr<OdResBuf> GetResBuf() const;
  // Writes the kind and the value; Read gives back exactly what Write wrote.
  void Write(OdDbDwgFiler* filer) const;
  void Read(OdDbDwgFiler* filer);

  // The value as a type. Integers convert among each other while the value
  // fits (eOutOfRange otherwise), a whole real becomes an integer, text that
  // is a number becomes that number; anything else raises eInvalidResBuf.
  operator bool() const;
  operator signed char() const;
  operator short() const;
  operator int() const;
  operator unsigned int() const;
  operator double() const;
  operator OdString() const;
  operator OdGePoint2d() const;
  operator OdGePoint3d() const;
  operator OdGeVector3d() const;
  operator OdDbObjectId() const;
  operator OdDbDate() const;
  operator OdCodePageId() const;
  operator OdDb::LineWeight() const;
  operator OdDb::ProxyImage() const;

  bool operator==(const CJxResBufVariant& other) const;
  bool operator!=(const CJxResBufVariant& other) const { return !(*this == other); }

private:
  OdInt64 integer(OdInt64 low, OdInt64 high) const;

  Kind m_kind = kNone;
  OdInt64 m_int = 0;
  double m_double = 0.0;
  OdString m_string;
  OdGePoint3d m_point;
  OdDbObjectId m_id;
  OdTimeStamp m_date;
};
