#include "OdDbDxfFiler.h"
#include "OdDbDatabase.h"
#include "OdDbSymbolTable.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbObject.h"
#include "OdDbObjectExtra.h"
#include "dxf/OdDbSubclassTags.h"
#include <cmath>

KIT_RX_DEFINE(OdDbDxfFiler, OdDbFiler, KIT_RX_NO_CREATOR)

namespace {
const double kPi = 3.14159265358979323846;
}

OdDxfCodeType odDxfCodeType(int code)
{
  if (code < 0) return kDxfString;
  if (code <= 4) return kDxfString;
  if (code == 5) return kDxfHandle;
  if (code <= 9) return kDxfString;
  if (code < 60) return kDxfDouble;
  if (code < 80) return kDxfInt16;
  if (code < 90) return kDxfInt16;
  if (code < 100) return kDxfInt32;
  if (code <= 102) return kDxfString;
  if (code == 105) return kDxfHandle;
  if (code < 110) return kDxfString;
  if (code < 150) return kDxfDouble;
  if (code < 160) return kDxfDouble;
  if (code < 170) return kDxfInt64;
  if (code < 180) return kDxfInt16;
  if (code < 210) return kDxfInt16;
  if (code < 240) return kDxfDouble;
  if (code < 270) return kDxfInt16;
  if (code < 280) return kDxfInt16;
  if (code < 290) return kDxfInt8;
  if (code < 300) return kDxfBool;
  if (code < 310) return kDxfString;
  if (code < 320) return kDxfBinary;
  if (code < 370) return kDxfHandle;
  if (code < 390) return kDxfInt16;
  if (code < 400) return kDxfHandle;
  if (code < 410) return kDxfInt16;
  if (code < 420) return kDxfString;
  if (code < 430) return kDxfInt32;
  if (code < 440) return kDxfString;
  if (code < 460) return kDxfInt32;
  if (code < 470) return kDxfDouble;
  if (code < 480) return kDxfString;
  if (code < 482) return kDxfHandle;
  if (code == 999) return kDxfString;
  if (code < 1000) return kDxfString;
  if (code == 1004) return kDxfBinary;
  if (code == 1005) return kDxfHandle;
  if (code < 1010) return kDxfString;
  if (code < 1060) return kDxfDouble;
  if (code < 1071) return kDxfInt16;
  if (code == 1071) return kDxfInt32;
  return kDxfString;
}

bool odDxfIsPointCode(int code)
{
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013);
}

double OdDbDxfFiler::rdAngle() { return rdDouble() * kPi / 180.0; }

void OdDbDxfFiler::wrAngle(int groupCode, double radians, int precision)
{
  double degrees = radians * 180.0 / kPi;
  // Angles computed in radians give 89.99999999999999 for 90 degrees; the
  // file holds what the user drew.
  const double rounded = std::round(degrees * 1e9) / 1e9;
  if (std::fabs(rounded - degrees) < 1e-11)
    degrees = rounded;
  wrDouble(groupCode, degrees, precision);
}

void OdDbDxfFiler::rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target)
{
  const OdString name = rdString();
  target.setNull();
  OdDbDatabase* db = database();
  if (!db || name.isEmpty())
    return;
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getSymbolTableId(table).openObject().get());
  if (!t.isNull())
    target = t->getAt(name);
}

void OdDbDxfFiler::wrSymbolName(int groupCode, const OdDbObjectId& id)
{
  if (id.isNull())
    return;
  OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
  if (!r.isNull())
    wrString(groupCode, r->getName());
}

OdResBufPtr OdDbDxfFiler::rdResBuf()
{
  const int code = currentCode();
  OdResBufPtr rb = OdResBuf::newRb(code);
  if (odDxfIsPointCode(code)) {
    rb->setPoint3d(rdPoint3d());
    return rb;
  }
  switch (odDxfCodeType(code)) {
  case kDxfDouble: rb->setDouble(rdDouble()); break;
  case kDxfInt8:
  case kDxfInt16: rb->setInt16(rdInt16()); break;
  case kDxfInt32: rb->setInt32(rdInt32()); break;
  case kDxfInt64: rb->setInt64(rdInt64()); break;
  case kDxfBool: rb->setBool(rdBool()); break;
  case kDxfHandle: rb->setHandle(OdUInt64(rdHandle())); break;
  case kDxfBinary: {
    std::vector<OdUInt8> bytes;
    rdBinaryChunk(bytes);
    rb->setBinaryChunk(bytes);
    break;
  }
  default: rb->setString(rdString()); break;
  }
  return rb;
}

void OdDbDxfFiler::wrResBuf(const OdResBuf* rb)
{
  if (!rb)
    return;
  const int code = rb->restype();
  switch (rb->kind()) {
  case OdResBuf::kString: wrString(code, rb->getString()); break;
  case OdResBuf::kInt16: wrInt16(code, rb->getInt16()); break;
  case OdResBuf::kInt32: wrInt32(code, rb->getInt32()); break;
  case OdResBuf::kInt64: wrInt64(code, rb->getInt64()); break;
  case OdResBuf::kDouble: wrDouble(code, rb->getDouble()); break;
  case OdResBuf::kPoint:
    if (odDxfIsPointCode(code))
      wrPoint3d(code, rb->getPoint3d());
    else
      wrDouble(code, rb->getPoint3d().x);
    break;
  case OdResBuf::kBool: wrBool(code, rb->getBool()); break;
  case OdResBuf::kHandle: wrHandle(code, OdDbHandle(rb->getHandle())); break;
  case OdResBuf::kBinary: wrBinaryChunk(code, rb->getBinaryChunk().data(), OdUInt32(rb->getBinaryChunk().size())); break;
  default: break;
  }
}

std::vector<OdDbDxfFiler::KeptItem> OdDbDxfFiler::keptItems(const OdDbObject* pObject)
{
  std::vector<KeptItem> items;
  const OdDbObjectExtra* x = pObject ? pObject->extra() : nullptr;
  if (!x)
    return items;
  for (size_t i = 0; i < x->kept.size(); ++i)
    items.push_back(KeptItem{x->kept.tag(i), x->kept.code(i), x->kept.text(i)});
  return items;
}

void OdDbDxfFiler::keepItemWith(OdDbObject* pObject, int code, const std::string& utf8Value, int tag)
{
  if (pObject)
    pObject->ensureExtra()->kept.append(code, utf8Value, tag);
}

int OdDbDxfFiler::subclassTag(const std::string& subclassName)
{
  return subclassName.empty() ? 0 : odDbSubclassTag(subclassName);
}
