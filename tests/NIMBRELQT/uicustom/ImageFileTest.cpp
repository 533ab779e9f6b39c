// Image files read straight through the PNG reader when they are PNG files:
// the same pictures as Qt's own reading, decided from the content, and no
// image plug-in loaded for them.
#include "JxImageFile.h"
#include "ImagePluginChild.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_imagefile";
    static char* argv[] = {name, nullptr};
    m_app = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QGuiApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// A picture with colour, alpha and a gradient, so that a wrong conversion shows.
QImage sample(QImage::Format format)
{
  QImage image(23, 17, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, 40 + (x + y) * 5));
  return image.convertToFormat(format);
}

struct Case {
  const char* name;     // the file's name
  QImage::Format format; // the picture's format when written
  const char* written;  // the format written, or the bytes below
  QByteArray bytes;
};

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

const Case kCases[] = {
  {"argb.png", QImage::Format_ARGB32, "png", {}},
  {"rgb.png", QImage::Format_RGB32, "png", {}},
  {"grey.png", QImage::Format_Grayscale8, "png", {}},
  {"indexed.png", QImage::Format_Indexed8, "png", {}},
  {"deep.png", QImage::Format_RGBA64, "png", {}},
  {"mono.png", QImage::Format_Mono, "png", {}},
  {"bitmap-named.png", QImage::Format_RGB32, "bmp", {}},
  {"png-without-suffix", QImage::Format_ARGB32, "png", {}},
  {"broken.png", QImage::Format_Invalid, nullptr, kPngSignature + QByteArray("not a picture at all")},
  {"short.png", QImage::Format_Invalid, nullptr, QByteArray("\x89PN", 4)},
  {"empty.png", QImage::Format_Invalid, nullptr, QByteArray()},
};

class ImageFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    for (const Case& c : kCases) {
      QFile file(path(c));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
      if (c.written) {
        QImageWriter writer(&file, c.written);
        ASSERT_TRUE(writer.write(sample(c.format))) << c.name;
      } else {
        file.write(c.bytes);
      }
    }
  }
  QString path(const Case& c) const { return m_dir.filePath(QString::fromLatin1(c.name)); }
  QString missing() const { return m_dir.filePath(QStringLiteral("missing.png")); }

  QTemporaryDir m_dir;
};

const char kChildFolder[] = "JX_IMAGEFILE_FOLDER";

// Writing the files may load plug-ins, so a child of this program reads
// them (the test below, run alone with the folder in its environment).
TEST_F(ImageFileTest, PngFilesLoadNoImagePlugin)
{
  JxTest::ExpectChildTestPasses(kChildFolder, m_dir.path(), QStringLiteral("ImageFileChild.*"));
}

TEST(ImageFileChild, ReadsPngFilesWithoutImagePlugins)
{
  const QString folder = qEnvironmentVariable(kChildFolder);
  if (folder.isEmpty())
    GTEST_SKIP() << "run by PngFilesLoadNoImagePlugin";
  ASSERT_FALSE(JxTest::ImagePluginLoaded()) << "a plug-in was loaded before the test";
  int read = 0;
  for (const Case& c : kCases)
    if (c.written && QByteArray(c.written) == "png") {
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
      EXPECT_FALSE(JxImageFile::Read(file).isNull()) << c.name;
      EXPECT_FALSE(JxImageFile::Icon(file).pixmap(16).isNull()) << c.name;
      ++read;
    }
  EXPECT_EQ(read, 7);
  EXPECT_TRUE(JxImageFile::Read(folder + QStringLiteral("/missing.png")).isNull());
  EXPECT_TRUE(JxImageFile::Icon(folder + QStringLiteral("/missing.png")).pixmap(16).isNull());
  EXPECT_FALSE(JxTest::ImagePluginLoaded());
}

TEST_F(ImageFileTest, PicturesAreThoseQtReadsFromTheContent)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QImageReader reader(path(c));
    reader.setDecideFormatFromContent(true);
    const QImage expected = reader.read();
    const QImage image = JxImageFile::Read(path(c));
    EXPECT_EQ(image.isNull(), expected.isNull());
    EXPECT_EQ(image.format(), expected.format());
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image.devicePixelRatio(), expected.devicePixelRatio());
    EXPECT_EQ(image.isNull(), c.written == nullptr);
  }
}

TEST_F(ImageFileTest, IconsAreThoseQtMakesOfTheFile)
{
  std::vector<QString> paths;
  for (const Case& c : kCases)
    paths.push_back(path(c));
  paths.push_back(missing());
  for (const QString& file : paths) {
    SCOPED_TRACE(file.toStdString());
    const QIcon expected(file);
    const QIcon icon = JxImageFile::Icon(file);
    // A file that is not there: Qt's icon has an engine without pictures,
    // this one none at all; both give nothing to draw.
    if (file == missing())
      EXPECT_TRUE(icon.isNull());
    else
      EXPECT_EQ(icon.isNull(), expected.isNull());
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
    for (const QSize size : {QSize(16, 16), QSize(23, 17), QSize(32, 32), QSize(10, 30)})
      for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
        if (file != missing())
          EXPECT_EQ(icon.actualSize(size, mode), expected.actualSize(size, mode));
        EXPECT_EQ(icon.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage());
      }
  }
}

} // namespace
