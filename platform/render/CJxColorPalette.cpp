#include "CJxColorPalette.h"
#include <array>
#include <cmath>

namespace {

// Indices 10 to 249: hue (index - 10) / 10 in steps of 15 degrees; within a
// hue, shades 255, 204, 153, 127 and 76 of the strongest channel, even
// indices fully saturated, odd ones with the weakest channel at half of it.
QRgb hueColor(int index)
{
  const int hue = (index - 10) / 10 * 15;
  const int shade = (index - 10) % 10;
  static const double levels[5] = {255, 204, 153, 127, 76};
  const double hi = levels[shade / 2];
  const double lo = (shade % 2) ? hi / 2 : 0;
  const int sector = hue / 60;
  const double f = (hue % 60) / 60.0;
  const double rising = lo + (hi - lo) * f, falling = hi - (hi - lo) * f;
  double r = 0, g = 0, b = 0;
  switch (sector) {
  case 0: r = hi; g = rising; b = lo; break;
  case 1: r = falling; g = hi; b = lo; break;
  case 2: r = lo; g = hi; b = rising; break;
  case 3: r = lo; g = falling; b = hi; break;
  case 4: r = rising; g = lo; b = hi; break;
  default: r = hi; g = lo; b = falling; break;
  }
  return qRgb(int(std::floor(r)), int(std::floor(g)), int(std::floor(b)));
}

std::array<QRgb, 256> makePalette()
{
  std::array<QRgb, 256> p{};
  const QRgb first[10] = {qRgb(255, 255, 255), qRgb(255, 0, 0),   qRgb(255, 255, 0), qRgb(0, 255, 0),
                          qRgb(0, 255, 255),   qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(255, 255, 255),
                          qRgb(128, 128, 128), qRgb(192, 192, 192)};
  for (int i = 0; i < 10; ++i)
    p[size_t(i)] = first[i];
  for (int i = 10; i < 250; ++i)
    p[size_t(i)] = hueColor(i);
  const int greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i)
    p[size_t(250 + i)] = qRgb(greys[i], greys[i], greys[i]);
  return p;
}

} // namespace

QRgb CJxColorPalette::IndexColor(int index)
{
  static const std::array<QRgb, 256> palette = makePalette();
  if (index < 1 || index > 255)
    return qRgb(255, 255, 255);
  return palette[size_t(index)] & 0xFFFFFFu;
}

QRgb CJxColorPalette::Foreground(QRgb background)
{
  const int luma = (qRed(background) * 299 + qGreen(background) * 587 + qBlue(background) * 114) / 1000;
  return luma >= 128 ? 0x000000u : 0xFFFFFFu;
}
