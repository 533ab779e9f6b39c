/*
 * Measures texts with fonts set to 1000 pixels and scales the result by the wanted capital height
 * over the font's own. Fonts are made on demand, kept in a vector and handed out by index, so an
 * index stays good as more are added. Long texts are cut by PieceEnd in every measure, so advances
 * and ink boxes agree on where the pieces start.
 */
#include "CJxTextFonts.h"
#include <QFileInfo>
#include <algorithm>

namespace {
const int kMeasureSize = 1000;
}

// Makes the plain upright family font 0; files that give no family name come back to this entry.
CJxTextFonts::CJxTextFonts() { FontOfFamily(QString()); }

QString CJxTextFonts::FamilyOfFile(const QString& fileName)
{
  const QFileInfo info(fileName.trimmed());
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf") || suffix == QLatin1String("ttc"))
    return info.completeBaseName();
  return QString();
}

int CJxTextFonts::FontOfFile(const QString& fileName, bool bold, bool italic)
{
  return FontOfFamily(FamilyOfFile(fileName), bold, italic);
}

int CJxTextFonts::FontOfFamily(const QString& family, bool bold, bool italic)
{
  const QString key = family.toLower() + QLatin1Char('|') + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
  auto it = m_byKey.constFind(key);
  if (it != m_byKey.constEnd())
    return it.value();
  Font f;
  f.font = QFont(family.isEmpty() ? QStringLiteral("Sans Serif") : family);
  f.font.setStyleHint(QFont::SansSerif);
  f.font.setPixelSize(kMeasureSize);
  f.font.setBold(bold);
  f.font.setItalic(italic);
  // Without kerning no pair of characters is drawn closer together, so a cut between two pieces
  // does not change the sum of their advances.
  f.font.setKerning(false);
  f.metrics = std::make_shared<QFontMetricsF>(f.font);
  double cap = f.metrics->capHeight();
  // The capital height is a divisor here and in the measuring methods, so a font that reports none
  // gets 0.7 of its ascent, or else 700.
  if (cap <= 0)
    cap = f.metrics->ascent() * 0.7;
  if (cap <= 0)
    cap = kMeasureSize * 0.7;
  f.capRatio = cap / kMeasureSize;
  f.ascentRatio = std::max(1.0, f.metrics->ascent() / cap);
  f.descentRatio = std::max(0.0, f.metrics->descent() / cap);
  m_fonts.push_back(f);
  const int index = int(m_fonts.size() - 1);
  m_byKey.insert(key, index);
  return index;
}

// From 0 in a text of 1000 characters the end is 256 at first; a blank is then looked for from
// index 255 back to 224, and one at 240 makes the end 241.
int CJxTextFonts::PieceEnd(const QString& text, int from)
{
  const int size = int(text.size());
  if (size - from <= kPieceLength)
    return size;
  int end = from + kPieceLength;
  for (int i = end; i > end - kPieceLength / 8; --i)
    if (text[i - 1] == QLatin1Char(' ')) {
      end = i;
      break;
    }
  // Takes in the low half too, so a piece can be 257 long; the text goes on past end here, so the
  // step stays inside it.
  if (text[end - 1].isHighSurrogate())
    ++end;
  return end;
}

// The result refers to the one kept measurement, which the next other long text overwrites; copy
// it to keep or scale it, as PieceAdvances does.
const std::vector<double>& CJxTextFonts::pieceAdvances(int font, const QString& text) const
{
  const uint hash = qHash(text);
  Measured& m = m_lastLong;
  if (m.font == font && m.size == int(text.size()) && m.hash == hash)
    return m.advances;
  const Font& f = GetFont(font);
  m.advances.clear();
  for (int from = 0, size = int(text.size()); from < size;) {
    const int end = PieceEnd(text, from);
    m.advances.push_back(f.metrics->horizontalAdvance(text.mid(from, end - from)));
    from = end;
  }
  m.font = font;
  m.size = int(text.size());
  m.hash = hash;
  return m.advances;
}

double CJxTextFonts::Advance(int font, const QString& text, double height) const
{
  const Font& f = GetFont(font);
  double advance = 0;
  if (text.size() <= kPieceLength) {
    advance = f.metrics->horizontalAdvance(text);
  } else {
    for (double piece : pieceAdvances(font, text))
      advance += piece;
  }
  // With a capRatio of 0.7, an advance of 1400 pixels at height 2.5 gives 1400 / 700 * 2.5 = 5.
  return advance / (f.capRatio * kMeasureSize) * height;
}

std::vector<double> CJxTextFonts::PieceAdvances(int font, const QString& text, double height) const
{
  const Font& f = GetFont(font);
  const double scale = height / (f.capRatio * kMeasureSize);
  if (text.size() <= kPieceLength)
    return {f.metrics->horizontalAdvance(text) * scale};
  std::vector<double> advances = pieceAdvances(font, text);
  for (double& a : advances)
    a *= scale;
  return advances;
}

QRectF CJxTextFonts::InkBox(int font, const QString& text, double height) const
{
  const Font& f = GetFont(font);
  QRectF ink;
  double along = 0;
  for (int from = 0, size = int(text.size()); from < size;) {
    const int end = PieceEnd(text, from);
    const QString piece = from == 0 && end == size ? text : text.mid(from, end - from);
    const QRectF box = f.metrics->tightBoundingRect(piece);
    // A piece of blanks has no ink to add, but its advance still moves the next piece along.
    if (!box.isEmpty())
      ink |= box.translated(along, 0);
    along += f.metrics->horizontalAdvance(piece);
    from = end;
  }
  const double scale = height / (f.capRatio * kMeasureSize);
  // The font's y runs down and the result's up, so the ink's bottom, negated, becomes the lower
  // edge: ink reaching 200 pixels below the base line starts at -200 * scale.
  return QRectF(ink.left() * scale, -ink.bottom() * scale, ink.width() * scale, ink.height() * scale);
}

QFont CJxTextFonts::PaintFont(int font, int pixelSize) const
{
  QFont q = GetFont(font).font;
  q.setPixelSize(std::max(1, pixelSize));
  return q;
}
