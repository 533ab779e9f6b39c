/*
 * Wraps standard strings in two value types, one for wide text and one for bytes, so copies own
 * their characters. The wide class takes null character pointers as empty text in its
 * constructors, assignment, joining and comparisons. It converts implicitly to a raw character
 * pointer, and equality and hashing both go by exact characters. UTF-8 is the form in which its
 * text enters from and leaves to narrow strings.
 */
#pragma once
// The kit's wide-character string: a value type over std::wstring.
#include "OdTypes.h"
#include <string>
#include <cstdarg>

class ODKIT_API OdString {
public:
  OdString() = default;
  OdString(const OdChar* s) : m_s(s ? s : L"") {}
  // The length must not be negative, and s must hold that many characters. Embedded nulls are
  // kept: L"a\0b" with length 3 gives getLength() 3, though a reader of c_str() stops after "a".
  OdString(const OdChar* s, int length) : m_s(s ? std::wstring(s, size_t(length)) : std::wstring()) {}
  // A negative count gives an empty string, since size_t would turn it into a huge length.
  OdString(OdChar c, int count) : m_s(size_t(count < 0 ? 0 : count), c) {}
  // Narrow text is read as UTF-8 (ASCII is the common case).
  OdString(const char* s);
  OdString(const std::wstring& s) : m_s(s) {}
  OdString(std::wstring&& s) : m_s(std::move(s)) {}

  static const OdString kEmpty;

  const OdChar* c_str() const { return m_s.c_str(); }
  // The pointer belongs to this string and holds only until the string is changed or destroyed, so
  // don't keep one taken from a temporary.
  operator const OdChar*() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::wstring& str() { return m_s; }
  int getLength() const { return int(m_s.size()); }
  bool isEmpty() const { return m_s.empty(); }
  void empty() { m_s.clear(); }
  // The index is not checked. At getLength() it reads the terminating null; a negative index or
  // one beyond that is undefined.
  OdChar getAt(int i) const { return m_s[size_t(i)]; }
  OdChar operator[](int i) const { return m_s[size_t(i)]; }
  void setAt(int i, OdChar c) { m_s[size_t(i)] = c; }

  OdString& operator=(const OdChar* s) { m_s = s ? s : L""; return *this; }
  OdString& operator+=(const OdString& s) { m_s += s.m_s; return *this; }
  OdString& operator+=(const OdChar* s) { if (s) m_s += s; return *this; }
  OdString& operator+=(OdChar c) { m_s += c; return *this; }
  friend OdString operator+(const OdString& a, const OdString& b) { return OdString(a.m_s + b.m_s); }
  friend OdString operator+(const OdString& a, const OdChar* b) { return OdString(a.m_s + (b ? b : L"")); }
  friend OdString operator+(const OdChar* a, const OdString& b) { return OdString((a ? std::wstring(a) : std::wstring()) + b.m_s); }
  friend OdString operator+(const OdString& a, OdChar c) { return OdString(a.m_s + c); }

  bool operator==(const OdString& o) const { return m_s == o.m_s; }
  bool operator!=(const OdString& o) const { return m_s != o.m_s; }
  // Null equals an empty string here, so a test against null can't tell a missing text from an
  // empty one.
  bool operator==(const OdChar* o) const { return m_s == (o ? o : L""); }
  bool operator!=(const OdChar* o) const { return !(*this == o); }
  bool operator<(const OdString& o) const { return m_s < o.m_s; }

  // Exact comparison by code value: <0, 0, >0.
  int compare(const OdString& o) const { return m_s.compare(o.m_s); }
  int compare(const OdChar* o) const { return m_s.compare(o ? o : L""); }
  // Comparison ignoring the case of ASCII and Latin letters.
  int iCompare(const OdString& o) const;
  int iCompare(const OdChar* o) const { return iCompare(OdString(o)); }

  OdString& makeUpper();
  OdString& makeLower();
  // Works on a copy, so this string keeps its case.
  OdString upper() const { OdString r(*this); return r.makeUpper(); }
  OdString lower() const { OdString r(*this); return r.makeLower(); }
  OdString& trimLeft();
  OdString& trimRight();
  OdString& trimLeft(OdChar c);
  OdString& trimRight(OdChar c);
  OdString mid(int first, int count = -1) const;
  OdString left(int count) const { return mid(0, count); }
  OdString right(int count) const;
  int find(OdChar c, int start = 0) const;
  int find(const OdChar* s, int start = 0) const;
  int reverseFind(OdChar c) const;
  int replace(OdChar from, OdChar to);
  int replace(const OdChar* from, const OdChar* to);
  int remove(OdChar c);
  int insert(int index, const OdChar* s);
  int deleteChars(int index, int count = 1);

  // printf-style formatting with a wide format ("%ls" for wide text).
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);
  static OdString kFormat(const OdChar* fmt, ...);

  // UTF-8 form of the text.
  std::string toUtf8() const;
  static OdString fromUtf8(const char* s, int length = -1);

private:
  std::wstring m_s;
};

// The kit's narrow string (bytes in some code page).
class ODKIT_API OdAnsiString {
public:
  OdAnsiString() = default;
  OdAnsiString(const char* s) : m_s(s ? s : "") {}
  OdAnsiString(const std::string& s) : m_s(s) {}
  const char* c_str() const { return m_s.c_str(); }
  // Through this conversion OdString(ansi) compiles and reads the bytes as UTF-8; text in another
  // code page must be converted first.
  operator const char*() const { return m_s.c_str(); }
  int getLength() const { return int(m_s.size()); }
  bool isEmpty() const { return m_s.empty(); }
  bool operator==(const OdAnsiString& o) const { return m_s == o.m_s; }
  const std::string& str() const { return m_s; }
  std::string& str() { return m_s; }
private:
  std::string m_s;
};

namespace std {
// Lets OdString be a key of the unordered containers. It hashes the same characters operator==
// compares, so L"Layer" and L"LAYER" are two keys.
template <> struct hash<OdString> {
  size_t operator()(const OdString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
}
