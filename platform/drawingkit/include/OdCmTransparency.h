#pragma once
// A transparency: by layer, by block, or an alpha (0 clear to 255 opaque).
// Its raw value has the method in the top byte and the alpha in the low one.
#include "OdTypes.h"

class OdCmTransparency {
public:
  enum transparencyMethod { kByLayer = 0, kByBlock = 1, kByAlpha = 2, kErrorValue = 3 };

  OdCmTransparency() = default;
  explicit OdCmTransparency(transparencyMethod method) : m_method(OdUInt8(method)) {}
  explicit OdCmTransparency(OdUInt8 alpha) : m_method(kByAlpha), m_alpha(alpha) {}

  transparencyMethod method() const { return transparencyMethod(m_method); }
  void setMethod(transparencyMethod method) { m_method = OdUInt8(method); }
  OdUInt8 alpha() const { return m_alpha; }
  void setAlpha(OdUInt8 alpha) { m_method = kByAlpha; m_alpha = alpha; }
  // The alpha as a percentage of transparency (0 opaque, 100 clear).
  double alphaPercent() const { return (255 - m_alpha) / 2.55; }
  void setAlphaPercent(double percent)
  {
    const double clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    setAlpha(OdUInt8(255 - int(clamped * 2.55 + 0.5)));
  }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByAlpha() const { return m_method == kByAlpha; }
  bool isClear() const { return isByAlpha() && m_alpha == 0; }
  bool isSolid() const { return isByAlpha() && m_alpha == 255; }

  OdUInt32 serializeOut() const { return (OdUInt32(m_method) << 24) | m_alpha; }
  void serializeIn(OdUInt32 value)
  {
    m_method = OdUInt8(value >> 24);
    m_alpha = OdUInt8(value & 0xff);
  }

  bool operator==(const OdCmTransparency& o) const { return m_method == o.m_method && (m_method != kByAlpha || m_alpha == o.m_alpha); }
  bool operator!=(const OdCmTransparency& o) const { return !(*this == o); }

private:
  OdUInt8 m_method = kByLayer;
  OdUInt8 m_alpha = 255;
};
