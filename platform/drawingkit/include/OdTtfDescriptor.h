/*
 * Describes a font by two strings and one packed 32-bit word, so that a style can be copied,
 * stored or compared as a single number. Style bits, character set and pitch occupy separate parts
 * of the word, and their setters clear and refill just their own part.
 */
#pragma once
// What names a TrueType font: its typeface, its file and a flags word
// (0x02000000 bold, 0x01000000 italic, the character set in bits 8 to 15,
// the pitch and family in the lowest byte).
#include "OdString.h"
#include "OdTypes.h"

class OdTtfDescriptor {
public:
  enum { kBold = 0x02000000, kItalic = 0x01000000 };
  OdTtfDescriptor() = default;
  OdTtfDescriptor(const OdString& typeface, const OdString& fileName, bool bold = false, bool italic = false,
                  int charset = 0, int pitchAndFamily = 0)
    : m_typeface(typeface), m_fileName(fileName)
  {
    // The flags word is already 0 here through its member initializer, so these calls can come in
    // any order.
    setBold(bold);
    setItalic(italic);
    setCharSet(charset);
    setPitchAndFamily(pitchAndFamily);
  }
  const OdString& typeface() const { return m_typeface; }
  const OdString& fileName() const { return m_fileName; }
  void setTypeFace(const OdString& typeface) { m_typeface = typeface; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }
  OdUInt32 flags() const { return m_flags; }
  void setFlags(OdUInt32 flags) { m_flags = flags; }
  bool isBold() const { return (m_flags & kBold) != 0; }
  bool isItalic() const { return (m_flags & kItalic) != 0; }
  int charSet() const { return int((m_flags >> 8) & 0xFF); }
  int pitchAndFamily() const { return int(m_flags & 0xFF); }
  void setBold(bool on) { m_flags = on ? (m_flags | kBold) : (m_flags & ~OdUInt32(kBold)); }
  void setItalic(bool on) { m_flags = on ? (m_flags | kItalic) : (m_flags & ~OdUInt32(kItalic)); }
  // Masking before the shift keeps an oversized value out of the style bits: 0x186 is stored as
  // 0x86, turning flags 0x02000022 into 0x02008622.
  void setCharSet(int charset) { m_flags = (m_flags & ~OdUInt32(0xFF00)) | (OdUInt32(charset & 0xFF) << 8); }
  void setPitchAndFamily(int value) { m_flags = (m_flags & ~OdUInt32(0xFF)) | OdUInt32(value & 0xFF); }
  bool operator==(const OdTtfDescriptor& other) const
  {
    // Compares the whole word, including bits that no accessor here reads.
    return m_flags == other.m_flags && m_typeface == other.m_typeface && m_fileName == other.m_fileName;
  }

private:
  OdString m_typeface;
  OdString m_fileName;
  OdUInt32 m_flags = 0;
};
