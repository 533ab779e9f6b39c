#include "CJxTextFonts.h"
#include <QFileInfo>
#include <algorithm>

namespace {
const int kMeasureSize = 1000;
}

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
  f.font.setKerning(false);
  f.metrics = std::make_shared<QFontMetricsF>(f.font);
  double cap = f.metrics->capHeight();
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

double CJxTextFonts::Advance(int font, const QString& text, double height) const
{
  const Font& f = GetFont(font);
  return f.metrics->horizontalAdvance(text) / (f.capRatio * kMeasureSize) * height;
}

QRectF CJxTextFonts::InkBox(int font, const QString& text, double height) const
{
  const Font& f = GetFont(font);
  const QRectF ink = f.metrics->tightBoundingRect(text);
  const double scale = height / (f.capRatio * kMeasureSize);
  return QRectF(ink.left() * scale, -ink.bottom() * scale, ink.width() * scale, ink.height() * scale);
}

QFont CJxTextFonts::PaintFont(int font, int pixelSize) const
{
  QFont q = GetFont(font).font;
  q.setPixelSize(std::max(1, pixelSize));
  return q;
}
