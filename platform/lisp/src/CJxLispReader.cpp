/*
 * Parses text by recursive descent over a single position that only moves forward. Each call for
 * the next value skips blanks and comments, then dispatches on one character to a list, a quoted
 * form, a string or an atom; lists call back for their elements. Atoms are tried as numbers first
 * and become symbols otherwise. Any fault throws, which abandons the value being built.
 */
#include "CJxLispReader.h"
#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace {
const wchar_t* const kMalformedList = L"malformed list on input";
const wchar_t* const kExtraParen = L"extra right paren on input";
const wchar_t* const kMalformedString = L"malformed string on input";
const wchar_t* const kBadDot = L"invalid dotted pair";
const wchar_t* const kTooDeep = L"input nested too deeply";

bool isBlank(wchar_t c)
{
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v';
}

// The zero counts as a delimiter so that a dot at the very end of the text still passes for a lone
// dot in readList.
bool isDelimiter(wchar_t c)
{
  return isBlank(c) || c == L'(' || c == L')' || c == L'\'' || c == L'"' || c == L';' || c == 0;
}

[[noreturn]] void fail(const wchar_t* message)
{
  throw CJxLispSyntaxError{message};
}
} // namespace

// Checks the whole token by hand before converting, so a partial match is no number: "1+", "-" and
// "1e" give false and become symbols. A point or an exponent alone makes a real: "1." is 1.0 and
// "1e3" is 1000.0.
bool jxLispParseNumber(const std::wstring& token, LVal& out)
{
  const std::size_t n = token.size();
  std::size_t i = 0;
  if (i < n && (token[i] == L'+' || token[i] == L'-'))
    ++i;
  std::size_t digits = 0, fraction = 0;
  bool point = false, exponent = false;
  while (i < n && std::iswdigit(token[i]) && token[i] < 128) {
    ++i;
    ++digits;
  }
  if (i < n && token[i] == L'.') {
    point = true;
    ++i;
    while (i < n && std::iswdigit(token[i]) && token[i] < 128) {
      ++i;
      ++fraction;
    }
  }
  if (digits + fraction == 0)
    return false;
  if (i < n && (token[i] == L'e' || token[i] == L'E')) {
    exponent = true;
    ++i;
    if (i < n && (token[i] == L'+' || token[i] == L'-'))
      ++i;
    std::size_t expDigits = 0;
    while (i < n && std::iswdigit(token[i]) && token[i] < 128) {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0)
      return false;
  }
  if (i != n)
    return false;
  if (!point && !exponent) {
    errno = 0;
    const long long v = std::wcstoll(token.c_str(), nullptr, 10);
    // 2147483647 stays an integer; 2147483648 falls through and is converted again as a real.
    if (errno != ERANGE && v >= INT32_MIN && v <= INT32_MAX) {
      out = LVal::integer(std::int32_t(v));
      return true;
    }
  }
  out = LVal::real(std::wcstod(token.c_str(), nullptr));
  return true;
}

// Both arguments are kept by reference, so the table and the text must outlive the reader.
CJxLispReader::CJxLispReader(CJxLispSymbolTable& symbols, const std::wstring& text)
  : m_symbols(symbols), m_text(text)
{
}

void CJxLispReader::skipBlanks()
{
  while (more()) {
    const wchar_t c = peek();
    if (isBlank(c)) {
      ++m_pos;
    } else if (c == L';') {
      if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == L'|') {
        // The search starts after the opening bar, so ";|;" does not close itself. Block comments
        // do not nest, and an unclosed one swallows the rest of the text.
        const std::size_t end = m_text.find(L"|;", m_pos + 2);
        m_pos = end == std::wstring::npos ? m_text.size() : end + 2;
      } else {
        while (more() && peek() != L'\n')
          ++m_pos;
      }
    } else {
      return;
    }
  }
}

bool CJxLispReader::atEnd()
{
  skipBlanks();
  return !more();
}

bool CJxLispReader::next(LVal& out)
{
  skipBlanks();
  if (!more())
    return false;
  if (peek() == L')')
    fail(kExtraParen);
  out = readValue(0);
  return true;
}

LVal CJxLispReader::readValue(int depth)
{
  // Bounds the recursion: each list and each quote mark adds a level, and so does a list given as
  // a dotted tail.
  if (depth > kMaxDepth)
    fail(kTooDeep);
  skipBlanks();
  if (!more())
    fail(kMalformedList);
  const wchar_t c = peek();
  if (c == L'(') {
    ++m_pos;
    return readList(depth + 1);
  }
  if (c == L')')
    fail(kMalformedList);
  if (c == L'\'') {
    ++m_pos;
    LVal quoted = readValue(depth + 1);
    return LVal::cons(LVal(m_symbols.quote), LVal::cons(std::move(quoted), LVal()));
  }
  if (c == L'"') {
    ++m_pos;
    return readString();
  }
  return readAtom();
}

LVal CJxLispReader::readList(int depth)
{
  LListBuilder list;
  for (;;) {
    skipBlanks();
    if (!more())
      fail(kMalformedList);
    const wchar_t c = peek();
    if (c == L')') {
      ++m_pos;
      return list.take();
    }
    // A dot on its own is the dot of a dotted pair.
    if (c == L'.' && isDelimiter(m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : 0)) {
      ++m_pos;
      if (list.empty())
        fail(kBadDot);
      // Exactly one value may follow the dot: (a . b c) is refused. A list as the tail simply
      // continues the cells, so (a . (b c)) equals (a b c).
      LVal tail = readValue(depth);
      skipBlanks();
      if (!more())
        fail(kMalformedList);
      if (peek() != L')')
        fail(kBadDot);
      ++m_pos;
      list.setTail(std::move(tail));
      return list.take();
    }
    list.add(readValue(depth));
  }
}

LVal CJxLispReader::readString()
{
  std::wstring s;
  for (;;) {
    if (!more())
      fail(kMalformedString);
    wchar_t c = m_text[m_pos++];
    if (c == L'"')
      return LVal::string(std::move(s));
    if (c != L'\\') {
      s += c;
      continue;
    }
    if (!more())
      fail(kMalformedString);
    c = m_text[m_pos++];
    switch (c) {
    case L'n': s += L'\n'; break;
    case L'r': s += L'\r'; break;
    case L't': s += L'\t'; break;
    case L'e': s += wchar_t(27); break;
    default:
      if (c >= L'0' && c <= L'7') {
        // Up to three octal digits.
        unsigned v = unsigned(c - L'0');
        // One digit is already in v, so at most two more follow: \101 gives 8 * 8 + 1 = 65, the
        // letter A.
        for (int k = 0; k < 2 && more() && peek() >= L'0' && peek() <= L'7'; ++k)
          v = v * 8 + unsigned(m_text[m_pos++] - L'0');
        s += wchar_t(v);
      } else {
        s += c;   // \\, \" and any other character stand for themselves
      }
    }
  }
}

LVal CJxLispReader::readAtom()
{
  const std::size_t start = m_pos;
  while (more() && !isDelimiter(peek()))
    ++m_pos;
  std::wstring token = m_text.substr(start, m_pos - start);
  // Reached for a zero character within the text. The position has not moved, so returning a value
  // here would make readList loop forever.
  if (token.empty())
    fail(kMalformedList);   // a stray delimiter of no meaning
  if (token == L".")
    fail(kBadDot);          // a dot is no symbol: only the dot of a pair
  LVal number;
  if (jxLispParseNumber(token, number))
    return number;
  for (wchar_t& ch : token)
    ch = wchar_t(std::towupper(wint_t(ch)));
  // nil is the empty handle, not a symbol, so the name is caught before interning, in any letter
  // case.
  if (token == L"NIL")
    return LVal();
  return LVal(m_symbols.intern(token));
}
