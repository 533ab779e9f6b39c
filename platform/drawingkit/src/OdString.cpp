/*
 * Wraps a std::wstring in an interface that counts in int, where -1 means not found and a null
 * text pointer is read as empty text. Editing methods work in place and return the string itself
 * for chaining, the number of characters or matches changed, or the new length. Formatting goes
 * through formatV, which grows its buffer until the text fits. Narrow text is UTF-8 and is
 * converted by toUtf8 and fromUtf8, which the constructor from char also uses.
 */
#include "OdString.h"
#include <cwchar>
#include <cwctype>
#include <algorithm>
#include <vector>
#include <cstring>

const OdString OdString::kEmpty;

OdString::OdString(const char* s)
{
  if (s)
    *this = fromUtf8(s);
}

// Folds one character at a time by the current C locale, so the result of iCompare can depend on
// that locale.
static OdChar foldCase(OdChar c) { return OdChar(std::towlower(wint_t(c))); }

// Compares the common length first and lets the shorter string come first on a tie: "AB" against
// "abc" agrees for two characters, then 2 < 3 gives -1.
int OdString::iCompare(const OdString& o) const
{
  const size_t n = std::min(m_s.size(), o.m_s.size());
  for (size_t i = 0; i < n; ++i) {
    const OdChar a = foldCase(m_s[i]), b = foldCase(o.m_s[i]);
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (m_s.size() == o.m_s.size())
    return 0;
  return m_s.size() < o.m_s.size() ? -1 : 1;
}

OdString& OdString::makeUpper()
{
  for (auto& c : m_s) c = OdChar(std::towupper(wint_t(c)));
  return *this;
}

OdString& OdString::makeLower()
{
  for (auto& c : m_s) c = foldCase(c);
  return *this;
}

static bool isBlank(OdChar c) { return std::iswspace(wint_t(c)) != 0; }

OdString& OdString::trimLeft()
{
  size_t i = 0;
  while (i < m_s.size() && isBlank(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight()
{
  size_t n = m_s.size();
  while (n > 0 && isBlank(m_s[n - 1])) --n;
  m_s.resize(n);
  return *this;
}

OdString& OdString::trimLeft(OdChar c)
{
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == c) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight(OdChar c)
{
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == c) --n;
  m_s.resize(n);
  return *this;
}

// A negative count means up to the end. A negative first is moved to 0 without shortening count,
// so mid(-2, 3) of "abcdef" is "abc".
OdString OdString::mid(int first, int count) const
{
  if (first < 0) first = 0;
  if (size_t(first) >= m_s.size()) return OdString();
  return OdString(m_s.substr(size_t(first), count < 0 ? std::wstring::npos : size_t(count)));
}

// Asking for more characters than there are gives the whole string, which also keeps the
// subtraction below from wrapping.
OdString OdString::right(int count) const
{
  if (count <= 0) return OdString();
  if (size_t(count) >= m_s.size()) return *this;
  return OdString(m_s.substr(m_s.size() - size_t(count)));
}

int OdString::find(OdChar c, int start) const
{
  const size_t p = m_s.find(c, size_t(std::max(start, 0)));
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::find(const OdChar* s, int start) const
{
  const size_t p = m_s.find(s ? s : L"", size_t(std::max(start, 0)));
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::reverseFind(OdChar c) const
{
  const size_t p = m_s.rfind(c);
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::replace(OdChar from, OdChar to)
{
  int n = 0;
  for (auto& c : m_s)
    if (c == from) { c = to; ++n; }
  return n;
}

int OdString::replace(const OdChar* from, const OdChar* to)
{
  const std::wstring f = from ? from : L"", t = to ? to : L"";
  // An empty search text is found at every position, so without this exit the loop below would not
  // end.
  if (f.empty()) return 0;
  int n = 0;
  size_t pos = 0;
  while ((pos = m_s.find(f, pos)) != std::wstring::npos) {
    m_s.replace(pos, f.size(), t);
    // Steps over the inserted text so that it is not searched again: replacing "a" by "aa" in "aa"
    // gives "aaaa" and a count of 2, where a rescan would go on for ever.
    pos += t.size();
    ++n;
  }
  return n;
}

int OdString::remove(OdChar c)
{
  const size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
  return int(before - m_s.size());
}

// An index out of range is clamped to the nearest end, and the new length is returned.
int OdString::insert(int index, const OdChar* s)
{
  index = std::clamp(index, 0, int(m_s.size()));
  m_s.insert(size_t(index), s ? s : L"");
  return int(m_s.size());
}

// An index out of range or a count below 1 leaves the string as it is; a count that runs past the
// end is cut off there. The length is returned in each case.
int OdString::deleteChars(int index, int count)
{
  if (index >= 0 && size_t(index) < m_s.size() && count > 0)
    m_s.erase(size_t(index), size_t(count));
  return int(m_s.size());
}

OdString& OdString::formatV(const OdChar* fmt, va_list args)
{
  std::vector<wchar_t> buf(256);
  for (;;) {
    va_list copy;
    // vswprintf uses up the list it is given, so each attempt works on a fresh copy; args itself
    // stays unread for the next round.
    va_copy(copy, args);
    const int n = std::vswprintf(buf.data(), buf.size(), fmt ? fmt : L"", copy);
    va_end(copy);
    // Unlike vsnprintf, vswprintf does not report the size it needs but only returns a negative
    // value, so the size is found by trial: 256, 1024, 4096 and so on.
    if (n >= 0 && size_t(n) < buf.size()) {
      m_s.assign(buf.data(), size_t(n));
      return *this;
    }
    if (buf.size() > (1u << 24)) {   // a format that never fits: give up cleanly
      m_s.clear();
      return *this;
    }
    buf.resize(buf.size() * 4);
  }
}

OdString& OdString::format(const OdChar* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

OdString OdString::kFormat(const OdChar* fmt, ...)
{
  OdString r;
  va_list args;
  va_start(args, fmt);
  r.formatV(fmt, args);
  va_end(args);
  return r;
}

// Takes each wchar_t as one whole code point, as on Linux, where it has 32 bits. U+20AC falls in
// the three-byte range and becomes E2 82 AC: 0x2, 0x02 and 0x2C behind their marker bits.
std::string OdString::toUtf8() const
{
  std::string out;
  out.reserve(m_s.size());
  for (wchar_t wc : m_s) {
    uint32_t c = uint32_t(wc);
    if (c < 0x80) out += char(c);
    else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
    else { out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
  }
  return out;
}

// A negative length means that s is terminated by a zero; otherwise exactly length bytes are read.
// Malformed input does not fail but leaves U+FFFD in the text.
OdString OdString::fromUtf8(const char* s, int length)
{
  std::wstring out;
  if (!s) return OdString();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  const unsigned char* end = length < 0 ? p + std::strlen(s) : p + length;
  out.reserve(size_t(end - p));
  while (p < end) {
    uint32_t c = *p++;
    int extra = 0;
    if (c >= 0xF0 && c < 0xF8) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    else if (c >= 0x80) { out += wchar_t(0xFFFD); continue; }
    bool ok = true;
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, then becomes 0x82 and
    // 0x20AC.
    for (int i = 0; i < extra; ++i) {
      // The byte that breaks the sequence is not consumed, so it is decoded afresh as the start of
      // the next character. E2 41 gives U+FFFD followed by "A".
      if (p >= end || (*p & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (*p++ & 0x3F);
    }
    out += ok ? wchar_t(c) : wchar_t(0xFFFD);
  }
  return OdString(std::move(out));
}
