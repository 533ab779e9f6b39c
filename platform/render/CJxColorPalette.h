#pragma once
// The drawing palette: the 255 colours a colour index names (1 red, 2
// yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 the foreground, 8 and 9
// greys, 10 to 249 twenty-four hues in five shades, each full and half
// saturated, 250 to 255 greys), and the foreground that contrasts with the
// background.
#include <QtGui/qrgb.h>

class CJxColorPalette {
public:
  // The colour of an index 1 to 255 as 0xRRGGBB; index 7 gives white.
  // Other indices give white too.
  static QRgb IndexColor(int index);
  // Black on a light background, white on a dark one.
  static QRgb Foreground(QRgb background);
};
