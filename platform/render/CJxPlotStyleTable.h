#pragma once
// A plot style table: the pens a plot draws with, each its colour (or the
// entity's own), its line weight (or the entity's own) and its screening
// (how much of the colour is laid down, 100 all of it, 0 none: white
// paper). A colour-dependent table (a .ctb file) has a pen for each of the
// 255 colour indices; a named one (a .stb file) a pen for each named plot
// style, which entities and layers name ("Normal", its first, draws with
// the entity's own colour and weight).
//
// The file is a header line naming the format (CTBVER or STBVER) and its
// codec, then the checksum and the two sizes of the text (as written and
// compressed), then the text compressed with zlib: nested sections of
// key=value lines, the pens in "plot_style { 0 { ... } 1 { ... } ... }"
// (indices 1 to 255 in a colour table, the styles by their "name" in a
// named one), the line weights in millimetres in "custom_lineweight_table".
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

class OdDbStub;

class CJxPlotStyleTable {
public:
  struct Pen {
    bool ownColor = true;
    QRgb color = 0;            // 0xRRGGBB when not the entity's own
    std::int16_t weight = -1;  // hundredths of a millimetre; -1 the entity's own
    int screening = 100;
  };
  // Reads the file; false with the reason in error when it is not a table
  // that can be read (then nothing of it is kept).
  bool ReadFile(const QString& path, QString* error);
  bool Read(const QByteArray& data, QString* error);
  // Whether the table is a named one (pens by style name).
  bool IsNamed() const { return m_named; }
  const Pen& PenOf(int index) const { return m_pens[std::size_t(index) & 255]; }
  // The pen of a named style (names compared without letter case); null
  // for a name the table lacks.
  const Pen* StylePen(const QString& name) const;
  // The pen of a named table an entity of the drawing plots with: that of
  // its plot style, its layer's for "ByLayer"; null where it draws as it is
  // (a colour table, "Normal", "ByBlock", a style the table lacks).
  const Pen* EntityPen(OdDbStub* entity) const;

  // What the plot draws for an entity's colour (0xAARRGGBB, 0 for the
  // foreground, index 7): in a colour table the pen of the index the
  // colour is, screened (colours that are no index keep theirs, screened by
  // nothing); in a named table the entity's pen (from EntityPen), screened.
  QRgb Color(std::uint32_t color, QRgb foreground, const Pen* named = nullptr) const;
  std::int16_t Weight(std::uint32_t color, std::int16_t weight, const Pen* named = nullptr) const;

private:
  int indexOf(std::uint32_t color) const;

  bool m_named = false;
  std::array<Pen, 256> m_pens;
  std::unordered_map<QRgb, int> m_indices;  // 0xRRGGBB to the lowest index of that colour
  std::map<QString, Pen> m_styles;  // a named table's pens by their lower-case names
  // The pens found for entities, by entity (drawings do not change while they plot).
  mutable std::unordered_map<OdDbStub*, const Pen*> m_entityPens;
};
