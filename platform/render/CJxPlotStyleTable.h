#pragma once
// A colour-dependent plot style table (a .ctb file): for each of the 255
// colour indices the pen a plot draws with, its colour (or the entity's
// own), its line weight (or the entity's own) and its screening (how much
// of the colour is laid down, 100 all of it, 0 none: white paper).
//
// The file is a header line naming the format and its codec, then the
// checksum and the two sizes of the text (as written and compressed), then
// the text compressed with zlib: nested sections of key=value lines, the
// pens in "plot_style { 0 { ... } 1 { ... } ... }" for indices 1 to 255,
// the line weights in millimetres in "custom_lineweight_table".
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>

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
  const Pen& PenOf(int index) const { return m_pens[std::size_t(index) & 255]; }

  // What the plot draws for an entity's colour (0xAARRGGBB, 0 for the
  // foreground, index 7): the pen of the index the colour is, screened;
  // colours that are no index keep theirs, screened by nothing.
  QRgb Color(std::uint32_t color, QRgb foreground) const;
  std::int16_t Weight(std::uint32_t color, std::int16_t weight) const;

private:
  int indexOf(std::uint32_t color) const;

  std::array<Pen, 256> m_pens;
  std::unordered_map<QRgb, int> m_indices;  // 0xRRGGBB to the lowest index of that colour
};
