// Lines drawn straight into an image's pixels are the very pixels QPainter
// sets for them: segments and polylines of every slope and length, at
// fractional and whole coordinates, leaving the image or its clip, of no
// length or under a pixel, turning back on themselves, closed; and the
// painters and pens that are left to QPainter.
#include <CJxPixelLines.h>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Every image, clip and edge coordinate below is derived from this size, so the last column is 159
// and the last row 119.
const int kWidth = 160, kHeight = 120;

// With polyline false, points are taken in pairs: four points make two separate segments, with
// nothing drawn between the second and third.
struct Shape {
  const char* name;
  bool polyline;  // else a list of segments, two ends each
  std::vector<QPointF> points;
};

// The shapes of the table, in image pixels.
std::vector<Shape> shapes()
{
  const double w = kWidth, h = kHeight;
  return {
    {"horizontal", false, {{10, 20}, {90, 20}, {90.4, 30.6}, {10.2, 30.6}}},
    {"vertical", false, {{15, 5}, {15, 100}, {40.7, 99.2}, {40.7, 3.3}}},
    {"diagonal", false, {{0, 0}, {100, 100}, {120, 10}, {20, 110}, {5.5, 5.5}, {60.5, 60.5}}},
    {"steep", false, {{30.2, 2.9}, {41.7, 110.1}, {80.9, 115.3}, {71.1, 1.6}}},
    {"shallow", false, {{2.6, 40.2}, {150.3, 51.9}, {155.1, 80.8}, {3.4, 70.05}}},
    {"fractional ends", false, {{10.49, 10.51}, {20.51, 30.49}, {33.33, 44.44}, {55.55, 66.66}, {7.015625, 9.984375}, {70.5, 9.5}}},
    {"under a pixel", false, {{50.2, 50.2}, {50.7, 50.9}, {60.9, 60.1}, {61.3, 60.2}, {70.1, 70.6}, {70.1, 71.4}}},
    {"no length", false, {{12.3, 45.6}, {12.3, 45.6}, {0, 0}, {0, 0}, {159.4, 119.4}, {159.4, 119.4}}},
    {"at the edges", false, {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {0, 0}, {0, h - 1}, {w - 1, 0}, {w - 1, h - 1}}},
    {"partly outside", false, {{-30, 20}, {50, 60}, {100, -40}, {140, 200}, {w - 10, 60.5}, {w + 30, 61}, {20, h - 5}, {25, h + 50}}},
    {"outside", false, {{-50, -10}, {-5, 100}, {w + 2, 10}, {w + 40, 90}, {10, -20}, {150, -3}}},
    {"far away", false, {{-1e6, 60}, {1e6, 61}, {80, -5e5}, {81, 5e5}, {-3e5, -3e5}, {3e5, 3e5}}},
    {"one pixel steps", false, {{20, 20}, {21, 21}, {30, 30}, {30, 31}, {40, 40}, {41, 40}}},
    {"polyline", true, {{10, 10}, {60, 15}, {65, 80}, {20, 70}, {100, 100}}},
    {"polyline turning back", true, {{20, 50}, {120, 50}, {30, 50.4}, {30, 10}, {30, 100}, {31, 20}}},
    {"closed polyline", true, {{30.5, 30.5}, {90.5, 30.5}, {90.5, 90.5}, {30.5, 90.5}, {30.5, 30.5}}},
    {"closed triangle", true, {{20.2, 100.7}, {80.1, 10.4}, {140.9, 100.2}, {20.2, 100.7}}},
    {"polyline of tiny steps", true, {{10, 10}, {10.3, 10.2}, {10.6, 10.5}, {11.1, 10.6}, {11.4, 11.3}, {20, 15}, {20.2, 15.1}, {40, 40}}},
    {"polyline leaving the image", true, {{-20, 30}, {50, 40}, {200, 60}, {100, 150}, {80, 60}, {80, -30}}},
    {"two points", true, {{15.5, 60.25}, {120.75, 20.5}}},
    {"two equal points", true, {{40, 40}, {40, 40}}},
    {"closed two points", true, {{40, 40}, {90, 70}, {40, 40}}},
  };
}

// A circle as the scene flattens it, closed on its first point.
Shape circle(double cx, double cy, double r, int steps)
{
  // Both ends of the loop are included, so steps + 1 points are made, the last one lying at a full
  // turn.
  Shape s{"circle", true, {}};
  for (int i = 0; i <= steps; ++i) {
    const double t = 6.283185307179586 * i / steps;
    s.points.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
  }
  // The cosine and sine of a full turn are rounded, so the last point may miss the first by a
  // hair. Copying it makes the outline close exactly.
  s.points.back() = s.points.front();
  return s;
}

struct Target {
  const char* name;
  QImage::Format format;
  QRect clip;  // null: no clip
};

const Target kTargets[] = {
  {"rgb32 clipped to the image", QImage::Format_RGB32, QRect(0, 0, kWidth, kHeight)},
  {"rgb32 unclipped", QImage::Format_RGB32, QRect()},
  {"rgb32 clipped inside", QImage::Format_RGB32, QRect(17, 9, 101, 77)},
  {"premultiplied clipped inside", QImage::Format_ARGB32_Premultiplied, QRect(3, 30, 150, 60)},
};

const QRgb kColors[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(12, 200, 99)};

// Both images of a comparison start from this same opaque fill, so a difference can only come from
// the lines. None of kColors equals it, so a drawn pixel always shows.
QImage blank(const Target& target)
{
  QImage image(kWidth, kHeight, target.format);
  image.fill(qRgb(30, 40, 50));
  return image;
}

void prepare(QPainter& painter, const Target& target, QRgb color)
{
  // A null rect leaves clipping off altogether; passing it to setClipRect would set an empty clip
  // instead.
  if (!target.clip.isNull())
    painter.setClipRect(target.clip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 makes the pen cosmetic, one pixel wide under any transform. QColor drops the alpha of
  // the QRgb, so the pen is opaque.
  painter.setPen(QPen(QColor(color), 0));
}

// The shape drawn by QPainter and straight into the pixels; the number of
// pixels that differ.
int differing(const Shape& shape, const Target& target, QRgb color, QImage* drawn = nullptr)
{
  QImage expected = blank(target), actual = blank(target);
  const int n = int(shape.points.size());
  // Points 0 and 1 make the first segment, 2 and 3 the second; a point left over at the end is
  // ignored. A polyline shape fills this list too but draws from its points.
  std::vector<QLineF> segments;
  for (int i = 0; i + 1 < n; i += 2)
    segments.emplace_back(shape.points[i], shape.points[i + 1]);
  {
    // The inner block ends the painter before the image is copied or read below.
    QPainter painter(&expected);
    prepare(painter, target, color);
    if (shape.polyline)
      painter.drawPolyline(shape.points.data(), n);
    else
      painter.drawLines(segments.data(), int(segments.size()));
  }
  {
    QPainter painter(&actual);
    prepare(painter, target, color);
    CJxPixelLines lines;
    // Begin comes first, and UsePen is asked only if it agreed; drawing follows both. EXPECT is
    // used because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(lines.Begin(painter) && lines.UsePen(painter)) << target.name;
    if (shape.polyline)
      lines.Polyline(shape.points.data(), n);
    else
      lines.Lines(segments.data(), int(segments.size()));
  }
  // The painter's image is handed out, not the direct one, so the caller can check that the
  // reference itself holds a line.
  if (drawn)
    *drawn = expected;
  int count = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      count += expected.pixel(x, y) != actual.pixel(x, y);
  return count;
}

QImage background(const Target& target) { return blank(target); }

TEST(PixelLines, TheTableOfShapesSetsThePaintersPixels)
{
  // 22 shapes from the table and three circles, on four targets in three colours, make 300
  // comparisons.
  std::vector<Shape> all = shapes();
  all.push_back(circle(80, 60, 45.3, 96));
  all.push_back(circle(80.25, 59.5, 200, 400));  // mostly outside
  // Eight sides of about 1.7 pixels each, so joints make up much of the outline.
  all.push_back(circle(30.5, 30.5, 2.2, 8));
  for (const Target& target : kTargets)
    for (const Shape& shape : all)
      for (QRgb color : kColors) {
        QImage drawn;
        EXPECT_EQ(differing(shape, target, color, &drawn), 0) << shape.name << ", " << target.name;
        // Two blank images would also differ in no pixel. These two shapes cross the clip of every
        // target, so the painter must have changed the background.
        if (std::string(shape.name) == "diagonal" || std::string(shape.name) == "polyline") {
          EXPECT_NE(drawn, background(target)) << shape.name << " drew nothing";
        }
      }
}

TEST(PixelLines, RandomSegmentsAndPolylinesSetThePaintersPixels)
{
  // The fixed seed repeats the same shapes on each run, so the round named in a failure can be
  // drawn again.
  std::mt19937 random(20261229);
  // Coordinates reach 40 pixels past each side of the image, so many lines enter, leave or miss
  // it.
  std::uniform_real_distribution<double> x(-40, kWidth + 40), y(-40, kHeight + 40), unit(0, 1);
  // Picks the next point relative to p. One draw chooses the case by rising thresholds: 20% close
  // by, 15% on the half-pixel grid, 10% straight above or below, 10% level, and the other 45%
  // anywhere.
  auto around = [&](const QPointF& p) {
    // Often close by, on whole or half pixels, or just under a pixel away.
    const double pick = unit(random);
    if (pick < 0.2)
      return p + QPointF(unit(random) * 1.2 - 0.6, unit(random) * 1.2 - 0.6);
    // Doubling, rounding and halving snaps to half pixels: 37.3 becomes 74.6, then 75, then 37.5.
    if (pick < 0.35)
      return QPointF(std::round(x(random) * 2) / 2, std::round(y(random) * 2) / 2);
    if (pick < 0.45)
      return QPointF(p.x(), y(random));
    if (pick < 0.55)
      return QPointF(x(random), p.y());
    return QPointF(x(random), y(random));
  };
  int shapesDrawn = 0;
  for (const Target& target : kTargets)
    for (int round = 0; round < 150; ++round) {
      Shape segments{"random segments", false, {}};
      for (int i = 0; i < 40; ++i) {
        const QPointF a(x(random), y(random));
        segments.points.push_back(a);
        segments.points.push_back(around(a));
      }
      Shape polyline{"random polyline", true, {QPointF(x(random), y(random))}};
      // From 2 to 31 points, since unit stays below 1; two is the least that makes a line.
      const int count = 2 + int(unit(random) * 30);
      for (int i = 1; i < count; ++i)
        polyline.points.push_back(around(polyline.points.back()));
      // Every third polyline is closed by repeating its first point exactly.
      if (round % 3 == 0)
        polyline.points.push_back(polyline.points.front());
      const QRgb color = kColors[round % 3];
      // ASSERT stops at the first difference, so one fault does not report itself for hundreds of
      // further rounds.
      ASSERT_EQ(differing(segments, target, color), 0) << target.name << ", round " << round;
      ASSERT_EQ(differing(polyline, target, color), 0) << target.name << ", round " << round;
      shapesDrawn += 2;
    }
  // Four targets, 150 rounds and two shapes a round give 1200. The 4 has to follow the length of
  // kTargets.
  EXPECT_EQ(shapesDrawn, 4 * 150 * 2);
}

// What the direct drawing does not take on: it answers false and the
// caller draws with the painter.
TEST(PixelLines, PaintersAndPensItCannotMatchAreLeftToThePainter)
{
  // Each case changes one thing in a setup that is otherwise accepted. painterTaken is the answer
  // expected from Begin, penTaken the one from UsePen.
  struct Case {
    const char* name;
    QImage::Format format;
    void (*set)(QPainter&);
    bool painterTaken, penTaken;
  };
  const Case cases[] = {
    {"a cosmetic solid pen", QImage::Format_RGB32, [](QPainter&) {}, true, true},
    {"antialiased", QImage::Format_RGB32, [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, false, false},
    {"transformed", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); }, false, false},
    {"half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false, false},
    {"another composition", QImage::Format_RGB32,
     [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); }, false, false},
    {"clipped to an ellipse", QImage::Format_RGB32,
     [](QPainter& p) { p.setClipRegion(QRegion(10, 10, 80, 60, QRegion::Ellipse)); }, false, false},
    {"an image of another format", QImage::Format_ARGB32, [](QPainter&) {}, false, false},
    {"a one-pixel wide pen", QImage::Format_RGB32, [](QPainter& p) { p.setPen(QPen(Qt::red, 1)); }, true, false},
    {"a dashed pen", QImage::Format_RGB32, [](QPainter& p) { p.setPen(QPen(Qt::red, 0, Qt::DashLine)); }, true, false},
    {"a flat-capped pen", QImage::Format_RGB32,
     [](QPainter& p) { p.setPen(QPen(Qt::red, 0, Qt::SolidLine, Qt::FlatCap)); }, true, false},
    {"a translucent colour", QImage::Format_RGB32, [](QPainter& p) { p.setPen(QPen(QColor(255, 0, 0, 128), 0)); },
     true, false},
    {"a gradient pen", QImage::Format_RGB32,
     [](QPainter& p) { p.setPen(QPen(QBrush(QLinearGradient(0, 0, 10, 10)), 0)); }, true, false},
  };
  for (const Case& c : cases) {
    QImage image(kWidth, kHeight, c.format);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    painter.setPen(QPen(Qt::red, 0));
    // Runs after the clip and pen are set, so the case's own setting replaces the default one.
    c.set(painter);
    CJxPixelLines lines;
    EXPECT_EQ(lines.Begin(painter), c.painterTaken) << c.name;
    // UsePen is asked even when Begin refused, and must then refuse too, although the pen in those
    // cases is the plain red cosmetic one.
    EXPECT_EQ(lines.UsePen(painter), c.painterTaken && c.penTaken) << c.name;
  }
}

} // namespace
