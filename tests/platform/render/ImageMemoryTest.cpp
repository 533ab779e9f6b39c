// Backing a large image with huge pages keeps what it holds: an image
// advised before it is first written, one whose pages written before are
// made huge when it is seen again, images that share their pixels, and
// images too small for a huge page, each read back pixel by pixel.
#include <CJxImageMemory.h>
#include <QImage>
#include <gtest/gtest.h>

namespace {

void pattern(QImage& image, int seed)
{
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qRgb((x * 7 + seed) & 255, (y * 13 + x) & 255, (x ^ y ^ seed) & 255);
  }
}

TEST(ImageMemory, HugePagesKeepThePixels)
{
  const struct {
    const char* name;
    int w, h;
  } sizes[] = {{"a small image", 320, 200}, {"full HD", 1920, 1080}, {"a large image", 4000, 3000}};
  for (const auto& s : sizes) {
    // Advised before its first write, then drawn into again (made huge),
    // and again (left as it is).
    QImage image(s.w, s.h, QImage::Format_RGB32);
    CJxImageMemory::PreferHugePages(image);
    pattern(image, 1);
    QImage expected = image.copy();
    for (int round = 0; round < 3; ++round) {
      CJxImageMemory::PreferHugePages(image);
      EXPECT_EQ(image, expected) << s.name << ", round " << round;
      pattern(image, round + 2);
      expected = image.copy();
      EXPECT_EQ(image, expected) << s.name << ", round " << round << " written after";
    }
    // Its pixels shared with a copy: both keep them.
    QImage shared = image;
    CJxImageMemory::PreferHugePages(shared);
    CJxImageMemory::PreferHugePages(shared);
    EXPECT_EQ(shared, expected) << s.name;
    EXPECT_EQ(image, expected) << s.name;
  }
}

} // namespace
