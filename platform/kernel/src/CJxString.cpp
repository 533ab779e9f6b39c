/*
 * Wraps a wide string in m_s and passes most work to OdString or to Qt's locale codec. Because
 * OdString edits in place, the const methods work on a temporary and return a new string; replace
 * is the one here that changes the object.
 */
#include "CJxString.h"
#include <QTextCodec>
#include <cwctype>
#include <vector>
#include <cstdio>

// Narrow text is taken as UTF-8 here, unlike in from_ansi_str, which uses the locale's codec; null
// gives an empty string.
CJxString::CJxString(const char* s) : m_s(OdString::fromUtf8(s ? s : "").str()) {}

CJxString CJxString::from_ansi_str(const char* s)
{
  if (!s)
    return CJxString();
  return CJxString(QTextCodec::codecForLocale()->toUnicode(s));
}

std::string CJxString::ansi_str() const
{
  return QTextCodec::codecForLocale()->fromUnicode(toQString()).toStdString();
}

std::string CJxString::utf8() const { return OdString(m_s).toUtf8(); }

CJxString CJxString::vformat(const wchar_t* fmt, va_list args)
{
  OdString s;
  s.formatV(fmt, args);
  return CJxString(s);
}

CJxString CJxString::format(const wchar_t* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  CJxString r = vformat(fmt, args);
  va_end(args);
  return r;
}

CJxString CJxString::vformatA(const char* fmt, va_list args)
{
  std::vector<char> buf(256);
  for (;;) {
    va_list copy;
    // vsnprintf uses up its argument list, so each round needs a fresh copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(buf.data(), buf.size(), fmt ? fmt : "", copy);
    va_end(copy);
    if (n < 0)
      return CJxString();
    // The returned length leaves out the terminator. A text of 256 characters therefore does not
    // fit the first buffer; it grows to 257 and the second round succeeds.
    if (size_t(n) < buf.size())
      return from_ansi_str(buf.data());
    buf.resize(size_t(n) + 1);
  }
}

CJxString CJxString::formatA(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  CJxString r = vformatA(fmt, args);
  va_end(args);
  return r;
}

int CJxString::compareNoCase(const CJxString& o) const { return OdString(m_s).iCompare(OdString(o.m_s)); }

int CJxString::replace(const CJxString& from, const CJxString& to)
{
  OdString s(m_s);
  const int n = s.replace(from.c_str(), to.c_str());
  m_s = s.str();
  return n;
}

CJxString CJxString::upper() const { return CJxString(OdString(m_s).upper()); }
CJxString CJxString::lower() const { return CJxString(OdString(m_s).lower()); }

CJxString CJxString::trimmed() const
{
  OdString s(m_s);
  s.trimLeft();
  s.trimRight();
  return CJxString(s);
}

CJxString CJxString::trimRight() const
{
  OdString s(m_s);
  s.trimRight();
  return CJxString(s);
}

CJxString CJxString::trimRight(wchar_t c) const
{
  OdString s(m_s);
  s.trimRight(c);
  return CJxString(s);
}

CJxString CJxString::mid(size_t first, size_t count) const
{
  // substr throws when the start lies past the end, so that case is answered here; a count that is
  // too large is simply cut.
  if (first >= m_s.size())
    return CJxString();
  return CJxString(m_s.substr(first, count));
}

bool CJxString::endsWith(const CJxString& s) const
{
  // The length test comes first, as the subtraction would wrap for a longer suffix. An empty
  // suffix matches.
  return m_s.size() >= s.m_s.size() && m_s.compare(m_s.size() - s.m_s.size(), s.m_s.size(), s.m_s) == 0;
}

CJxString CJxString::htmlEncoded() const
{
  std::wstring out;
  out.reserve(m_s.size());
  // One pass over the source, so the ampersand of an entity just written is not encoded again.
  for (wchar_t c : m_s) {
    switch (c) {
    case L'&': out += L"&amp;"; break;
    case L'<': out += L"&lt;"; break;
    case L'>': out += L"&gt;"; break;
    case L'"': out += L"&quot;"; break;
    default: out += c;
    }
  }
  return CJxString(std::move(out));
}
