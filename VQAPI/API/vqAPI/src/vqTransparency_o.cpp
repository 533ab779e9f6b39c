/*
 * Holds one transparency value and reads or writes it through its serialised 32-bit form. The top
 * byte tells the kind (0 by layer, 1 by block, 2 by alpha) and the low byte carries the alpha.
 */
#include "vqTransparency_o.h"

vqTransparency_o::vqTransparency_o(vqObject* parent)
  : m_transparency(OdCmTransparency::kByLayer)
{
  setVqType(vqTransparencyType);
  if (parent)
    setVqParent(parent);
  else
    setVqFreedWithLastLink(true);
}

int vqTransparency_o::IsSame(vqTransparency* other)
{
  return other == this;
}

int vqTransparency_o::IsByLayer(bool* byLayer)
{
  if (!byLayer)
    return 0;
  *byLayer = m_transparency.serializeOut() >> 24 == 0;
  return 1;
}

int vqTransparency_o::SetByLayer()
{
  m_transparency.serializeIn(0);
  return 1;
}

int vqTransparency_o::IsByBlock(bool* byBlock)
{
  if (!byBlock)
    return 0;
  *byBlock = m_transparency.serializeOut() >> 24 == 1;
  return 1;
}

int vqTransparency_o::SetByBlock()
{
  m_transparency.serializeIn(0x01000000u);
  return 1;
}

int vqTransparency_o::IsByAlpha(bool* byAlpha)
{
  if (!byAlpha)
    return 0;
  *byAlpha = m_transparency.serializeOut() >> 24 == 2;
  return 1;
}

int vqTransparency_o::SetByAlpha(long percent)
{
  // The unsigned cast turns negative numbers into huge ones, so one test rejects both ends.
  if (static_cast<unsigned long>(percent) > 90)
    return 0;
  // Alpha is opacity: 50 percent gives 0.5 * 255 = 127.5, cut to 127 and stored as 0x0200007F.
  const double fraction = (100 - percent) / 100.0;
  const unsigned alpha = fraction < 0 ? 0 : fraction > 1 ? 255 : unsigned(fraction * 255);
  m_transparency.serializeIn(0x02000000u | (alpha & 0xFFu));
  return 1;
}
