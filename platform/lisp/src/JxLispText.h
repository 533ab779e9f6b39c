/*
 * Converts wide text to UTF-8 and back with two independent functions that keep no state. Decoding
 * checks a whole sequence before accepting it and otherwise takes a single byte, so decoding and
 * encoding again need not restore the same bytes: a lone E9 reads as U+00E9 and is written as C3
 * A9.
 */
#pragma once
// UTF-8 for files, paths and narrow chains; a byte that is not valid UTF-8
// reads as the Latin-1 character of that byte, so no text is refused.
#include <string>

inline std::string jxLispToUtf8(const std::wstring& s)
{
  std::string out;
  out.reserve(s.size());
  for (wchar_t wc : s) {
    unsigned c = unsigned(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      c = 0xFFFD;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline std::wstring jxLispFromUtf8(const std::string& s)
{
  std::wstring out;
  out.reserve(s.size());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // C0, C1 and everything from F5 up get no extra bytes and so count as invalid, since no valid
    // sequence starts with them.
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    unsigned c = b & (extra == 3 ? 0x07u : extra == 2 ? 0x0Fu : 0x1Fu);
    if (b < 0x80) {
      out += wchar_t(b);
      ++i;
      continue;
    }
    bool ok = extra > 0;
    if (ok) {
      for (int k = 1; k <= extra; ++k) {
        if (i + std::size_t(k) >= n) {
          ok = false;
          break;
        }
        const unsigned char t = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((t & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        c = (c << 6) | (t & 0x3F);
      }
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF: E0 80 80 decodes to 0, below
    // 0x800. Two-byte forms need no test because their lead starts at C2.
    if (ok && ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)))
      ok = false;
    if (ok) {
      out += wchar_t(c);
      i += std::size_t(extra) + 1;
    } else {
      // Only one byte is consumed, so the next is tried afresh: C3 41 gives U+00C3 and then "A".
      out += wchar_t(b);
      ++i;
    }
  }
  return out;
}
