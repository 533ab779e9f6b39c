#pragma once
// The codes of result buffers, named once for everything that makes or reads
// them: the type codes an item's restype carries (beside DXF group codes),
// for the host interface's items and the kit's chains alike, and the result
// codes that the host interface, interactive input and commands answer.

// --- type codes
inline constexpr int kRtNone = 5000;         // no value; ends an argument list
inline constexpr int kRtReal = 5001;
inline constexpr int kRtPoint2d = 5002;      // z is the elevation where it is built
inline constexpr int kRtShort = 5003;        // 16-bit integer
inline constexpr int kRtAngle = 5004;        // a real, in radians
inline constexpr int kRtString = 5005;
inline constexpr int kRtEntName = 5006;      // entity name
inline constexpr int kRtPickSet = 5007;      // selection-set name
inline constexpr int kRtOrientation = 5008;  // a real
inline constexpr int kRtPoint3d = 5009;
inline constexpr int kRtLong = 5010;         // 32-bit integer
inline constexpr int kRtColor = 5011;        // the kit's colour value kind
inline constexpr int kRtVoid = 5014;         // a function's void result
inline constexpr int kRtListBegin = 5016;
inline constexpr int kRtListEnd = 5017;
inline constexpr int kRtDotEnd = 5018;       // the dot before a dotted pair's tail
inline constexpr int kRtNil = 5019;
inline constexpr int kRtDxf0 = 5020;         // group code 0, where a type code must stand for it
inline constexpr int kRtTrue = 5021;
inline constexpr int kRtBinary = 5022;       // a binary chunk
inline constexpr int kRtString2 = 5023;      // a string item, copied and freed as kRtString

// Whether items of a type (a type code, or the type of a group code) carry
// no value: kRtNone, kRtVoid, the list marks, kRtNil, kRtTrue, and -3, the
// mark before extended data.
constexpr bool jxResBufValueless(int type)
{
  return type == kRtNone || type == kRtVoid || type == kRtListBegin || type == kRtListEnd || type == kRtDotEnd ||
         type == kRtNil || type == kRtTrue || type == -3;
}

// --- result codes (kRtNone, 5000, also answers input that ended with Enter
// alone or a command handed on)
inline constexpr int kRtNormal = 5100;
inline constexpr int kRtNoMemory = -5000;    // a result could not be built
inline constexpr int kRtError = -5001;
inline constexpr int kRtCancel = -5002;
inline constexpr int kRtReject = -5003;      // the request cannot be served now
inline constexpr int kRtKeyword = -5005;     // a keyword (or other text) was entered
