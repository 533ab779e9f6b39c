#include "OdDbDxfText.h"
#include "OdDbHandle.h"
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace OdDbDxfText {

namespace {
using detail::kPow10;
using detail::wordAt;
using detail::allDigits;
using detail::leadingDigits;
using detail::leftFilled;
using detail::valueOfEightDigits;

inline bool eightDigits(const char* p) { return allDigits(wordAt(p)); }
inline OdUInt64 valueOfEightDigits(const char* p)
{
  OdUInt64 v = wordAt(p) - 0x3030303030303030ull;
  v = (v * 10) + (v >> 8);
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  return v;
}

// Plain decimals ("-12.375") whose digits fit in 53 bits: the digits as an
// integer divided by a power of ten is the correctly rounded value.
bool parseSimple(const char* b, const char* e, double& value)
{
  bool negative = false;
  if (b < e && (*b == '-' || *b == '+')) {
    negative = *b == '-';
    ++b;
  }
  OdUInt64 m = 0;
  const char* p = b;
  // The digits before the point, eight bytes at a time where the text is
  // that long (the first byte that is no digit ends them).
  if (e - p >= 8) {
    const OdUInt64 w = wordAt(p);
    const int digits = leadingDigits(w);
    if (digits < 8) {
      if (digits > 0)
        m = valueOfEightDigits(leftFilled(w << (8 * (8 - digits)), 8 - digits));
      p += digits;
    }
  }
  while (p < e && unsigned(*p - '0') < 10u)
    m = m * 10 + OdUInt64(*p++ - '0');
  const long whole = long(p - b);
  long fraction = 0;
  if (p < e && *p == '.') {
    const char* f = ++p;
    while (e - p >= 8 && eightDigits(p)) {
      m = m * 100000000u + valueOfEightDigits(p);
      p += 8;
    }
    // The last few: the eight bytes that end the text, those before them
    // taken as zeros.
    const long rest = long(e - p);
    if (rest > 0 && rest < 8 && e - b >= 8) {
      const OdUInt64 w = leftFilled(wordAt(e - 8), int(8 - rest));
      if (allDigits(w)) {
        m = m * OdUInt64(kPow10[rest]) + valueOfEightDigits(w);
        p = e;
      }
    }
    while (p < e && unsigned(*p - '0') < 10u)
      m = m * 10 + OdUInt64(*p++ - '0');
    fraction = long(p - f);
  }
  // Nineteen digits cannot overflow; more (leading zeros too) go the long way.
  if (p != e || whole + fraction == 0 || whole + fraction > 19 || fraction > 22)
    return false;
  double v;
  if (m <= (OdUInt64(1) << 53)) {
    v = double(m) / kPow10[fraction];
  } else {
#if defined(__x86_64__) || defined(__i386__)
    // Up to 64 bits of digits: exact in the extended format, and its
    // quotient rounds once more to the double unless it lies next to the
    // middle between two doubles (then the long way decides).
    const long double q = static_cast<long double>(m) / static_cast<long double>(kPow10[fraction]);
    OdUInt64 bits;
    std::memcpy(&bits, &q, sizeof(bits));
    if (unsigned((bits & 0x7FF) - 0x3FF) <= 2u)
      return false;
    v = double(q);
#else
    return false;
#endif
  }
  value = negative ? -v : v;
  return true;
}
} // namespace

namespace {
bool parseDoubleText(std::string_view text, double& value, bool outOfRange)
{
  text = trim(text);
  if (text.empty())
    return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (parseSimple(b, e, value))
    return true;
  if (*b == '+')
    ++b;
  double v;
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    if (!outOfRange)
      return false;
    // Written by someone as 1e-400: take what strtod makes of it.
    std::string copy(text);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    if (!end || *end != 0)
      return false;
  } else if (r.ec != std::errc() || r.ptr != e) {
    // Decimal commas and other oddities are no numbers.
    return false;
  }
  // Nor are "nan", "inf" and 1e400: no drawing holds them, and a value
  // taken in their place would change the drawing without a word.
  if (!std::isfinite(v))
    return false;
  value = v;
  return true;
}
} // namespace

bool parseDouble(std::string_view text, double& value) { return parseDoubleText(text, value, true); }

bool parseDoubleInRange(std::string_view text, double& value) { return parseDoubleText(text, value, false); }

bool parseInt(std::string_view text, OdInt64& value)
{
  text = trim(text);
  if (text.empty())
    return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (*b == '+')
    ++b;
  auto r = std::from_chars(b, e, value);
  if (r.ec == std::errc() && r.ptr == e)
    return true;
  // Some writers put integers as reals ("1.0").
  double d;
  if (parseDouble(text, d) && std::isfinite(d) && std::fabs(d) < 9.2e18 && d == std::floor(d)) {
    value = OdInt64(d);
    return true;
  }
  return false;
}

bool parseHandle(std::string_view text, OdUInt64& value)
{
  text = trim(text);
  return !text.empty() && OdDbHandle::parse(text.data(), text.size(), value);
}

std::vector<OdUInt8> bytesOfHex(std::string_view hex)
{
  std::vector<OdUInt8> out;
  out.reserve(hex.size() / 2);
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0)
      break;
    out.push_back(OdUInt8(hi * 16 + lo));
  }
  return out;
}


namespace {
// Writes the digits of m with k of them after the point (trailing zeros of
// the decimals dropped, at least one kept); answers the length.
size_t positional(char* buffer, bool negative, OdUInt64 m, int k)
{
  while (k > 0 && m % 10 == 0) {
    m /= 10;
    --k;
  }
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[24];
  char* d = digits + sizeof(digits);
  while (m >= 100) {
    const unsigned r = unsigned(m % 100);
    m /= 100;
    d -= 2;
    std::memcpy(d, kPairs + 2 * r, 2);
  }
  if (m >= 10) {
    d -= 2;
    std::memcpy(d, kPairs + 2 * m, 2);
  } else {
    *--d = char('0' + m);
  }
  const size_t nd = size_t(digits + sizeof(digits) - d);
  size_t n = 0;
  if (negative)
    buffer[n++] = '-';
  if (nd <= size_t(k)) {
    buffer[n++] = '0';
    buffer[n++] = '.';
    for (size_t i = nd; i < size_t(k); ++i)
      buffer[n++] = '0';
    std::memcpy(buffer + n, d, nd);
    return n + nd;
  }
  const size_t whole = nd - size_t(k);
  std::memcpy(buffer + n, d, whole);
  n += whole;
  buffer[n++] = '.';
  if (k == 0) {
    buffer[n++] = '0';
    return n;
  }
  std::memcpy(buffer + n, d + whole, size_t(k));
  return n + size_t(k);
}
} // namespace

// The double the reader makes of m / 10^k (as parseSimple does); false
// when it would take the long way.
bool decimalValue(OdUInt64 m, int k, double& out)
{
  if (m <= (OdUInt64(1) << 53)) {
    out = double(m) / kPow10[k];
    return true;
  }
#if defined(__x86_64__) || defined(__i386__)
  const long double q = static_cast<long double>(m) / static_cast<long double>(kPow10[k]);
  OdUInt64 bits;
  std::memcpy(&bits, &q, sizeof(bits));
  if (unsigned((bits & 0x7FF) - 0x3FF) <= 2u)
    return false;
  out = double(q);
  return true;
#else
  return false;
#endif
}

// The shortest positional text the reader takes back to the value: the
// nearest decimal of 15, then 16, then 17 significant digits that does (its
// trailing zeros dropped). 0 when the value wants an exponent or the check
// cannot decide.
size_t formatShortest(char* buffer, double value)
{
  const double a = std::fabs(value);
  const bool negative = value < 0;
  if (a == 0) {
    std::memcpy(buffer, "0.0", 3);
    return 3;
  }
  if (!(a >= 1e-5 && a < 1e15))
    return 0;
  // A value whose exact decimal has few enough digits (a binary fraction
  // such as 722.1832275390625) is written as it is, unless one decimal
  // less reads back to it too: any shorter text that does lies next to it.
  {
    OdUInt64 bits;
    std::memcpy(&bits, &a, sizeof(bits));
    OdUInt64 mantissa = (bits & ((OdUInt64(1) << 52) - 1)) | (OdUInt64(1) << 52);
    int e2 = int((bits >> 52) & 0x7FF) - 1075;
    if (e2 < 0) {
      const int zeros = __builtin_ctzll(mantissa);
      const int shift = zeros < -e2 ? zeros : -e2;
      mantissa >>= shift;
      e2 += shift;
    }
    static const OdUInt64 kPow5[] = {1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull,
                                     1953125ull, 9765625ull, 48828125ull, 244140625ull, 1220703125ull,
                                     6103515625ull, 30517578125ull, 152587890625ull, 762939453125ull,
                                     3814697265625ull, 19073486328125ull, 95367431640625ull, 476837158203125ull,
                                     2384185791015625ull};
    const int k = -e2;
    if (k >= 0 && k <= 22) {
      const unsigned __int128 digits = static_cast<unsigned __int128>(mantissa) * kPow5[k];
      if (digits <= (OdUInt64(1) << 53)) {
        const OdUInt64 d = OdUInt64(digits);
        bool shorter = false;
        if (k > 0) {
          const OdUInt64 down = d / 10;
          shorter = double(down) / kPow10[k - 1] == a || double(down + 1) / kPow10[k - 1] == a;
        }
        if (!shorter)
          return positional(buffer, negative, d, k);
      }
    }
  }
  // Few decimals: found by scaling.
  for (int k = 0; k <= 3; ++k) {
    const double scaled = a * kPow10[k];
    if (scaled == std::floor(scaled) && scaled < 9007199254740992.0 && scaled / kPow10[k] == a)
      return positional(buffer, negative, OdUInt64(scaled), k);
  }
#if defined(__x86_64__) || defined(__i386__)
  // The power of ten of the first digit.
  int e10;
  if (a >= 1) {
    e10 = 0;
    while (e10 < 15 && a >= kPow10[e10 + 1])
      ++e10;
  } else {
    e10 = -1;
    while (e10 > -6 && a * kPow10[-e10] < 1)
      --e10;
  }
  for (int sig = 15; sig <= 17; ++sig) {
    const int k = sig - 1 - e10;
    if (k < 0 || k > 22)
      continue;
    const long double scaled = static_cast<long double>(a) * static_cast<long double>(kPow10[k]);
    const OdUInt64 m = OdUInt64(scaled + 0.5L);
    double back;
    if (decimalValue(m, k, back) && back == a)
      return positional(buffer, negative, m, k);
  }
#endif
  return 0;
}

size_t formatDouble(char* buffer, double value, int precision)
{
  if (!std::isfinite(value)) {
    // Files cannot hold these; the nearest finite value keeps the reader alive.
    value = std::isnan(value) ? 0.0 : (value > 0 ? 1e300 : -1e300);
  }
  if (value == 0)
    value = 0;   // no "-0.0"
  if (precision < 0 || precision >= 16) {
    const size_t n = formatShortest(buffer, value);
    if (n)
      return n;
  }
  std::to_chars_result r;
  if (precision >= 0 && precision < 16) {
    // "precision" significant digits after the point, as DXFPREC means it.
    r = std::to_chars(buffer, buffer + 32, value, std::chars_format::general, precision < 1 ? 1 : precision + 1);
  } else {
    r = std::to_chars(buffer, buffer + 32, value);
  }
  size_t n = size_t(r.ptr - buffer);
  bool hasPoint = false;
  for (size_t i = 0; i < n; ++i)
    if (buffer[i] == '.' || buffer[i] == 'e' || buffer[i] == 'E' || buffer[i] == 'n' || buffer[i] == 'i') {
      hasPoint = true;
      break;
    }
  if (!hasPoint) {
    buffer[n++] = '.';
    buffer[n++] = '0';
  }
  return n;
}

size_t formatInt(char* buffer, OdInt64 value)
{
  auto r = std::to_chars(buffer, buffer + 24, value);
  return size_t(r.ptr - buffer);
}

size_t formatHandle(char* buffer, OdUInt64 value)
{
  static const char digits[] = "0123456789ABCDEF";
  char tmp[16];
  size_t n = 0;
  do {
    tmp[n++] = digits[value & 15];
    value >>= 4;
  } while (value);
  for (size_t i = 0; i < n; ++i)
    buffer[i] = tmp[n - 1 - i];
  return n;
}

} // namespace OdDbDxfText

OdDbDxfText::ValueKind OdDbDxfText::kindOf(int code)
{
  if (code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
      code == 480 || code == 481 || code == 1005)
    return kHandle;
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
    return kReal;
  if ((code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 160 && code <= 179) ||
      (code >= 270 && code <= 299) || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
      (code >= 420 && code <= 429) || (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071))
    return kInteger;
  return kText;
}

bool OdDbDxfText::inRange(int code, OdInt64 value)
{
  if (code >= 160 && code <= 169)
    return true;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) || code == 1071)
    return value >= -2147483648LL && value <= 4294967295LL;
  return value >= -32768 && value <= 65535;
}

namespace {
bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
} // namespace

bool OdDbDxfText::notFinite(std::string_view text)
{
  text = trim(text);
  if (!text.empty() && text[0] == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  return end && *end == 0 && end != copy.c_str() && !std::isfinite(v);
}

OdDbDxfText::Fault OdDbDxfText::faultOf(int code, std::string_view text)
{
  if (isBinary(code)) {
    const std::string_view hex = trim(text);
    if (hex.size() % 2)
      return kBadBinary;
    for (char c : hex)
      if (!hexDigit(c))
        return kBadBinary;
    return kSound;
  }
  switch (kindOf(code)) {
  case kReal: {
    double d;
    if (parseDoubleQuick(text, d) || parseDouble(text, d))
      return kSound;
    return notFinite(text) ? kNotFinite : kNotANumber;
  }
  case kInteger: {
    OdInt64 i;
    if (parseInt(text, i))
      return inRange(code, i) ? kSound : kOutOfRange;
    double d;
    // A whole number beyond 64 bits is one out of range.
    if (parseDouble(text, d))
      return d == std::floor(d) ? kOutOfRange : kNotANumber;
    return notFinite(text) ? kNotFinite : kNotANumber;
  }
  case kHandle: {
    OdUInt64 h;
    return parseHandle(text, h) ? kSound : kBadHandle;
  }
  default:
    return kSound;
  }
}

std::string OdDbDxfText::soundForm(int code, std::string_view text, Fault fault)
{
  switch (fault) {
  case kSound:
    return std::string(text);
  case kBadBinary: {
    std::string out;
    const std::string_view hex = trim(text);
    for (size_t i = 0; i + 1 < hex.size() && hexDigit(hex[i]) && hexDigit(hex[i + 1]); i += 2)
      out.append(hex.substr(i, 2));
    return out;
  }
  case kBadHandle:
    return "0";
  default:
    return kindOf(code) == kReal ? "0.0" : "0";
  }
}
