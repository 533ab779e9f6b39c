/*
 * Converts host variables to result buffers and back. Writing picks a buffer type from the C++
 * type; reading goes mostly through one integer helper that checks kind and range before the value
 * is narrowed, so a bad value raises an error instead of wrapping. Doubles, strings and line
 * weights add rules of their own.
 */
#include "OdDbHostVarAccess.h"
#include <cmath>
#include <climits>

namespace {
// Being noreturn lets callers end on a refusal without a return value, and lets the switch below
// leave v unset in its default case.
[[noreturn]] void refuse(const OdChar* name) { throw OdError_InvalidSysvarValue(OdString(name)); }

// Takes an integer, boolean or whole-numbered double buffer and returns its value if it lies from
// lo to hi, both included. A null buffer or another kind is refused.
OdInt64 integer(const OdResBuf* rb, const OdChar* name, OdInt64 lo, OdInt64 hi)
{
  if (!rb)
    refuse(name);
  OdInt64 v;
  switch (rb->kind()) {
  case OdResBuf::kInt16: case OdResBuf::kInt32: case OdResBuf::kInt64: case OdResBuf::kBool: v = rb->getInt64(); break;
  case OdResBuf::kDouble:
    // A double 2.0 passes as 2, while 2.5 is refused rather than rounded.
    if (rb->getDouble() != std::floor(rb->getDouble()))
      refuse(name);
    v = OdInt64(rb->getDouble());
    break;
  default: refuse(name);
  }
  if (v < lo || v > hi)
    refuse(name);
  return v;
}
} // namespace

OdResBufPtr odDbHostVarToResBuf(bool value) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setBool(value); return rb; }
OdResBufPtr odDbHostVarToResBuf(OdInt8 value) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(value); return rb; }
OdResBufPtr odDbHostVarToResBuf(OdInt16 value) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(value); return rb; }
OdResBufPtr odDbHostVarToResBuf(OdUInt32 value) { OdResBufPtr rb = OdResBuf::newRb(5010); rb->setInt32(OdInt32(value)); return rb; }
OdResBufPtr odDbHostVarToResBuf(double value) { OdResBufPtr rb = OdResBuf::newRb(5001); rb->setDouble(value); return rb; }
OdResBufPtr odDbHostVarToResBuf(const OdString& value) { OdResBufPtr rb = OdResBuf::newRb(5005); rb->setString(value); return rb; }
OdResBufPtr odDbHostVarToResBuf(OdDb::LineWeight value) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(OdInt16(value)); return rb; }
OdResBufPtr odDbHostVarToResBuf(OdDb::ProxyImage value) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(OdInt16(value)); return rb; }

// The range 0 to 1 makes 2 an error instead of true.
template <> bool odDbHostVarFromResBuf<bool>(const OdResBuf* rb, const OdChar* name) { return integer(rb, name, 0, 1) != 0; }
// The helper checks the range before the cast, so 200 is refused and does not become -56.
template <> OdInt8 odDbHostVarFromResBuf<OdInt8>(const OdResBuf* rb, const OdChar* name) { return OdInt8(integer(rb, name, -128, 127)); }
template <> OdInt16 odDbHostVarFromResBuf<OdInt16>(const OdResBuf* rb, const OdChar* name) { return OdInt16(integer(rb, name, -32768, 32767)); }
template <> OdUInt32 odDbHostVarFromResBuf<OdUInt32>(const OdResBuf* rb, const OdChar* name) { return OdUInt32(integer(rb, name, 0, UINT32_MAX)); }
template <> double odDbHostVarFromResBuf<double>(const OdResBuf* rb, const OdChar* name)
{
  // A double is returned as it stands, fractions included. An integer buffer is accepted too, so 3
  // gives 3.0; the full 64-bit range means the helper refuses by kind alone.
  if (rb && rb->kind() == OdResBuf::kDouble)
    return rb->getDouble();
  return double(integer(rb, name, INT64_MIN, INT64_MAX));
}
template <> OdString odDbHostVarFromResBuf<OdString>(const OdResBuf* rb, const OdChar* name)
{
  if (!rb || rb->kind() != OdResBuf::kString)
    refuse(name);
  return rb->getString();
}
template <> OdDb::LineWeight odDbHostVarFromResBuf<OdDb::LineWeight>(const OdResBuf* rb, const OdChar* name)
{
  static const int valid[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  // The range check comes first, then the list: 25 is accepted, 26 is in range but not listed and
  // so refused, and -1 fails the range at once.
  const int n = int(integer(rb, name, 0, 211));
  for (int v : valid)
    if (v == n)
      return OdDb::LineWeight(n);
  refuse(name);
}
template <> OdDb::ProxyImage odDbHostVarFromResBuf<OdDb::ProxyImage>(const OdResBuf* rb, const OdChar* name)
{
  return OdDb::ProxyImage(integer(rb, name, 0, 2));
}
