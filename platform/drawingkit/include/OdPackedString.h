#pragma once
// A string kept in few bytes, for the text that many objects of a drawing
// hold and seldom change: one pointer to a block of the kit's object pools
// with the length and the characters, one byte each when every character is
// below U+0100 (four each otherwise). The empty string has no block.
#include "OdString.h"
#include <cstdint>

class ODKIT_API OdPackedString {
public:
  OdPackedString() = default;
  OdPackedString(const OdString& s) { set(s.c_str(), size_t(s.getLength())); }
  OdPackedString(const OdPackedString& o);
  OdPackedString(OdPackedString&& o) noexcept : m_block(o.m_block) { o.m_block = nullptr; }
  ~OdPackedString() { clear(); }
  OdPackedString& operator=(const OdPackedString& o);
  OdPackedString& operator=(OdPackedString&& o) noexcept;
  OdPackedString& operator=(const OdString& s)
  {
    set(s.c_str(), size_t(s.getLength()));
    return *this;
  }

  // The text as the kit's string.
  OdString str() const;
  operator OdString() const { return str(); }
  bool isEmpty() const { return m_block == nullptr; }
  int getLength() const { return m_block ? int(*m_block >> kFlagBits) : 0; }

private:
  // The block's first word: the length above two flags.
  static const unsigned kFlagBits = 2;
  static const std::uint32_t kWide = 1;   // four bytes a character
  static const std::uint32_t kHeap = 2;   // a heap block, too long for a pool
  void set(const OdChar* s, size_t length);
  void clear();
  std::uint32_t* m_block = nullptr;
};
