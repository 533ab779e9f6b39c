// The application's factories of colour values.
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include <memory>

namespace {

// A new colour set by the setter; null (and 0) when the setter refuses.
template <class Set>
int makeColor(vqColor** color, Set set)
{
  if (!color)
    return 0;
  *color = nullptr;
  std::unique_ptr<vqColor_o> value(new vqColor_o(nullptr));
  if (!set(*value))
    return 0;
  *color = value.release();
  return 1;
}

} // namespace

int vqApplication_o::GetRGBColor(long red, long green, long blue, vqColor** color)
{
  return makeColor(color, [&](vqColor_o& c) { return c.SetRGBColor(red, green, blue); });
}

int vqApplication_o::GetNamedColor(vqNamedColor_e named, vqColor** color)
{
  return makeColor(color, [&](vqColor_o& c) { return c.SetNamedColor(named); });
}

int vqApplication_o::GetColorByIndex(long index, vqColor** color)
{
  return makeColor(color, [&](vqColor_o& c) { return c.SetColorByIndex(index); });
}
