#pragma once
// The fonts texts are drawn with: one per family (and weight and slant),
// measured once at a large size so that lengths and heights come out in
// drawing units for any capital height. A text style names a font file;
// TrueType and OpenType files give the family of their name, shape files
// (which this system does not read) a plain sans-serif family.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class CJxTextFonts {
public:
  struct Font {
    QFont font;           // at the measuring size
    double capRatio = 0.7;     // capital height per pixel of size
    double ascentRatio = 1.0;  // ascent per capital height
    double descentRatio = 0.3; // descent per capital height
    std::shared_ptr<QFontMetricsF> metrics;
  };

  CJxTextFonts();
  // The font of a family; made and measured the first time.
  int FontOfFamily(const QString& family, bool bold = false, bool italic = false);
  // The font for a text style's font file (empty: the plain family).
  int FontOfFile(const QString& fileName, bool bold = false, bool italic = false);
  const Font& GetFont(int index) const { return m_fonts[size_t(index)]; }
  int Count() const { return int(m_fonts.size()); }
  // The length of the text along its base line at the capital height (a
  // long text the sum of its pieces').
  double Advance(int font, const QString& text, double height) const;
  // The box of the glyphs' ink at the capital height, x along the base line
  // from the start, y up from it.
  QRectF InkBox(int font, const QString& text, double height) const;
  // A text longer than a piece is measured and drawn piece by piece, so
  // that measuring it never lays it out whole and a picture lays out only
  // the pieces it shows: one of millions of characters costs what its
  // length does, its entity keeping it whole.
  static const int kPieceLength = 256;
  // Where the piece that starts at from ends: a piece's length on, after
  // the last blank in the piece's last eighth when there is one, never
  // between the halves of a surrogate pair; the text's end at the last.
  static int PieceEnd(const QString& text, int from);
  // The advance of each piece at the capital height (one for a short text).
  std::vector<double> PieceAdvances(int font, const QString& text, double height) const;
  // The font to paint with at a pixel size.
  QFont PaintFont(int font, int pixelSize) const;
  // The family a font file stands for.
  static QString FamilyOfFile(const QString& fileName);

private:
  // The advances of the pieces of a long text at the measuring size: the
  // last text measured, kept, as a text is measured for its placing and
  // then again as it is drawn.
  const std::vector<double>& pieceAdvances(int font, const QString& text) const;

  std::vector<Font> m_fonts;
  QHash<QString, int> m_byKey;
  struct Measured {
    int font = -1;
    int size = 0;
    uint hash = 0;
    std::vector<double> advances;
  };
  mutable Measured m_lastLong;
};
