/*
 * Converts between palette indices and RGB values. Both directions use one table of 256 packed
 * colours, computed on first use and constant afterwards: lookUpRGB indexes it and lookUpACI
 * searches it for the nearest entry.
 */
#include "OdCmEntityColor.h"
#include <array>
#include <cmath>

namespace {

// Red goes into the lowest byte, the opposite of OdCmColor: (255, 128, 0) gives 0x0080FF. Each
// part must be within 0 to 255.
OdUInt32 pack(int r, int g, int b)
{
  return OdUInt32(r) | (OdUInt32(g) << 8) | (OdUInt32(b) << 16);
}

// Indices 10 to 249: hue (index - 10) / 10 in steps of 15 degrees; within a
// hue, shades 255, 204, 153, 127 and 76 of the strongest channel, even
// indices fully saturated, odd ones with the weakest channel at half of it.
OdUInt32 hueColor(int index)
{
  // The integer division must come before the multiplication to drop the shade digit. Index 35
  // gives hue 2 * 15 = 30 and shade 5, so hi = 153, lo = 76.5, f = 0.5, rising = 114.75, and the
  // result is (153, 114, 76).
  const int hue = (index - 10) / 10 * 15;
  const int shade = (index - 10) % 10;
  static const double levels[5] = {255, 204, 153, 127, 76};
  const double hi = levels[shade / 2];
  const double lo = (shade % 2) ? hi / 2 : 0;
  const double f = (hue % 60) / 60.0;
  const double rising = lo + (hi - lo) * f, falling = hi - (hi - lo) * f;
  double r = 0, g = 0, b = 0;
  switch (hue / 60) {
  case 0: r = hi; g = rising; b = lo; break;
  case 1: r = falling; g = hi; b = lo; break;
  case 2: r = lo; g = hi; b = rising; break;
  case 3: r = lo; g = falling; b = hi; break;
  case 4: r = rising; g = lo; b = hi; break;
  default: r = hi; g = lo; b = falling; break;
  }
  return pack(int(std::floor(r)), int(std::floor(g)), int(std::floor(b)));
}

const std::array<OdUInt32, 256>& palette()
{
  // A function-local static is initialized once, even when several threads make the first call.
  static const std::array<OdUInt32, 256> p = [] {
    std::array<OdUInt32, 256> t{};
    const int first[10][3] = {{255, 255, 255}, {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                              {0, 0, 255},     {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i)
      t[size_t(i)] = pack(first[i][0], first[i][1], first[i][2]);
    for (int i = 10; i < 250; ++i)
      t[size_t(i)] = hueColor(i);
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
      t[size_t(250 + i)] = pack(greys[i], greys[i], greys[i]);
    return t;
  }();
  return p;
}

} // namespace

OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt8 colorIndex)
{
  if (colorIndex < 1)
    return pack(255, 255, 255);
  return palette()[colorIndex];
}

OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
  int best = 1;
  long bestDistance = -1;
  // Starts at 1, so index 0 is never returned. The strict comparison below keeps the lowest index
  // on a tie: pure red is both 1 and 10, and 1 is returned.
  for (int i = 1; i < 256; ++i) {
    const OdUInt32 c = palette()[size_t(i)];
    const long dr = long(c & 0xFF) - red, dg = long((c >> 8) & 0xFF) - green, db = long((c >> 16) & 0xFF) - blue;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return OdUInt8(best);
}
