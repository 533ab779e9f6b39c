#include "CJxColorPalette.h"
#include <OdCmEntityColor.h>

// The index colours are the kit's own palette.
QRgb CJxColorPalette::IndexColor(int index)
{
  if (index < 1 || index > 255)
    return qRgb(255, 255, 255);
  // The colour without alpha, as the palette's users compare it.
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return qRgb(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)) & 0xFFFFFFu;
}

QRgb CJxColorPalette::Foreground(QRgb background)
{
  const int luma = (qRed(background) * 299 + qGreen(background) * 587 + qBlue(background) * 114) / 1000;
  return luma >= 128 ? 0x000000u : 0xFFFFFFu;
}
