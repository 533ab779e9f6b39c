#pragma once
// The text encoding of a DXF file: UTF-8 from R2007 on, the drawing's code
// page before, with characters the code page lacks written as \U+XXXX.
#include "OdString.h"
#include <string>
#include <string_view>

class OdDbDxfCodec {
public:
  void setUtf8(bool utf8) { m_utf8 = utf8; }
  void setCodePage(OdCodePageId cp) { m_codePage = cp; }
  bool isUtf8() const { return m_utf8; }
  OdCodePageId codePage() const { return m_codePage; }

  // File bytes to text.
  OdString decode(std::string_view bytes) const;
  // File bytes to UTF-8 (escapes stay as they are).
  void toUtf8(std::string_view bytes, std::string& out) const;
  // Text to file bytes, appended.
  void encode(const OdString& text, std::string& out) const;
  // UTF-8 to file bytes, appended.
  void encodeUtf8(std::string_view utf8, std::string& out) const;

  static void appendUtf8(std::string& out, const OdChar* s, size_t n);
  // Control characters of a text as the file holds them (^J and so on, a
  // caret as "^ ") back to what they stand for, in text or in UTF-8.
  static void decodeCarets(std::wstring& text);
  static void decodeCarets(std::string& utf8);
  static OdString fromUtf8(std::string_view bytes);

private:
  bool m_utf8 = true;
  OdCodePageId m_codePage = CP_ANSI_1252;
};
