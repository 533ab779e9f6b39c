#pragma once
// The colour of an entity or layer: by layer, by block, an index of the
// drawing palette or a true colour, optionally with a colour-book name.
#include "OdString.h"
#include <atomic>

class ODKIT_API OdCmColor {
public:
  enum ColorMethod {
    kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kByPen = 0xC4,
    kForeground = 0xC5, kByDgnIndex = 0xC7, kNone = 0xC8
  };
  // Palette indices with a meaning of their own.
  enum { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };
  // The highest index a colour may be given by (by layer).
  enum { MaxColorIndex = 256 };

  OdCmColor() = default;
  explicit OdCmColor(ColorMethod method) : m_method(method) {}
  // Colours with names share them (they never change once made).
  OdCmColor(const OdCmColor& o) : m_method(o.m_method), m_index(o.m_index), m_rgb(o.m_rgb), m_names(o.m_names)
  {
    if (m_names)
      m_names->refs.fetch_add(1, std::memory_order_relaxed);
  }
  OdCmColor(OdCmColor&& o) noexcept : m_method(o.m_method), m_index(o.m_index), m_rgb(o.m_rgb), m_names(o.m_names)
  {
    o.m_names = nullptr;
  }
  OdCmColor& operator=(const OdCmColor& o)
  {
    // Taken before this colour's own go (o may be this colour).
    const Names* names = o.m_names;
    if (names)
      names->refs.fetch_add(1, std::memory_order_relaxed);
    dropNames();
    m_method = o.m_method;
    m_index = o.m_index;
    m_rgb = o.m_rgb;
    m_names = names;
    return *this;
  }
  OdCmColor& operator=(OdCmColor&& o) noexcept
  {
    if (this != &o) {
      dropNames();
      m_method = o.m_method;
      m_index = o.m_index;
      m_rgb = o.m_rgb;
      m_names = o.m_names;
      o.m_names = nullptr;
    }
    return *this;
  }
  ~OdCmColor() { dropNames(); }
  static OdCmColor fromIndex(OdInt16 index) { OdCmColor c; c.setColorIndex(index); return c; }
  static OdCmColor fromRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) { OdCmColor c; c.setRGB(r, g, b); return c; }

  ColorMethod colorMethod() const { return ColorMethod(m_method); }
  void setColorMethod(ColorMethod method) { m_method = OdUInt8(method); }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }
  bool isForeground() const { return m_method == kForeground; }
  bool isNone() const { return m_method == kNone; }

  // The palette index: 0 by block, 256 by layer, 257 none, 1 to 255 an
  // index; for a true colour the index it was given with (0 when none).
  OdInt16 colorIndex() const;
  void setColorIndex(OdInt16 index);
  OdUInt8 red() const { return OdUInt8(m_rgb >> 16); }
  OdUInt8 green() const { return OdUInt8(m_rgb >> 8); }
  OdUInt8 blue() const { return OdUInt8(m_rgb); }
  void setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b);
  // The true colour as 0xRRGGBB (drawing files' group 420).
  OdUInt32 rgb() const { return m_rgb; }
  // The method in the high byte, then the index or the RGB value.
  OdUInt32 color() const;
  void setColor(OdUInt32 packed);

  OdString colorName() const;
  OdString bookName() const;
  void setNames(const OdString& colorName, const OdString& bookName = OdString());
  bool hasNames() const { return m_names != nullptr; }

  bool operator==(const OdCmColor& o) const;
  bool operator!=(const OdCmColor& o) const { return !(*this == o); }

  // The colour without its names, in eight bytes (as entities keep it).
  struct Plain {
    OdUInt32 rgb = 0;
    OdInt16 index = kACIbyLayer;
    OdUInt8 method = kByLayer;
  };
  Plain plain() const { return Plain{m_rgb, m_index, m_method}; }
  explicit OdCmColor(const Plain& p) : m_method(p.method), m_index(p.index), m_rgb(p.rgb) {}

private:
  // Held by every colour that has them: a colour without names (nearly
  // all) costs one null pointer, which keeps entities small.
  struct Names {
    OdString color, book;
    mutable std::atomic<int> refs{1};
  };
  void dropNames() noexcept
  {
    if (m_names && m_names->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
      deleteNames(m_names);
    m_names = nullptr;
  }
  static void deleteNames(const Names* names) noexcept;
  OdUInt8 m_method = kByLayer;
  OdInt16 m_index = kACIbyLayer;
  OdUInt32 m_rgb = 0;
  const Names* m_names = nullptr;
};
