// The harness's comparisons: pictures pixel by pixel, with a tolerance for
// pixels that moved within a radius and (with the background test) for
// drawn content that changed colour; text files line by line.
#include "JxTestUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <array>

namespace {

// What a picture reads outside its size (QImage::pixel's answer there), so
// that a smaller second picture differs where it has no pixels.
constexpr QRgb kOutside = 12345;


const QRgb kEqual = 0xFFFFFFFF;
const QRgb kCounted = 0xFFFF0000;
const QRgb kMoved = 0xFF00FF00;
const QRgb kColourOnly = 0xFF0000FF;

bool holdsNear(const QImage& picture, int x, int y, int radius, QRgb value)
{
  for (int i = x - radius; i <= x + radius; ++i)
    for (int j = y - radius; j <= y + radius; ++j)
      if (picture.valid(i, j) && picture.pixel(i, j) == value)
        return true;
  return false;
}

// Whether the differing pixel at (x, y) only moved: each picture holds the
// other's value within the square of the radius.
bool moved(const QImage& first, const QImage& second, int x, int y, int radius, QRgb a, QRgb b)
{
  return holdsNear(first, x, y, radius, b) && holdsNear(second, x, y, radius, a);
}

// The most frequent of the four corners, the earlier one winning a tie.
QRgb backgroundOf(const QImage& picture)
{
  const int w = picture.width() - 1, h = picture.height() - 1;
  const std::array<QRgb, 4> corners{picture.pixel(0, 0), picture.pixel(w, 0), picture.pixel(0, h),
                                    picture.pixel(w, h)};
  QRgb best = corners[0];
  int bestCount = 0;
  for (QRgb c : corners) {
    const int count = int(std::count(corners.begin(), corners.end(), c));
    if (count > bestCount) {
      best = c;
      bestCount = count;
    }
  }
  return best;
}

bool readLines(const CJxString& name, QStringList& lines)
{
  QFile file(name.toQString());
  if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream in(&file);
  while (!in.atEnd())
    lines << in.readLine().trimmed();
  return true;
}

void reportFailure(const QString& text)
{
  if (IJxTestContext* context = JxTestKRT::GetCurrentTestContext())
    context->ReportStatus(false, CJxString(text), CJxString(L"CJxTestUtils::CompareXML"), 0);
}

} // namespace

void CJxTestUtilsImpl::CompareImages(const QImage& first, const QImage& second, QImage& difference, int radius,
                                     int& differing, int& tolerated)
{
  difference = QImage(first.size(), QImage::Format_RGB32);
  differing = tolerated = 0;
  for (int x = 0; x < first.width(); ++x) {
    for (int y = 0; y < first.height(); ++y) {
      const QRgb a = first.pixel(x, y);
      const QRgb b = second.valid(x, y) ? second.pixel(x, y) : kOutside;
      if (a == b) {
        difference.setPixel(x, y, kEqual);
      } else if (radius >= 1 && moved(first, second, x, y, radius, a, b)) {
        difference.setPixel(x, y, kMoved);
        ++tolerated;
      } else {
        difference.setPixel(x, y, kCounted);
        ++differing;
      }
    }
  }
}

void CJxTestUtilsImpl::CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference,
                                                  int radius, int background, int& differing, int& tolerated,
                                                  int& colourOnly)
{
  radius = std::max(1, radius);
  const bool testBackground = background >= 1 && !first.isNull();
  const QRgb ground = testBackground ? backgroundOf(first) : 0;
  difference = QImage(first.size(), QImage::Format_RGB32);
  differing = tolerated = colourOnly = 0;
  for (int x = 0; x < first.width(); ++x) {
    for (int y = 0; y < first.height(); ++y) {
      const QRgb a = first.pixel(x, y);
      const bool inSecond = second.valid(x, y);
      const QRgb b = inSecond ? second.pixel(x, y) : kOutside;
      if (a == b) {
        difference.setPixel(x, y, kEqual);
      } else if (moved(first, second, x, y, radius, a, b)) {
        difference.setPixel(x, y, kMoved);
        ++tolerated;
      } else if (testBackground && inSecond && a != ground && b != ground) {
        difference.setPixel(x, y, kColourOnly);
        ++tolerated;
        ++colourOnly;
      } else {
        difference.setPixel(x, y, kCounted);
        ++differing;
      }
    }
  }
}

bool CJxTestUtilsImpl::CompareXML(const CJxString& reference, const CJxString& output, const CJxString&)
{
  QStringList expected, produced;
  if (!readLines(reference, expected)) {
    reportFailure(QCoreApplication::translate("CJxTestUtils", "Can't load reference: %1").arg(reference.toQString()));
    return false;
  }
  if (!readLines(output, produced)) {
    reportFailure(QCoreApplication::translate("CJxTestUtils", "Can't load output: %1").arg(output.toQString()));
    return false;
  }
  if (expected == produced)
    return true;
  reportFailure(QCoreApplication::translate("CJxTestUtils", "The files are different."));
  return false;
}
