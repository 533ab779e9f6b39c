// Texts blended from their glyphs' kept coverage make the very pixels
// QPainter's drawText makes (and the kept glyph runs before them), over any
// background, in any colour, at whole and fractional points, near and
// across the image's edges; the first draw at a place is the painter's, the
// ones after it the kept glyphs', except where the clip cuts a glyph.
#include <CJxPixelLines.h>
#include <CJxScenePainter.h>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const int kWidth = 320, kHeight = 200;

// A background of many colours, so that the blend of every edge pixel shows.
QImage background()
{
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * 5 ^ y * 9) & 255, (x + 2 * y) & 255));
  return image;
}

struct Drawn {
  QImage image;
  bool stamped = false;
};

// The text drawn by QPainter itself, or through the kept glyphs (the
// painter's drawing when they draw nothing).
Drawn draw(const QFont& font, const QString& text, const QPointF& at, QRgb color, const QRect& clip, bool kept)
{
  Drawn d{background()};
  QPainter painter(&d.image);
  painter.setClipRect(clip);
  painter.setPen(QPen(QColor(color), 0));
  painter.setFont(font);
  if (!kept) {
    painter.drawText(at, text);
    return d;
  }
  CJxPixelLines direct;
  EXPECT_TRUE(direct.Begin(painter) && direct.UsePen(painter));
  d.stamped = CJxScenePainter::StampText(painter, direct, at, text);
  if (!d.stamped)
    CJxScenePainter::DrawText(painter, at, text);
  return d;
}

QFont font(int pixelSize)
{
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixelSize);
  return f;
}

TEST(TextStamps, KeptGlyphsBlendTheSamePixelsAsDrawText)
{
  const QRect whole(0, 0, kWidth, kHeight);
  const struct {
    const char* text;
    int pixelSize;
    QPointF at;
    QRgb color;
    QRect clip;
    bool kept;   // whether it is blended from kept glyphs after its first time
  } cases[] = {
    {"LINE 1234", 40, QPointF(10, 60), qRgb(255, 255, 255), whole, true},
    {"LINE 1234", 48, QPointF(10, 60), qRgb(255, 255, 255), whole, false},
    {"Tessarine, AV Wa", 13, QPointF(7.3, 40.61), qRgb(200, 220, 40), whole, true},
    {"fi fl ffi", 22, QPointF(10.49, 100.52), qRgb(0, 0, 255), whole, true},
    // Large glyphs are the painter's.
    {"Grosse 120", 90, QPointF(13.25, 150.125), qRgb(255, 0, 0), whole, false},
    {"  spaced  out ", 16, QPointF(5.7, 180.3), qRgb(10, 250, 10), whole, true},
    {"right edge", 34, QPointF(250.6, 120.9), qRgb(0, 255, 255), whole, true},
    {"bottom edge", 40, QPointF(40.8, 210.5), qRgb(128, 0, 255), whole, true},
    {"clipped right and below", 40, QPointF(60.5, 110.25), qRgb(255, 255, 255), QRect(50, 60, 80, 25), true},
    {"left edge", 34, QPointF(-13.7, 80.3), qRgb(255, 255, 0), whole, false},
    {"top edge", 40, QPointF(30.2, 12.4), qRgb(255, 128, 0), whole, false},
    {"clipped above and below", 40, QPointF(60.5, 75.5), qRgb(255, 255, 255), QRect(50, 60, 80, 25), false},
    {"clipped left", 40, QPointF(20.5, 90.5), qRgb(255, 255, 255), QRect(50, 60, 80, 25), false},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const QImage expected = draw(font(c.pixelSize), text, c.at, c.color, c.clip, false).image;
    ASSERT_NE(expected, background()) << c.text;
    // Once at a place, the painter's; then kept and blended.
    bool stamped = false;
    for (int round = 0; round < 3; ++round) {
      const Drawn d = draw(font(c.pixelSize), text, c.at, c.color, c.clip, true);
      EXPECT_EQ(d.image, expected) << c.text << " (round " << round << ")";
      if (round == 0) {
        EXPECT_FALSE(d.stamped) << c.text;
      }
      stamped = stamped || d.stamped;
    }
    EXPECT_EQ(stamped, c.kept) << c.text;
  }
}

TEST(TextStamps, RandomTextsAtRandomPlacesMatchDrawText)
{
  QRandomGenerator random(20261229);
  const char* texts[] = {"T-1204", "Wall AV", "x", "0.125 mm", "Hg Qy"};
  int stamped = 0;
  for (int i = 0; i < 240; ++i) {
    const QString text = QString::fromLatin1(texts[random.bounded(5)]);
    const QFont f = font(8 + int(random.bounded(60)));
    // Most of them about the edges.
    const double anyX = random.bounded(kWidth + 80.0) - 60, anyY = random.bounded(kHeight + 80.0) - 10;
    const QPointF at = i % 5 == 0   ? QPointF(random.bounded(80.0) - 60, anyY)
                       : i % 5 == 1 ? QPointF(anyX, random.bounded(80.0) - 10)
                       : i % 5 == 2 ? QPointF(kWidth - 40 + random.bounded(60.0), anyY)
                       : i % 5 == 3 ? QPointF(anyX, kHeight - 10 + random.bounded(60.0))
                                    : QPointF(anyX, anyY);
    const QRgb color = qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
    // Against the kept glyph runs, the pixels as they were: those and the
    // painter's drawText part at the left edge for glyphs filled as outlines.
    Drawn before{background()};
    {
      QPainter painter(&before.image);
      painter.setClipRect(QRect(0, 0, kWidth, kHeight));
      painter.setPen(QPen(QColor(color), 0));
      painter.setFont(f);
      CJxScenePainter::DrawText(painter, at, text);
    }
    const QImage& expected = before.image;
    for (int round = 0; round < 2; ++round) {
      const Drawn d = draw(f, text, at, color, QRect(0, 0, kWidth, kHeight), true);
      ASSERT_EQ(d.image, expected) << text.toStdString() << " at " << at.x() << ", " << at.y() << " size "
                                   << f.pixelSize() << " (round " << round << ")";
      stamped += d.stamped;
    }
  }
  EXPECT_GT(stamped, 30);
}

} // namespace
