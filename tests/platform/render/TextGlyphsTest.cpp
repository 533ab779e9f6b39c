// Texts drawn from their kept glyphs make the very pixels QPainter's own
// drawText makes: at whole and fractional points, in sizes the glyph cache
// holds and sizes it fills as outlines, upright and turned, drawn once and
// again from the kept layout.
#include <CJxScenePainter.h>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage drawn(const QFont& font, const QString& text, const QPointF& at, const QTransform& transform, bool kept)
{
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setClipRect(QRect(0, 0, 320, 200));
  painter.setPen(QColor(200, 220, 40));
  painter.setFont(font);
  painter.setTransform(transform);
  if (kept)
    CJxScenePainter::DrawText(painter, at, text);
  else
    painter.drawText(at, text);
  return image;
}

long litPixels(const QImage& image)
{
  long lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
  return lit;
}

TEST(TextGlyphs, KeptGlyphsDrawTheSamePixelsAsDrawText)
{
  const struct {
    const char* text;
    int pixelSize;
    QPointF at;
    QTransform transform;
  } cases[] = {
    {"LINE 1234", 34, QPointF(10, 60), QTransform()},
    {"Tessarine, AV Wa", 13, QPointF(7.3, 40.61), QTransform()},
    {"fi fl ffi", 22, QPointF(0.49, 100.52), QTransform()},
    {"Grosse 120", 90, QPointF(3.25, 150.125), QTransform()},
    {"turned", 30, QPointF(0, 0), QTransform().translate(120, 120).rotate(-30)},
    {"mirrored 9", 18, QPointF(0, 0), QTransform(1.3, 0, 0, -0.8, 40, 90)},
    {"  spaced  out ", 16, QPointF(5.7, 180.3), QTransform()},
  };
  for (const auto& c : cases) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(c.pixelSize);
    const QString text = QString::fromLatin1(c.text);
    const QImage expected = drawn(font, text, c.at, c.transform, false);
    ASSERT_GT(litPixels(expected), 0) << c.text;
    // The first draw lays the text out, the second uses what was kept.
    EXPECT_EQ(drawn(font, text, c.at, c.transform, true), expected) << c.text << " (first)";
    EXPECT_EQ(drawn(font, text, c.at, c.transform, true), expected) << c.text << " (kept)";
  }
}

TEST(TextGlyphs, TextsLaidOutOtherwiseAreLeftToDrawText)
{
  // Tabs, right-to-left scripts and underlined fonts take QPainter's own
  // road; the picture is the same as ever.
  QFont underlined(QStringLiteral("DejaVu Sans"));
  underlined.setPixelSize(20);
  underlined.setUnderline(true);
  QFont plain(QStringLiteral("DejaVu Sans"));
  plain.setPixelSize(20);
  const struct {
    QFont font;
    QString text;
  } cases[] = {
    {plain, QStringLiteral("a\tb")},
    {plain, QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc")},
    {underlined, QStringLiteral("under")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drawn(c.font, c.text, QPointF(4.5, 50.5), QTransform(), true),
              drawn(c.font, c.text, QPointF(4.5, 50.5), QTransform(), false))
      << c.text.toStdString();
}

} // namespace
