/*
 * Converts handles between a 64-bit value and hexadecimal text: both constructors go through
 * parse, and ascii goes through getIntoAsciiBuffer.
 */
#include "OdDbHandle.h"

bool OdDbHandle::parse(const char* text, size_t length, OdUInt64& out)
{
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  while (length > i && (text[length - 1] == ' ' || text[length - 1] == '\t' || text[length - 1] == '\r'))
    --length;
  // Sixteen digits fill 64 bits, so a longer text is refused, leading zeros included; out is
  // untouched on failure.
  if (i == length || length - i > 16)
    return false;
  OdUInt64 v = 0;
  for (; i < length; ++i) {
    const char c = text[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = unsigned(c - '0');
    else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
    else return false;
    v = (v << 4) | d;
  }
  out = v;
  return true;
}

OdDbHandle::OdDbHandle(const char* hex)
{
  if (hex) {
    size_t n = 0;
    while (hex[n]) ++n;
    parse(hex, n, m_value);
  }
}

OdDbHandle::OdDbHandle(const OdString& hex)
{
  std::string narrow = hex.toUtf8();
  parse(narrow.data(), narrow.size(), m_value);
}

// The buffer needs 17 chars: up to 16 digits and the end mark. Digits come lowest first and are
// then reversed: 0x1A gives A, 1, then "1A"; zero gives "0".
int OdDbHandle::getIntoAsciiBuffer(char* buffer) const
{
  static const char digits[] = "0123456789ABCDEF";
  char tmp[16];
  int n = 0;
  OdUInt64 v = m_value;
  do {
    tmp[n++] = digits[v & 15];
    v >>= 4;
  } while (v);
  for (int i = 0; i < n; ++i)
    buffer[i] = tmp[n - 1 - i];
  buffer[n] = 0;
  return n;
}

OdString OdDbHandle::ascii() const
{
  char buf[17];
  getIntoAsciiBuffer(buf);
  return OdString(buf);
}
