/*
 * Wraps one std::wstring and makes it interchangeable with the text types of Qt and the kit. Text
 * enters through the converting constructors, is worked on as wide characters, and leaves through
 * the conversion operators, each crossing building a new string. The inline methods mostly forward
 * to the wrapped string, so its rules on positions and npos hold here too. The hash at the end
 * lets the class be a key in unordered containers.
 */
#pragma once
// The framework's wide-character string; converts to and from QString,
// OdString and wchar_t text.
#include "JxKernelExport.h"
#include <OdString.h>
#include <QString>
#include <string>
#include <cstdarg>

class JXKERNEL_API CJxString {
public:
  CJxString() = default;
  // A null pointer becomes the empty string here, but the overload with a length passes its
  // pointer on unchecked. That one takes exactly n characters, embedded zeros included.
  CJxString(const wchar_t* s) : m_s(s ? s : L"") {}
  CJxString(const wchar_t* s, size_t n) : m_s(s, n) {}
  CJxString(const std::wstring& s) : m_s(s) {}
  CJxString(std::wstring&& s) : m_s(std::move(s)) {}
  CJxString(const OdString& s) : m_s(s.str()) {}
  CJxString(const QString& s) : m_s(s.toStdWString()) {}
  // The character comes first and the count second, the reverse of std::wstring: (L'x', 3) gives
  // "xxx". Both are integral types, so swapped arguments can still compile.
  CJxString(wchar_t c, size_t n) : m_s(n, c) {}
  // Narrow text is UTF-8.
  explicit CJxString(const char* s);

  static CJxString from_ansi_str(const char* s);
  static CJxString fromQString(const QString& s) { return CJxString(s); }
  // A CJxString is a class object and must not go through the ellipsis; pass its c_str() instead.
  static CJxString format(const wchar_t* fmt, ...);
  static CJxString vformat(const wchar_t* fmt, va_list args);
  static CJxString formatA(const char* fmt, ...);
  static CJxString vformatA(const char* fmt, va_list args);

  // Lengths can differ across this conversion: where wchar_t has 32 bits, a character beyond
  // U+FFFF counts as one here and as two in the QString.
  QString toQString() const { return QString::fromStdWString(m_s); }
  operator QString() const { return toQString(); }
  OdString toOdString() const { return OdString(m_s); }
  operator OdString() const { return OdString(m_s); }
  std::string ansi_str() const;
  std::string utf8() const;
  const wchar_t* c_str() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::wstring& str() { return m_s; }

  size_t length() const { return m_s.size(); }
  size_t size() const { return m_s.size(); }
  bool empty() const { return m_s.empty(); }
  bool isEmpty() const { return m_s.empty(); }
  void clear() { m_s.clear(); }
  wchar_t operator[](size_t i) const { return m_s[i]; }
  wchar_t& operator[](size_t i) { return m_s[i]; }

  CJxString& operator+=(const CJxString& o) { m_s += o.m_s; return *this; }
  CJxString& operator+=(const wchar_t* o) { if (o) m_s += o; return *this; }
  CJxString& operator+=(wchar_t c) { m_s += c; return *this; }
  friend CJxString operator+(const CJxString& a, const CJxString& b) { return CJxString(a.m_s + b.m_s); }
  friend CJxString operator+(const CJxString& a, const wchar_t* b) { return CJxString(a.m_s + (b ? b : L"")); }
  friend CJxString operator+(const wchar_t* a, const CJxString& b) { return CJxString(std::wstring(a ? a : L"") + b.m_s); }
  friend CJxString operator+(const CJxString& a, wchar_t c) { return CJxString(a.m_s + c); }
  bool operator==(const CJxString& o) const { return m_s == o.m_s; }
  bool operator!=(const CJxString& o) const { return m_s != o.m_s; }
  bool operator<(const CJxString& o) const { return m_s < o.m_s; }
  bool operator==(const wchar_t* o) const { return m_s == (o ? o : L""); }
  bool operator!=(const wchar_t* o) const { return !(*this == o); }

  // Exact comparison (<0, 0, >0) and comparison ignoring case.
  int compare(const CJxString& o) const { return m_s.compare(o.m_s); }
  int compareNoCase(const CJxString& o) const;
  bool equalNoCase(const CJxString& o) const { return compareNoCase(o) == 0; }
  // Replaces every occurrence; answers the count.
  int replace(const CJxString& from, const CJxString& to);
  CJxString upper() const;
  CJxString lower() const;
  // Upper-cases the text in place.
  CJxString& makeUpper() { return *this = upper(); }
  CJxString trimmed() const;
  CJxString trimRight() const;
  // Without the trailing run of c.
  CJxString trimRight(wchar_t c) const;
  CJxString mid(size_t first, size_t count = std::wstring::npos) const;
  // Gives npos when nothing is found. The result is unsigned, so compare it with npos; a test for
  // less than zero never holds.
  size_t find(const CJxString& s, size_t from = 0) const { return m_s.find(s.m_s, from); }
  size_t find(wchar_t c, size_t from = 0) const { return m_s.find(c, from); }
  size_t rfind(wchar_t c) const { return m_s.rfind(c); }
  // A text shorter than the prefix gives false without an error, since compare clips its range:
  // "ab" against "abc" differs. An empty prefix matches every text.
  bool startsWith(const CJxString& s) const { return m_s.compare(0, s.m_s.size(), s.m_s) == 0; }
  bool endsWith(const CJxString& s) const;
  // The text with &, <, > and " as HTML entities; line feeds stay.
  CJxString htmlEncoded() const;
  // The same in place: text from outside made fit for rich text.
  CJxString& EncodeHTML() { return *this = htmlEncoded(); }
  // The same for a given text, so that it shows as written in rich text.
  static CJxString EncodeHTML(const CJxString& text) { return text.htmlEncoded(); }

private:
  std::wstring m_s;
};

namespace std {
template <> struct hash<CJxString> {
  // Hashes the exact characters, in step with operator==. Keys that differ only in case therefore
  // stay separate entries, even where equalNoCase calls them equal.
  size_t operator()(const CJxString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
}
