#pragma once
// The drawing palette of colour indices: the colour an index 1 to 255 names
// and the index whose colour lies nearest to a given one.
#include "OdTypes.h"

class ODKIT_API OdCmEntityColor {
public:
  // The palette colour of an index, packed with red in bits 0 to 7, green in
  // 8 to 15 and blue in 16 to 23; index 7 and indices outside 1 to 255 give
  // white.
  static OdUInt32 lookUpRGB(OdUInt8 colorIndex);
  // The index 1 to 255 whose palette colour is nearest (squared distance in
  // red, green and blue) to the colour; the lowest index wins a tie, so the
  // named colours 1 to 7 come before the greys and hues that equal them.
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
};
