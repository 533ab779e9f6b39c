#pragma once
// Numbers and handles as the text of DXF files: parsing without allocation,
// and formatting that reads back to the same value.
#include "OdTypes.h"
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace OdDbDxfText {

inline std::string_view trim(std::string_view s)
{
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
    ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
    --e;
  return s.substr(b, e - b);
}

// False when the text is not a number.
bool parseDouble(std::string_view text, double& value);
// As parseDouble, but false for a number beyond the range of doubles (which
// parseDouble reads through the C library, in the process's locale).
bool parseDoubleInRange(std::string_view text, double& value);

namespace detail {
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Eight bytes of text as a little-endian word.
inline OdUInt64 wordAt(const char* p)
{
  OdUInt64 v;
  __builtin_memcpy(&v, p, 8);
  return v;
}
inline bool allDigits(OdUInt64 v)
{
  return (((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
          0x3333333333333333ull);
}
// How many of the word's bytes, from its first, are digits (8 when all).
inline int leadingDigits(OdUInt64 v)
{
  const OdUInt64 t = ((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ^
                     0x3333333333333333ull;
  // A byte of t is zero just where the byte of v is a digit.
  const OdUInt64 nonzero = (((t & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | t) & 0x8080808080808080ull;
  return nonzero ? __builtin_ctzll(nonzero) >> 3 : 8;
}
// The word with its first n bytes (the low ones) made the digit zero.
inline OdUInt64 leftFilled(OdUInt64 v, int n)
{
  if (n <= 0)
    return v;
  const OdUInt64 low = (OdUInt64(1) << (8 * n)) - 1;
  return (v & ~low) | (0x3030303030303030ull & low);
}
// The value of eight digit bytes.
inline OdUInt64 valueOfEightDigits(OdUInt64 w)
{
  OdUInt64 v = w - 0x3030303030303030ull;
  v = (v * 10) + (v >> 8);
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  return v;
}
} // namespace detail

// The usual number of a file, inline where numbers are read in bulk: a
// plain decimal ("-722.1832275390625") of eight to twenty characters,
// without spaces, at most seven digits before the point and digits that fit
// in 53 bits. False for any other text, which parseDouble then decides.
inline bool parseDoubleQuick(std::string_view text, double& value)
{
  using namespace detail;
  const size_t size = text.size();
  if (size < 8 || size > 20)
    return false;
  const char* b = text.data();
  const char* e = b + size;
  const bool negative = *b == '-';
  if (negative)
    ++b;
  if (e - b < 8)
    return false;
  const OdUInt64 head = wordAt(b);
  const int whole = leadingDigits(head);
  if (whole == 0 || whole >= 8 || b[whole] != '.')
    return false;
  OdUInt64 m = valueOfEightDigits(leftFilled(head << (8 * (8 - whole)), 8 - whole));
  const char* f = b + whole + 1;
  long n = long(e - f);
  if (n <= 0)
    return false;
  const long fraction = n;
  if (n >= 8) {
    const OdUInt64 w = wordAt(f);
    if (!allDigits(w))
      return false;
    m = m * 100000000u + valueOfEightDigits(w);
    n -= 8;
  }
  if (n >= 8)
    return false;
  if (n > 0) {
    // The last few digits: the eight bytes that end the text, those before
    // them taken as zeros.
    const OdUInt64 w = leftFilled(wordAt(e - 8), int(8 - n));
    if (!allDigits(w))
      return false;
    m = m * OdUInt64(kPow10[n]) + valueOfEightDigits(w);
  }
  if (m > (OdUInt64(1) << 53))
    return false;
  const double v = double(m) / kPow10[fraction];
  value = negative ? -v : v;
  return true;
}
bool parseInt(std::string_view text, OdInt64& value);
bool parseHandle(std::string_view text, OdUInt64& value);
// The bytes of a binary chunk's hexadecimal text, up to the first pair that
// is no hexadecimal number.
std::vector<OdUInt8> bytesOfHex(std::string_view hex);

// What the value of a group code is.
enum ValueKind { kText, kReal, kInteger, kHandle };
ValueKind kindOf(int code);
// Whether the integer is one the code holds: 16 bits for most integer
// codes, 32 for 90-99, 420-429, 440-459 and 1071, 64 for 160-169 (read as
// signed or as unsigned, as files of either kind have them).
bool inRange(int code, OdInt64 value);
// Whether the code holds binary data in hexadecimal text (310-319, 1004).
inline bool isBinary(int code) { return (code >= 310 && code <= 319) || code == 1004; }
// Whether the code is the x of a point whose y (the code + 10) must follow
// it for readers to take the point.
inline bool startsPoint(int code)
{
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || (code >= 210 && code <= 213) ||
         (code >= 1010 && code <= 1013);
}
// What is wrong with a value for its code: nothing (kSound), or the repair
// its sound form makes; the sound form is the value a reader takes in its
// place: 0 for a number that is none, is not finite or is beyond the
// code's range, 0 (no object) for a handle that is no hexadecimal number,
// the bytes before the first pair that is no hexadecimal number for binary
// data.
// Whether the text reads as a number that is not finite or lies beyond the
// doubles ("nan", "inf", 1e400).
bool notFinite(std::string_view text);
enum Fault { kSound, kNotANumber, kNotFinite, kOutOfRange, kBadHandle, kBadBinary };
Fault faultOf(int code, std::string_view text);
std::string soundForm(int code, std::string_view text, Fault fault);

// Writes the shortest text that reads back as the value (with at least one
// digit after a point), or the value rounded to the precision's significant
// digits when it is below 16; answers the length (at most 32).
size_t formatDouble(char* buffer, double value, int precision);
size_t formatShortest(char* buffer, double value);
size_t formatInt(char* buffer, OdInt64 value);
size_t formatHandle(char* buffer, OdUInt64 value);
inline std::string doubleText(double value, int precision = 16)
{
  char buf[40];
  return std::string(buf, formatDouble(buf, value, precision));
}

} // namespace OdDbDxfText
