#include "vqColor_o.h"
#include <OdCmEntityColor.h>

namespace {

// The colour index of each named colour, by the enumeration's value 1 to 9.
const OdInt16 kNamedIndex[] = {0, 256, 1, 2, 3, 4, 5, 6, 7};

} // namespace

vqColor_o::vqColor_o(vqObject* parent)
{
  setVqType(vqColorType);
  if (parent)
    setVqParent(parent);
  else
    setVqFreedWithLastLink(true);
}

vqColor_o* vqColor_o::MakeValue(OdCmColor const& color, vqObject* keeper)
{
  vqColor_o* value = new vqColor_o(keeper);
  value->setVqFreedWithLastLink(true);
  value->SetOdColor(color);
  return value;
}

int vqColor_o::IsSame(vqColor* other)
{
  return other == this;
}

int vqColor_o::IsNamedColor(bool* named)
{
  if (!named)
    return 0;
  // Goes by the index alone: a true colour is named by the palette index
  // it carries.
  const OdUInt16 index = OdUInt16(m_color.colorIndex());
  *named = index <= 7 || index == 256;
  return 1;
}

int vqColor_o::IsColorByIndex(bool* byIndex)
{
  if (!byIndex)
    return 0;
  *byIndex = m_color.colorMethod() != OdCmColor::kByColor && m_color.colorMethod() != OdCmColor::kByPen;
  return 1;
}

int vqColor_o::GetNamedColor(vqNamedColor_e* named)
{
  if (!named)
    return 0;
  const OdUInt16 index = OdUInt16(m_color.colorIndex());
  for (int i = 0; i < 9; ++i)
    if (kNamedIndex[i] == index) {
      *named = vqNamedColor_e(i + 1);
      break;
    }
  return 1;
}

int vqColor_o::GetColorIndex(long* index)
{
  if (!index)
    return 0;
  const OdUInt16 i = OdUInt16(m_color.colorIndex());
  if (i <= 256)
    *index = i;
  return 1;
}

int vqColor_o::GetRGB(long* red, long* green, long* blue)
{
  if (!red || !green || !blue)
    return 0;
  // A colour by index gives the palette's components; by layer, by block
  // and none have none of their own and read as black.
  if (m_color.isByACI() || m_color.isForeground()) {
    const OdInt16 index = m_color.colorIndex();
    const OdUInt32 packed = index >= 1 && index <= 255 ? OdCmEntityColor::lookUpRGB(OdUInt8(index)) : 0;
    *red = long(packed & 0xFF);
    *green = long((packed >> 8) & 0xFF);
    *blue = long((packed >> 16) & 0xFF);
    return 1;
  }
  *red = m_color.red();
  *green = m_color.green();
  *blue = m_color.blue();
  return 1;
}

int vqColor_o::SetNamedColor(vqNamedColor_e named)
{
  const int n = int(named);
  const OdInt16 index = n >= 1 && n <= 9 ? kNamedIndex[n - 1] : m_color.colorIndex();
  m_color.setColorMethod(OdCmColor::kByACI);
  m_color.setColorIndex(index);
  return 1;
}

int vqColor_o::SetColorByIndex(long index)
{
  if (index < 0 || index > OdCmColor::MaxColorIndex)
    return 0;
  m_color.setColorMethod(OdCmColor::kByACI);
  m_color.setColorIndex(OdInt16(index));
  return 1;
}

int vqColor_o::SetRGBColor(long red, long green, long blue)
{
  for (long c : {red, green, blue})
    if (c < 0 || c > 255)
      return 0;
  const OdUInt8 index = OdCmEntityColor::lookUpACI(OdUInt8(red), OdUInt8(green), OdUInt8(blue));
  const OdUInt32 packed = OdCmEntityColor::lookUpRGB(index);
  if (long(packed & 0xFF) == red && long((packed >> 8) & 0xFF) == green && long((packed >> 16) & 0xFF) == blue) {
    m_color.setColorMethod(OdCmColor::kByACI);
    m_color.setColorIndex(index);
  } else {
    // A true colour carries the nearest palette index (what drawing files
    // keep beside its components), never the one it had before.
    m_color.setColorIndex(index);
    m_color.setRGB(OdUInt8(red), OdUInt8(green), OdUInt8(blue));
  }
  return 1;
}

int vqColor_o::SetByColor(vqColor* source)
{
  vqColor_o* from = dynamic_cast<vqColor_o*>(source);
  if (!from)
    return 0;
  m_color = from->m_color;
  return 1;
}
