#pragma once
// The colour of an entity or layer: by layer, by block, an index of the
// drawing palette or a true colour, optionally with a colour-book name.
#include "OdString.h"
#include <atomic>

// What every colour of the kit answers, whoever keeps it: the way it is
// given (its method), its palette index or true colour, and its names. A
// prompt hands a colour back through this interface (OdDbUserIO::getCmColor).
class ODKIT_API OdCmColorBase {
public:
  enum ColorMethod {
    kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kByPen = 0xC4,
    kForeground = 0xC5, kByDgnIndex = 0xC7, kNone = 0xC8
  };
  virtual ~OdCmColorBase();
  virtual ColorMethod colorMethod() const = 0;
  virtual void setColorMethod(ColorMethod method) = 0;
  virtual bool isByLayer() const = 0;
  virtual bool isByBlock() const = 0;
  virtual bool isByColor() const = 0;
  virtual bool isByACI() const = 0;
  virtual bool isForeground() const = 0;
  virtual bool isNone() const = 0;
  virtual OdInt16 colorIndex() const = 0;
  virtual void setColorIndex(OdInt16 index) = 0;
  virtual OdUInt8 red() const = 0;
  virtual OdUInt8 green() const = 0;
  virtual OdUInt8 blue() const = 0;
  virtual void setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) = 0;
  // The method in the high byte, then the index or the RGB value.
  virtual OdUInt32 color() const = 0;
  virtual void setColor(OdUInt32 packed) = 0;
  virtual OdString colorName() const = 0;
  virtual OdString bookName() const = 0;
  virtual void setNames(const OdString& colorName, const OdString& bookName = OdString()) = 0;

protected:
  OdCmColorBase() = default;
  OdCmColorBase(const OdCmColorBase&) = default;
  OdCmColorBase& operator=(const OdCmColorBase&) = default;
};

class ODKIT_API OdCmColor : public OdCmColorBase {
public:
  // Palette indices with a meaning of their own.
  enum { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };
  // The highest index a colour may be given by (by layer).
  enum { MaxColorIndex = 256 };

  OdCmColor() = default;
  explicit OdCmColor(ColorMethod method) : m_method(method) {}
  // Colours with names share them (they never change once made).
  OdCmColor(const OdCmColor& o) : OdCmColorBase(o), m_method(o.m_method), m_index(o.m_index), m_rgb(o.m_rgb), m_names(o.m_names)
  {
    if (m_names)
      m_names->refs.fetch_add(1, std::memory_order_relaxed);
  }
  OdCmColor(OdCmColor&& o) noexcept : OdCmColorBase(o), m_method(o.m_method), m_index(o.m_index), m_rgb(o.m_rgb), m_names(o.m_names)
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
  ~OdCmColor() override { dropNames(); }
  static OdCmColor fromIndex(OdInt16 index) { OdCmColor c; c.setColorIndex(index); return c; }
  static OdCmColor fromRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) { OdCmColor c; c.setRGB(r, g, b); return c; }

  ColorMethod colorMethod() const override { return ColorMethod(m_method); }
  void setColorMethod(ColorMethod method) override { m_method = OdUInt8(method); }
  bool isByLayer() const override { return m_method == kByLayer; }
  bool isByBlock() const override { return m_method == kByBlock; }
  bool isByColor() const override { return m_method == kByColor; }
  bool isByACI() const override { return m_method == kByACI; }
  bool isForeground() const override { return m_method == kForeground; }
  bool isNone() const override { return m_method == kNone; }

  // The palette index: 0 by block, 256 by layer, 257 none, 1 to 255 an
  // index; for a true colour the index it was given with (0 when none).
  OdInt16 colorIndex() const override;
  void setColorIndex(OdInt16 index) override;
  OdUInt8 red() const override { return OdUInt8(m_rgb >> 16); }
  OdUInt8 green() const override { return OdUInt8(m_rgb >> 8); }
  OdUInt8 blue() const override { return OdUInt8(m_rgb); }
  void setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) override;
  // The true colour as 0xRRGGBB (drawing files' group 420).
  OdUInt32 rgb() const { return m_rgb; }
  // The method in the high byte, then the index or the RGB value.
  OdUInt32 color() const override;
  void setColor(OdUInt32 packed) override;

  OdString colorName() const override;
  OdString bookName() const override;
  void setNames(const OdString& colorName, const OdString& bookName = OdString()) override;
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
