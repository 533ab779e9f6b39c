/*
 * Stores a context's switch, counting only real changes of osnap, otrack and ortho.
 */
#include "CJxInputContext.h"

void CJxInputContext::EnableCalculation(Calculation c, bool on)
{
  const bool resets = c == kOsnap || c == kOtrack || c == kOrtho;
  if (resets && m_enabled[c] == on)
    return;
  m_enabled[c] = on;
  if (resets)
    ++m_resets[c];
}
