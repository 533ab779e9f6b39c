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
bool parseInt(std::string_view text, OdInt64& value);
bool parseHandle(std::string_view text, OdUInt64& value);
// The bytes of a binary chunk's hexadecimal text, up to the first pair that
// is no hexadecimal number.
std::vector<OdUInt8> bytesOfHex(std::string_view hex);

// What the value of a group code is.
enum ValueKind { kText, kReal, kInteger, kHandle };
ValueKind kindOf(int code);
// True when the text is a value of the code's kind.
bool fits(int code, std::string_view text);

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
