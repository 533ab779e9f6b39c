/*
 * Holds one value of a changing type and carries it between result buffers, DWG filers and C++
 * types. m_kind says which field counts: m_string, m_double, m_point, m_id, m_date, or m_int,
 * which the boolean, integer, code page, line weight and proxy image kinds share. The constructor
 * and GetResBuf() translate from and to OdResBuf, and Write() and Read() must agree on one layout.
 * The conversion operators check the kind and throw OdError where the value does not fit; those to
 * whole numbers and enumerations go through integer().
 */
#include "CJxResBufVariant.h"
#include "CJxDatabase.h"
#include <OdCharMapper.h>
#include <OdDbDwgFiler.h>
#include <OdError.h>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <limits>

CJxResBufVariant::~CJxResBufVariant() = default;

CJxResBufVariant::CJxResBufVariant(OdSmartPtr<OdResBuf> resBuf, const CJxDatabase* database)
{
  if (resBuf.isNull())
    return;
  // The buffer's kind chooses the field, and its restype only settles what the kind leaves open:
  // an 8-bit against a 16-bit integer, and a 2D against a 3D point.
  const int type = resBuf->restype();
  switch (resBuf->kind()) {
  case OdResBuf::kNone:
    break;
  case OdResBuf::kString:
    m_kind = kString;
    m_string = resBuf->getString();
    break;
  case OdResBuf::kBool:
    m_kind = kBool;
    m_int = resBuf->getBool() ? 1 : 0;
    break;
  case OdResBuf::kInt16:
    m_kind = type == kGroupInt8 ? kInt8 : kInt16;
    m_int = resBuf->getInt16();
    break;
  case OdResBuf::kInt32:
    m_kind = kInt32;
    m_int = resBuf->getInt32();
    break;
  case OdResBuf::kHandle:
    // An object named by its handle is the drawing's object of that handle.
    if (database) {
      m_kind = kObjectId;
      m_id = const_cast<CJxDatabase*>(database)->getOdDbObjectId(OdDbHandle(resBuf->getHandle()));
      break;
    }
    // Without a database the handle cannot be resolved and is kept as a plain number.
    [[fallthrough]];
  case OdResBuf::kInt64:
    // A value from 0 to 4294967295 becomes kUInt32, even a small one such as 5; the rest is tried
    // as kInt32. So -1 is kInt32, while 4294967296 fits neither and throws eOutOfRange.
    m_kind = (resBuf->getInt64() >= 0 && resBuf->getInt64() <= OdInt64(std::numeric_limits<OdUInt32>::max())) ? kUInt32 : kInt32;
    m_int = resBuf->getInt64();
    if (m_kind == kInt32 && (m_int < std::numeric_limits<OdInt32>::min() || m_int > std::numeric_limits<OdInt32>::max()))
      throw OdError(eOutOfRange);
    break;
  case OdResBuf::kDouble:
    m_kind = kDouble;
    m_double = resBuf->getDouble();
    break;
  case OdResBuf::kPoint:
    m_kind = type == kRtPoint2d ? kPoint2d : kPoint3d;
    m_point = resBuf->getPoint3d();
    break;
  case OdResBuf::kObjectId:
    m_kind = kObjectId;
    m_id = resBuf->getObjectId();
    break;
  default:
    throw OdError(eInvalidResBuf);
  }
}

OdSmartPtr<OdResBuf> CJxResBufVariant::GetResBuf() const
{
  OdResBufPtr rb = OdResBuf::newRb(kRtNone);
  switch (m_kind) {
  case kNone:
    break;
  case kBool:
  case kInt16:
  case kCodePage:
  case kLineWeight:
  case kProxyImage:
    // The five kinds share one restype, so the buffer no longer tells a line weight or a code page
    // from a plain short.
    rb->setRestype(kRtShort);
    rb->setInt16(OdInt16(m_int));
    break;
  case kInt8:
    rb->setRestype(kGroupInt8);
    rb->setInt16(OdInt16(m_int));
    break;
  case kInt32:
    rb->setRestype(kRtLong);
    rb->setInt32(OdInt32(m_int));
    break;
  case kUInt32:
    rb->setRestype(kRtLong);
    // Set as 64 bits because values above 2147483647 would not fit setInt32(). The constructor
    // makes kUInt32 again of a 64-bit value in this range.
    rb->setInt64(m_int);
    break;
  case kDouble:
    rb->setRestype(kRtReal);
    rb->setDouble(m_double);
    break;
  case kDate:
    rb->setRestype(kRtReal);
    // The date leaves as a real number, day and time in one; operator OdDbDate() turns such a
    // number back into a date.
    rb->setDouble(m_date.julianFraction());
    break;
  case kString:
    rb->setRestype(kRtString);
    rb->setString(m_string);
    break;
  case kPoint2d:
    rb->setRestype(kRtPoint2d);
    rb->setPoint3d(m_point);
    break;
  case kPoint3d:
  case kVector3d:
    // A vector leaves as a point, so its kind is lost on this way, though not through Write() and
    // Read().
    rb->setRestype(kRtPoint3d);
    rb->setPoint3d(m_point);
    break;
  case kObjectId:
    rb->setRestype(kGroupObjectId);
    rb->setObjectId(m_id);
    break;
  }
  return rb;
}

void CJxResBufVariant::Write(OdDbDwgFiler* filer) const
{
  // The kind goes first, as Read() needs it to know what follows. Its number is part of the stored
  // data, so renumbering Kind would change the meaning of data already written.
  filer->wrInt16(OdInt16(m_kind));
  switch (m_kind) {
  case kNone:
    break;
  case kString:
    filer->wrString(m_string);
    break;
  case kDouble:
    filer->wrDouble(m_double);
    break;
  case kPoint2d:
  case kPoint3d:
  case kVector3d:
    // A 2D point writes its z as well, so the three kinds share one layout of three doubles.
    filer->wrDouble(m_point.x);
    filer->wrDouble(m_point.y);
    filer->wrDouble(m_point.z);
    break;
  case kObjectId:
    filer->wrSoftPointerId(m_id);
    break;
  case kDate:
    filer->wrInt32(OdInt32(m_date.julianDay()));
    filer->wrInt32(OdInt32(m_date.msecsPastMidnight()));
    break;
  default:
    // Every kind held in m_int takes 64 bits here, even a boolean, and Read() relies on that in
    // its own default case.
    filer->wrInt64(m_int);
    break;
  }
}

void CJxResBufVariant::Read(OdDbDwgFiler* filer)
{
  const OdInt16 kind = filer->rdInt16();
  // Checked before the cast and before the reset below, so a bad number throws and leaves the old
  // value as it was. The test takes kNone and kProxyImage as the two ends of Kind.
  if (kind < kNone || kind > kProxyImage)
    throw OdError(eInvalidFiler);
  *this = CJxResBufVariant();
  m_kind = Kind(kind);
  switch (m_kind) {
  case kNone:
    break;
  case kString:
    m_string = filer->rdString();
    break;
  case kDouble:
    m_double = filer->rdDouble();
    break;
  case kPoint2d:
  case kPoint3d:
  case kVector3d:
    m_point.x = filer->rdDouble();
    m_point.y = filer->rdDouble();
    m_point.z = filer->rdDouble();
    break;
  case kObjectId:
    m_id = filer->rdSoftPointerId();
    break;
  case kDate: {
    // The day comes before the milliseconds, in the order Write() put them.
    const OdUInt32 day = OdUInt32(filer->rdInt32());
    const OdUInt32 msec = OdUInt32(filer->rdInt32());
    m_date.setJulianDay(day);
    m_date.setMsecsPastMidnight(msec);
    break;
  }
  default:
    m_int = filer->rdInt64();
    break;
  }
}

// Gives the value as a whole number within low and high, both included. A wrong kind or an
// unreadable value throws eInvalidResBuf, and a number outside the bounds throws eOutOfRange: for
// 8 bits, 127 passes and 128 does not.
OdInt64 CJxResBufVariant::integer(OdInt64 low, OdInt64 high) const
{
  OdInt64 v = 0;
  switch (m_kind) {
  case kBool:
  case kInt8:
  case kInt16:
  case kInt32:
  case kUInt32:
  case kCodePage:
  case kLineWeight:
  case kProxyImage:
    v = m_int;
    break;
  case kDouble:
    // Nothing is rounded: 3.0 gives 3, while 2.5, a NaN or an infinity throws.
    if (!std::isfinite(m_double) || m_double != std::floor(m_double))
      throw OdError(eInvalidResBuf);
    if (m_double < double(low) || m_double > double(high))
      throw OdError(eOutOfRange);
    v = OdInt64(m_double);
    break;
  case kString: {
    const std::wstring& s = m_string.str();
    if (s.empty())
      throw OdError(eInvalidResBuf);
    wchar_t* end = nullptr;
    // wcstoll() sets errno when the number overflows but does not clear it on success, so an older
    // error would otherwise be taken for its own.
    errno = 0;
    const long long parsed = std::wcstoll(s.c_str(), &end, 10);
    // The whole string has to be the number: "12" gives 12, and "12a" stops at the letter and
    // throws.
    if (errno != 0 || !end || *end != 0)
      throw OdError(eInvalidResBuf);
    v = parsed;
    break;
  }
  default:
    throw OdError(eInvalidResBuf);
  }
  if (v < low || v > high)
    throw OdError(eOutOfRange);
  return v;
}

// With the full 64-bit range as bounds, any nonzero whole number is true. The string "0" is false,
// but 0.5 and an empty variant throw.
CJxResBufVariant::operator bool() const { return integer(std::numeric_limits<OdInt64>::min(), std::numeric_limits<OdInt64>::max()) != 0; }
CJxResBufVariant::operator signed char() const { return static_cast<signed char>(integer(-128, 127)); }
CJxResBufVariant::operator short() const { return static_cast<short>(integer(-32768, 32767)); }
CJxResBufVariant::operator int() const
{
  return static_cast<int>(integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
CJxResBufVariant::operator unsigned int() const
{
  return static_cast<unsigned int>(integer(0, OdInt64(std::numeric_limits<unsigned int>::max())));
}
CJxResBufVariant::operator OdCodePageId() const
{
  if (m_kind == kString) {
    const OdCodePageId id = OdCharMapper::nameToCodepageId(m_string);
    // CP_UNDEFINED is accepted only when the string is that code page's own name, in upper or
    // lower case; for another string it counts as a failed lookup.
    if (id == CP_UNDEFINED && m_string.iCompare(OdCharMapper::codepageIdToName(CP_UNDEFINED)) != 0)
      throw OdError(eInvalidResBuf);
    return id;
  }
  return OdCodePageId(integer(0, 0x7FFF));
}
CJxResBufVariant::operator OdDb::LineWeight() const { return OdDb::LineWeight(integer(-32768, 32767)); }
CJxResBufVariant::operator OdDb::ProxyImage() const { return OdDb::ProxyImage(integer(-32768, 32767)); }

CJxResBufVariant::operator double() const
{
  switch (m_kind) {
  case kDouble:
    return m_double;
  case kDate:
    return m_date.julianFraction();
  case kString: {
    const std::wstring& s = m_string.str();
    wchar_t* end = nullptr;
    // An empty string is refused, and so is trailing text: "1.5" passes, "1.5x" does not. The
    // decimal sign wcstod() expects follows the C locale.
    const double v = s.empty() ? 0.0 : std::wcstod(s.c_str(), &end);
    if (s.empty() || !end || *end != 0)
      throw OdError(eInvalidResBuf);
    return v;
  }
  default:
    // The integer kinds arrive here; beyond 2 to the power of 53 a double can no longer hold each
    // whole number exactly. An empty variant throws in integer().
    return double(integer(std::numeric_limits<OdInt64>::min(), std::numeric_limits<OdInt64>::max()));
  }
}

CJxResBufVariant::operator OdString() const
{
  switch (m_kind) {
  case kString:
    return m_string;
  case kNone:
    return OdString();
  default:
    throw OdError(eInvalidResBuf);
  }
}

CJxResBufVariant::operator OdGePoint2d() const
{
  // Points and vectors stand in for each other in these three conversions; this one drops z.
  if (m_kind != kPoint2d && m_kind != kPoint3d && m_kind != kVector3d)
    throw OdError(eInvalidResBuf);
  return OdGePoint2d(m_point.x, m_point.y);
}

CJxResBufVariant::operator OdGePoint3d() const
{
  if (m_kind != kPoint2d && m_kind != kPoint3d && m_kind != kVector3d)
    throw OdError(eInvalidResBuf);
  return m_point;
}

CJxResBufVariant::operator OdGeVector3d() const
{
  if (m_kind != kPoint2d && m_kind != kPoint3d && m_kind != kVector3d)
    throw OdError(eInvalidResBuf);
  return OdGeVector3d(m_point.x, m_point.y, m_point.z);
}

CJxResBufVariant::operator OdDbObjectId() const
{
  // An empty variant gives a null id instead of throwing, unlike the point and number conversions.
  if (m_kind == kNone)
    return OdDbObjectId();
  if (m_kind != kObjectId)
    throw OdError(eInvalidResBuf);
  return m_id;
}

CJxResBufVariant::operator OdDbDate() const
{
  if (m_kind == kDate)
    return m_date;
  OdTimeStamp t;
  // Any other kind is first read as a double and taken as a Julian day with its fraction, so a
  // numeric string works too, and what cannot be a number throws.
  t.setJulianFraction(double(*this));
  return t;
}

bool CJxResBufVariant::operator==(const CJxResBufVariant& o) const
{
  // Kinds are not converted for the comparison: 5 as kInt16 differs from 5 as kInt32.
  if (m_kind != o.m_kind)
    return false;
  switch (m_kind) {
  case kNone:
    return true;
  case kString:
    return m_string == o.m_string;
  case kDouble:
    return m_double == o.m_double;
  case kPoint2d:
  case kPoint3d:
  case kVector3d:
    return m_point == o.m_point;
  case kObjectId:
    return m_id == o.m_id;
  case kDate:
    return m_date == o.m_date;
  default:
    return m_int == o.m_int;
  }
}
