#pragma once
// The permanent 64-bit name of an object in its drawing, written in
// hexadecimal in files.
#include "OdString.h"
#include <functional>

class ODKIT_API OdDbHandle {
public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  // Hexadecimal text; anything that is not a handle gives the null handle.
  explicit OdDbHandle(const OdString& hex);
  explicit OdDbHandle(const char* hex);

  OdDbHandle& operator=(OdUInt64 value) { m_value = value; return *this; }
  operator OdUInt64() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }

  // Upper-case hexadecimal without leading zeros ("0" for the null handle).
  OdString ascii() const;
  // The same into a buffer of at least 17 characters; answers the length.
  int getIntoAsciiBuffer(char* buffer) const;
  // Parses hexadecimal text; false (and out unchanged) when it is none.
  static bool parse(const char* text, size_t length, OdUInt64& out);

  OdDbHandle& operator++() { ++m_value; return *this; }
  OdDbHandle operator+(OdUInt64 n) const { return OdDbHandle(m_value + n); }
  bool operator==(const OdDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const OdDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const OdDbHandle& o) const { return m_value < o.m_value; }
  bool operator>(const OdDbHandle& o) const { return m_value > o.m_value; }
  bool operator<=(const OdDbHandle& o) const { return m_value <= o.m_value; }
  bool operator>=(const OdDbHandle& o) const { return m_value >= o.m_value; }

private:
  OdUInt64 m_value = 0;
};

namespace std {
template <> struct hash<OdDbHandle> {
  size_t operator()(const OdDbHandle& h) const noexcept { return std::hash<OdUInt64>()(OdUInt64(h)); }
};
}
