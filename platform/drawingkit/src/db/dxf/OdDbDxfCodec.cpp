/*
 * Converts text between the bytes of a DXF file and wide strings or UTF-8. The m_utf8 flag picks
 * the path: UTF-8 directly, or a code page through OdCharMapper, with a built-in Windows-1252
 * table standing in while the mapper is not initialized. Pure ASCII takes a short cut past the
 * mapping. The functions that produce bytes append to the caller's string, and carets are decoded
 * in a separate step that the caller asks for.
 */
#include "OdDbDxfCodec.h"
#include "OdCharMapper.h"

namespace {
// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1.
const OdChar k1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                          0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool allAscii(std::string_view s)
{
  for (unsigned char c : s)
    if (c >= 0x80)
      return false;
  return true;
}

int hexValue(OdChar c)
{
  if (c >= L'0' && c <= L'9') return int(c - L'0');
  if (c >= L'A' && c <= L'F') return int(c - L'A' + 10);
  if (c >= L'a' && c <= L'f') return int(c - L'a' + 10);
  return -1;
}

// \U+XXXX escapes of files before R2007 become their characters.
void unescape(std::wstring& s)
{
  // Rewritten in place: w never passes r, because seven characters shrink to one. \U+00E9 becomes
  // the single character 0xE9, while an escape with a bad digit is copied as it stands.
  size_t w = 0;
  for (size_t r = 0; r < s.size();) {
    if (s[r] == L'\\' && r + 7 <= s.size() && (s[r + 1] == L'U' || s[r + 1] == L'u') && s[r + 2] == L'+') {
      int v = 0;
      bool ok = true;
      for (int k = 0; ok && k < 4; ++k) {
        const int h = hexValue(s[r + 3 + size_t(k)]);
        ok = h >= 0;
        v = v * 16 + h;
      }
      if (ok) {
        s[w++] = OdChar(v);
        r += 7;
        continue;
      }
    }
    s[w++] = s[r++];
  }
  s.resize(w);
}

// 0xFFFD in the table marks bytes that have no character, so U+FFFD itself must not match one of
// them.
bool fallbackEncodable(OdChar c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || [&] {
  for (OdChar x : k1252) if (x == c && x != 0xFFFD) return true;
  return false; }(); }
} // namespace

OdString OdDbDxfCodec::fromUtf8(std::string_view b)
{
  std::wstring out;
  out.reserve(b.size());
  for (size_t i = 0; i < b.size();) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      out.push_back(OdChar(c));
      ++i;
      continue;
    }
    // A continuation byte (0x80 to 0xBF) cannot start a character and gets length 0; a sequence
    // cut off by the end of the text is turned down with it.
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || i + size_t(len) > b.size()) {
      out.push_back(OdChar(0xFFFD));
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, so v goes from 2 to
    // 0x82 to 0x20AC.
    unsigned v = c & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(b[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      v = (v << 6) | (cc & 0x3F);
    }
    // An overlong form (a NUL or a caret written in two bytes) or a value
    // beyond Unicode is no character.
    static const unsigned kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || v < kLeast[len] || v > 0x10FFFF) {
      out.push_back(OdChar(0xFFFD));
      // Only the lead byte is given up, so what follows is still read: C3 41 yields U+FFFD and
      // then A.
      ++i;
      continue;
    }
    out.push_back(OdChar(v));
    i += size_t(len);
  }
  return OdString(std::move(out));
}

void OdDbDxfCodec::appendUtf8(std::string& out, const OdChar* s, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    const unsigned v = unsigned(s[i]);
    if (v < 0x80) {
      out.push_back(char(v));
    } else if (v < 0x800) {
      out.push_back(char(0xC0 | (v >> 6)));
      out.push_back(char(0x80 | (v & 0x3F)));
    } else if (v < 0x10000) {
      out.push_back(char(0xE0 | (v >> 12)));
      out.push_back(char(0x80 | ((v >> 6) & 0x3F)));
      out.push_back(char(0x80 | (v & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (v >> 18)));
      out.push_back(char(0x80 | ((v >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((v >> 6) & 0x3F)));
      out.push_back(char(0x80 | (v & 0x3F)));
    }
  }
}

namespace {
template <class S> void decodeCaretsOf(S& s)
{
  size_t out = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '^' && i + 1 < s.size()) {
      // In UTF-8 text a negative char becomes a very large number here and so matches neither
      // test.
      const unsigned n = unsigned(s[i + 1]);
      if (n == ' ') { s[out++] = '^'; ++i; continue; }
      // ^J is 0x4A less 0x40, a line feed. A caret before a character outside this range, or at
      // the end of the text, stays a caret.
      if (n >= 0x40 && n <= 0x5F) { s[out++] = typename S::value_type(n - 0x40); ++i; continue; }
    }
    s[out++] = s[i];
  }
  s.resize(out);
}
} // namespace

void OdDbDxfCodec::decodeCarets(std::wstring& text)
{
  if (text.find(L'^') != std::wstring::npos)
    decodeCaretsOf(text);
}

void OdDbDxfCodec::decodeCarets(std::string& utf8)
{
  if (utf8.find('^') != std::string::npos)
    decodeCaretsOf(utf8);
}

OdString OdDbDxfCodec::decode(std::string_view bytes) const
{
  if (m_utf8 || allAscii(bytes)) {
    if (allAscii(bytes)) {
      std::wstring w(bytes.begin(), bytes.end());
      // Escapes are undone for code page files only; in UTF-8 mode they remain plain text.
      if (!m_utf8 && w.find(L"\\U+") != std::wstring::npos)
        unescape(w);
      return OdString(std::move(w));
    }
    return fromUtf8(bytes);
  }
  std::wstring w;
  if (OdCharMapper::isInitialized()) {
    w = OdCharMapper::toUnicode(m_codePage, bytes.data(), int(bytes.size())).str();
  } else {
    w.reserve(bytes.size());
    for (unsigned char c : bytes)
      w.push_back(c >= 0x80 && c < 0xA0 ? k1252[c - 0x80] : OdChar(c));
  }
  // Done after the mapping, on whole characters: in a code page such as Shift-JIS, a backslash
  // byte can be the second half of a character.
  unescape(w);
  return OdString(std::move(w));
}

void OdDbDxfCodec::toUtf8(std::string_view bytes, std::string& out) const
{
  if (m_utf8 || allAscii(bytes)) {
    // The bytes are copied unchecked, so malformed UTF-8 passes through unchanged.
    out.append(bytes.data(), bytes.size());
    return;
  }
  std::wstring w;
  if (OdCharMapper::isInitialized()) {
    w = OdCharMapper::toUnicode(m_codePage, bytes.data(), int(bytes.size())).str();
  } else {
    for (unsigned char c : bytes)
      w.push_back(c >= 0x80 && c < 0xA0 ? k1252[c - 0x80] : OdChar(c));
  }
  appendUtf8(out, w.data(), w.size());
}

void OdDbDxfCodec::encode(const OdString& text, std::string& out) const
{
  const std::wstring& s = text.str();
  if (m_utf8) {
    appendUtf8(out, s.data(), s.size());
    return;
  }
  bool ascii = true;
  for (OdChar c : s)
    if (unsigned(c) >= 0x80) { ascii = false; break; }
  if (ascii) {
    for (OdChar c : s)
      out.push_back(char(c));
    return;
  }
  if (OdCharMapper::isInitialized()) {
    out += OdCharMapper::fromUnicode(m_codePage, text, true);
    return;
  }
  static const char digits[] = "0123456789ABCDEF";
  for (OdChar c : s) {
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    // Without the mapper only code page 1252 has a table; for other code pages each character
    // beyond ASCII is written as an escape.
    if (m_codePage == CP_ANSI_1252 && fallbackEncodable(c)) {
      if (c >= 0xA0 && c <= 0xFF) {
        out.push_back(char(c));
        continue;
      }
      for (int k = 0; k < 32; ++k)
        if (k1252[k] == c) {
          // The place in the table gives the byte: the euro sign, 0x20AC, is entry 0 and becomes
          // 0x80.
          out.push_back(char(0x80 + k));
          break;
        }
      continue;
    }
    // The escape holds four hex digits, so a character beyond 0xFFFF is written as \U+FFFD.
    const unsigned v = unsigned(c) > 0xFFFF ? 0xFFFD : unsigned(c);
    out += "\\U+";
    out.push_back(digits[(v >> 12) & 15]);
    out.push_back(digits[(v >> 8) & 15]);
    out.push_back(digits[(v >> 4) & 15]);
    out.push_back(digits[v & 15]);
  }
}

void OdDbDxfCodec::encodeUtf8(std::string_view utf8, std::string& out) const
{
  if (m_utf8 || allAscii(utf8)) {
    out.append(utf8.data(), utf8.size());
    return;
  }
  // Goes by way of wide characters, so malformed UTF-8 becomes U+FFFD before it is encoded.
  encode(fromUtf8(utf8), out);
}
