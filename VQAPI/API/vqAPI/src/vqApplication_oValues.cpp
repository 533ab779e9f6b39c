// The application's factories of colour values.
#include "vqApplication_o.h"
#include "vqColor_o.h"

namespace {

// A new colour of the application set by the setter, handed out whatever
// the setter answers; the answer is the setter's. The application keeps it
// until the last wrapper that refers to it lets go, so that one a caller
// never takes up still has its owner.
template <class Set>
int makeColor(vqApplication_o* app, vqColor** color, Set set)
{
  if (!color)
    return 0;
  vqColor_o* value = vqColor_o::MakeValue(OdCmColor(), app);
  *color = value;
  return set(*value) ? 1 : 0;
}

} // namespace

int vqApplication_o::GetRGBColor(long red, long green, long blue, vqColor** color)
{
  return makeColor(this, color, [&](vqColor_o& c) { return c.SetRGBColor(red, green, blue); });
}

int vqApplication_o::GetNamedColor(vqNamedColor_e named, vqColor** color)
{
  return makeColor(this, color, [&](vqColor_o& c) { return c.SetNamedColor(named); });
}

int vqApplication_o::GetColorByIndex(long index, vqColor** color)
{
  return makeColor(this, color, [&](vqColor_o& c) { return c.SetColorByIndex(index); });
}
