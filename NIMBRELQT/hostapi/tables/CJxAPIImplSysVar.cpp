// System variables through the host interface: read and set by name in the
// interface's drawing through the kit's variable dictionary, with the
// values as one host item.
#include <CJxSetVarValidator.h>
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <CJxSystemServices.h>
#include <OdCmColor.h>
#include <OdDbSymbolTableRecord.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>
#include <cstring>
#include <exception>
#include <limits>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxAPIImpl", text); }

// The name of the symbol-table record an id names; empty when none.
OdString recordName(const OdDbObjectId& id)
{
  if (id.isNull())
    return OdString();
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  return record ? record->getName() : OdString();
}

// A colour as its host item: 256 by layer, 0 by block, the index, or the
// packed true colour.
bool colourItem(const OdCmColor& colour, krt_resbufW* out)
{
  switch (colour.colorMethod()) {
  case OdCmColor::kByLayer:
    out->restype = kRtShort;
    out->resval.rint = 256;
    return true;
  case OdCmColor::kByBlock:
    out->restype = kRtShort;
    out->resval.rint = 0;
    return true;
  case OdCmColor::kByACI:
    out->restype = kRtShort;
    out->resval.rint = colour.colorIndex();
    return true;
  case OdCmColor::kByColor:
    out->restype = kRtLong;
    out->resval.rlong = std::int32_t(colour.color());
    return true;
  default:
    return false;
  }
}

// The new value in the form the variable holds: numbers widen or narrow to
// the variable's kind, 2D and 3D points pass for each other. False when
// the value cannot be one of the variable's.
bool coerceTo(const OdResBuf* current, OdResBuf* value)
{
  const OdResBuf::ValueKind want = current->kind();
  const OdResBuf::ValueKind have = value->kind();
  const bool number = have == OdResBuf::kInt16 || have == OdResBuf::kInt32 || have == OdResBuf::kBool ||
                      have == OdResBuf::kInt64 || have == OdResBuf::kDouble;
  switch (want) {
  case OdResBuf::kDouble:
    if (!number)
      return false;
    if (have != OdResBuf::kDouble)
      value->setDouble(double(value->getInt64()));
    break;
  case OdResBuf::kInt16:
  case OdResBuf::kBool:
  case OdResBuf::kInt32:
  case OdResBuf::kInt64: {
    if (!number || have == OdResBuf::kDouble)
      return false;
    const OdInt64 v = have == OdResBuf::kInt16 ? value->getInt16() : value->getInt64();
    if (want == OdResBuf::kInt16) {
      if (v < -32768 || v > 32767)
        return false;
      value->setInt16(OdInt16(v));
    } else if (want == OdResBuf::kBool) {
      value->setBool(v != 0);
    } else if (want == OdResBuf::kInt32) {
      value->setInt32(OdInt32(v));
    } else {
      value->setInt64(v);
    }
    break;
  }
  case OdResBuf::kPoint:
    if (have != OdResBuf::kPoint)
      return false;
    if (current->restype() == kRtPoint2d)
      value->setPoint2d(value->getPoint2d());
    break;
  case OdResBuf::kString:
    if (have != OdResBuf::kString)
      return false;
    break;
  default:
    // Names of records and other kinds go as the kit reads them.
    return true;
  }
  value->setRestype(current->restype());
  return true;
}
} // namespace

int CJxAPIImpl::krt_getvarW(const wchar_t* name, krt_resbufW* out)
{
  // Reading ERRNO answers the number the last call left, not the one this
  // call starts with.
  const int lastError = GetERRNO();
  ResetVUDUZEZ();
  if (lastError && name && OdString(name).upper() == OdString(L"ERRNO"))
    SetERRNO(lastError);
  CJxDatabase* database = GetJxDatabase();
  if (!database || !name || !out)
    return kRtError;
  const OdString upper = OdString(name).upper();
  OdResBufPtr value;
  try {
    value = database->getSysVar(upper);
  } catch (const OdError&) {
    return kRtError;
  }
  if (value.isNull())
    return kRtError;
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  OdSysVarInfo* entry = dictionary ? dictionary->find(upper) : nullptr;
  if (!entry)
    return kRtError;
  if (entry->setter() && entry->mapTypeFn()) {
    try {
      entry->mapTypeFn()(database, value.get(), OdSysVarInfo::kToExternal);
    } catch (const OdError&) {
      return kRtError;
    }
  }

  std::memset(out, 0, sizeof(*out));
  // A colour variable's true colour comes from the kit as its red, green
  // and blue; the interface hands out the packed colour.
  if (entry->restype() == kRtColor && value->restype() == 420) {
    const OdUInt32 rgb = OdUInt32(value->getInt64());
    if (!colourItem(OdCmColor::fromRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb)), out))
      return kRtError;
    out->rbnext = nullptr;
    return kRtNormal;
  }
  switch (value->restype()) {
  case 280:
    out->restype = kRtShort;
    out->resval.rint = short(static_cast<signed char>(value->getInt16()));
    break;
  case 290:
    out->restype = kRtShort;
    out->resval.rint = value->getBool() ? 1 : 0;
    break;
  case 330:
  case kRtEntName: {
    // A record named by the id, or by the handle the kit keeps.
    OdDbObjectId id = value->getObjectId();
    if (id.isNull() && value->kind() == OdResBuf::kHandle)
      id = database->getOdDbObjectId(OdDbHandle(value->getHandle()));
    const OdString text = value->kind() == OdResBuf::kString ? value->getString() : recordName(id);
    out->restype = kRtString;
    out->resval.rstring = string_duplicateW(text.c_str());
    if (!out->resval.rstring)
      return kRtError;
    break;
  }
  case kRtReal:
  case kRtAngle:
  case kRtOrientation:
    out->restype = kRtReal;
    out->resval.rreal = value->getDouble();
    break;
  case kRtPoint2d: {
    const OdGePoint3d p = value->getPoint3d();
    out->restype = kRtPoint2d;
    out->resval.rpoint[0] = p.x;
    out->resval.rpoint[1] = p.y;
    out->resval.rpoint[2] = 0.0;
    break;
  }
  case kRtShort:
    out->restype = kRtShort;
    out->resval.rint = value->kind() == OdResBuf::kBool ? (value->getBool() ? 1 : 0) : value->getInt16();
    break;
  case kRtString:
    out->restype = kRtString;
    out->resval.rstring = string_duplicateW(value->getString().c_str());
    if (!out->resval.rstring)
      return kRtError;
    break;
  case kRtPoint3d: {
    const OdGePoint3d p = value->getPoint3d();
    out->restype = kRtPoint3d;
    out->resval.rpoint[0] = p.x;
    out->resval.rpoint[1] = p.y;
    out->resval.rpoint[2] = p.z;
    break;
  }
  case kRtLong:
    out->restype = kRtLong;
    out->resval.rlong = value->getInt32();
    break;
  case 5031: {
    // A 64-bit value (REQUIREDVERSIONS) as the interface's integer when it
    // fits one, else as a real, never cut to its low bits.
    const OdInt64 n = value->getInt64();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
      out->restype = kRtLong;
      out->resval.rlong = std::int32_t(n);
    } else {
      out->restype = kRtReal;
      out->resval.rreal = double(n);
    }
    break;
  }
  case kRtColor: {
    OdCmColor colour;
    colour.setColor(OdUInt32(value->getInt64()));
    if (!colourItem(colour, out))
      return kRtError;
    break;
  }
  default:
    return kRtError;
  }
  out->rbnext = nullptr;
  return kRtNormal;
}

int CJxAPIImpl::krt_getvarA(const char* name, krt_resbufA* out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  krt_resbufW wide;
  std::memset(&wide, 0, sizeof(wide));
  const int rc = krt_getvarW(Conv(name).c_str(), &wide);
  if (rc == kRtNormal) {
    ConvertToA(&wide, out);
    out->rbnext = nullptr;
  }
  if (wide.restype == kRtString)
    krt_strfreeW(wide.resval.rstring);
  return rc;
}

int CJxAPIImpl::krt_setvarW(const wchar_t* name, const krt_resbufW* value)
{
  ResetVUDUZEZ();
  OdResBufPtr newValue;
  const int converted = GetResBufHVW(value, newValue, 1);
  if (converted != kRtNormal)
    return converted;
  CJxDatabase* database = GetJxDatabase();
  if (!database || !name || newValue.isNull())
    return kRtError;
  const OdString upper = OdString(name).upper();
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  OdSysVarInfo* entry = dictionary ? dictionary->find(upper) : nullptr;
  if (!entry)
    return kRtError;
  try {
    OdResBufPtr current = database->getSysVar(upper);
    if (current.isNull())
      return kRtError;
    if (!entry->setter()) {
      if (CJxSystemServices* services = GetJxSystemServices())
        services->WriteLine(CJxString(tr("%1 is read only.\n").arg(QString::fromStdWString(upper.str()))), nullptr);
      return kRtNil;
    }
    // A colour given by its index goes to the kit as the colour's text.
    const bool colour = entry->restype() == kRtColor || current->restype() == kRtColor;
    if (colour && value->restype == kRtShort) {
      const OdInt16 index = newValue->getInt16();
      const OdString text = index == 256 ? OdString(L"BYLAYER") : index == 0 ? OdString(L"BYBLOCK")
                                                                              : OdString(std::to_wstring(index));
      newValue = OdResBuf::newRb(kRtString, text);
    } else if (colour && newValue->kind() == OdResBuf::kString) {
      // A colour given as its text ("3", "BYLAYER") is the kit's to read.
    } else if (!coerceTo(current.get(), newValue.get())) {
      return kRtError;
    }
    if (entry->mapTypeFn())
      entry->mapTypeFn()(database, newValue.get(), OdSysVarInfo::kToInternal);
    // A variable set to the value it holds is left as it is, whatever the
    // rules say of that value (a folder since removed stays named).
    if (*newValue == *current)
      return kRtNormal;
    // The application's rules for the variable's values.
    if (CJxSetVarValidator* validator = CJxSetVarValidator::GetValidator())
      if (!validator->IsValid(upper, newValue.get(), database))
        return kRtError;
    StartUndo();
    database->setSysVar(upper, newValue.get());
  } catch (const OdError&) {
    // Refused by the variable, or a listener to its change failed.
    return kRtError;
  } catch (const std::exception&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_setvarA(const char* name, const krt_resbufA* value)
{
  ResetVUDUZEZ();
  if (!value)
    return kRtError;
  krt_resbufA first;
  std::memcpy(&first, value, sizeof(first));
  first.rbnext = nullptr;
  krt_resbufW* wide = ConvertToW(&first, 0);
  if (!wide)
    return kRtError;
  const int rc = krt_setvarW(Conv(name).c_str(), wide);
  krt_relrbW(wide);
  return rc;
}
