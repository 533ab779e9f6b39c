/*
 * Holds a colour as a method plus either a palette index or an RGB value, and converts it to and
 * from one packed 32-bit number. The method decides which of the two values counts. Colour and
 * book names live in a separate heap object that exists only while at least one of them is not
 * empty.
 */
#include "OdCmColor.h"

OdCmColorBase::~OdCmColorBase() = default;

OdInt16 OdCmColor::colorIndex() const
{
  switch (m_method) {
  case kByLayer: return kACIbyLayer;
  case kByBlock: return kACIbyBlock;
  case kForeground: return kACIforeground;
  case kNone: return kACInone;
  case kByACI: return m_index;
  // An index outside 1 to 255 is reported as 0 here.
  default: return m_index > 0 && m_index < 256 ? m_index : 0;
  }
}

void OdCmColor::setColorIndex(OdInt16 index)
{
  if (index == kACIbyLayer) { m_method = kByLayer; m_index = kACIbyLayer; }
  else if (index == kACIbyBlock) { m_method = kByBlock; m_index = kACIbyBlock; }
  else if (index == kACInone) { m_method = kNone; m_index = kACInone; }
  else { m_method = kByACI; m_index = index; }
  m_rgb = 0;
}

void OdCmColor::setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  m_method = kByColor;
  // Red is the highest of the three bytes: (255, 128, 0) gives 0xFF8000.
  m_rgb = (OdUInt32(r) << 16) | (OdUInt32(g) << 8) | b;
}

OdUInt32 OdCmColor::color() const
{
  // Going through 16 bits stops a negative index from spreading its sign into the third byte: -2
  // becomes 0x00FFFE.
  const OdUInt32 low = m_method == kByColor ? m_rgb : OdUInt32(OdUInt16(m_index));
  return (OdUInt32(m_method) << 24) | (low & 0xFFFFFF);
}

void OdCmColor::setColor(OdUInt32 packed)
{
  m_method = OdUInt8(packed >> 24);
  // An unknown method byte falls back to by-layer; the test relies on the order of the method
  // values.
  if (m_method < kByLayer || m_method > kNone)
    m_method = kByLayer;
  if (m_method == kByColor) {
    m_rgb = packed & 0xFFFFFF;
  } else {
    // Reads the low 16 bits back as signed, the reverse of color().
    m_index = OdInt16(packed & 0xFFFF);
    m_rgb = 0;
    if (m_method == kByLayer) m_index = kACIbyLayer;
    else if (m_method == kByBlock) m_index = kACIbyBlock;
  }
}

OdString OdCmColor::colorName() const { return m_names ? m_names->color : OdString(); }
OdString OdCmColor::bookName() const { return m_names ? m_names->book : OdString(); }

void OdCmColor::setNames(const OdString& colorName, const OdString& bookName)
{
  // The new names are made before the old ones are dropped, so a failed allocation leaves the
  // colour as it was.
  const Names* made = nullptr;
  if (!colorName.isEmpty() || !bookName.isEmpty()) {
    Names* names = new Names;
    names->color = colorName;
    names->book = bookName;
    made = names;
  }
  dropNames();
  m_names = made;
}

void OdCmColor::deleteNames(const Names* names) noexcept { delete names; }

bool OdCmColor::operator==(const OdCmColor& o) const
{
  if (m_method != o.m_method || colorIndex() != o.colorIndex())
    return false;
  if (m_method == kByColor && m_rgb != o.m_rgb)
    return false;
  return colorName() == o.colorName() && bookName() == o.bookName();
}
