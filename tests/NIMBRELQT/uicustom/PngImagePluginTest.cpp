// The program's PNG image plug-in: with it, Qt reads a PNG file named by its
// suffix as it did without it (the same format, size, texts, pixels, scaled
// reads, icons, and the same refusals), the lists of readable formats stay
// as they were, and no image plug-in is loaded for it, in a test program and
// in the started program.
#include "JxPngImagePlugin.h"
#include "JxProgramRun.h"
#include "ImagePluginChild.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtPlugin>

// Declared by hand, as Q_IMPORT_PLUGIN would do it, but without that macro's registration at
// static initialisation, so that usePlugin() chooses the moment. It has to stay outside the
// unnamed namespace, where it would get internal linkage and no longer name the plug-in's
// function.
extern const QStaticPlugin qt_static_plugin_JxPngImagePlugin();

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these must
    // outlive SetUp().
    static int argc = 1;
    static char name[] = "test_pngplugin";
    static char* argv[] = {name, nullptr};
    m_app = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QGuiApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

void usePlugin()
{
  // Registering returns nothing, so the comma expression supplies the true that initialises the
  // static; the initialiser runs once per process, however often the function is called. Nothing
  // here takes the registration back, so whatever is to be seen without the plug-in must be read
  // before the first call.
  static const bool once = (qRegisterStaticPluginFunction(qt_static_plugin_JxPngImagePlugin()), true);
  (void)once;
}

QImage sample(QImage::Format format)
{
  // Alpha runs from 40 at (0, 0) to 40 + (22 + 16) * 5 = 230 at the last pixel, so no pixel is
  // fully clear or fully opaque and a lost alpha channel is noticed.
  QImage image(23, 17, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, 40 + (x + y) * 5));
  return image.convertToFormat(format);
}

struct Case {
  const char* name;
  QImage::Format format; // the picture's format when written
  const char* written;   // the format written, or the bytes below
  QByteArray bytes;
};

// Must stand above kCases, whose initialiser uses it: objects of one source file are initialised
// in the order they are written.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Name and content are varied separately: bitmap-named.png holds BMP data and png-named.bmp holds
// PNG data. The four bytes of short.png are the three written ones and the literal's closing zero,
// fewer than a signature.
const Case kCases[] = {
  {"argb.png", QImage::Format_ARGB32, "png", {}},
  {"rgb.png", QImage::Format_RGB32, "png", {}},
  {"grey.png", QImage::Format_Grayscale8, "png", {}},
  {"indexed.png", QImage::Format_Indexed8, "png", {}},
  {"deep.png", QImage::Format_RGBA64, "png", {}},
  {"mono.png", QImage::Format_Mono, "png", {}},
  {"texts.png", QImage::Format_ARGB32, "png", {}},
  {"icon@2x.png", QImage::Format_ARGB32, "png", {}},
  {"capital.PNG", QImage::Format_RGB32, "png", {}},
  {"bitmap-named.png", QImage::Format_RGB32, "bmp", {}},
  {"png-named.bmp", QImage::Format_RGB32, "png", {}},
  {"broken.png", QImage::Format_Invalid, nullptr, kPngSignature + QByteArray("not a picture at all")},
  {"short.png", QImage::Format_Invalid, nullptr, QByteArray("\x89PN", 4)},
  {"empty.png", QImage::Format_Invalid, nullptr, QByteArray()},
};

// What Qt makes of a file: the reader's answers, up to three reads in a
// row, a scaled read, and the icon's pictures.
struct Seen {
  QByteArray format;
  QSize size;
  QImage::Format imageFormat = QImage::Format_Invalid;
  QStringList texts;
  std::vector<QImage> reads;
  QImage scaled;
  QList<QSize> iconSizes;
  std::vector<QImage> iconPictures;
};

Seen see(const QString& path)
{
  Seen s;
  {
    // Format, size and texts are asked before the first read, as a program would that looks at a
    // file before decoding it.
    QImageReader reader(path);
    s.format = reader.format();
    s.size = reader.size();
    s.imageFormat = reader.imageFormat();
    for (const QString& key : reader.textKeys())
      s.texts << key + QLatin1Char('=') + reader.text(key);
    // The number of successful reads is part of the result: a reader that hands out the same
    // single picture again and again gives three entries where one that stops after it gives one.
    for (int i = 0; i < 3; ++i) {
      QImage image;
      if (!reader.read(&image))
        break;
      s.reads.push_back(image);
    }
  }
  {
    // A new reader, since the first has already been read through, and the scaled size must be set
    // before reading.
    QImageReader reader(path);
    reader.setScaledSize(QSize(7, 5));
    s.scaled = reader.read();
  }
  const QIcon icon(path);
  s.iconSizes = icon.availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(23, 17), QSize(32, 32)})
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
      s.iconPictures.push_back(icon.pixmap(size, mode).toImage());
  return s;
}

void expectSame(const Seen& actual, const Seen& expected)
{
  EXPECT_EQ(actual.format, expected.format);
  EXPECT_EQ(actual.size, expected.size);
  EXPECT_EQ(actual.imageFormat, expected.imageFormat);
  EXPECT_EQ(actual.texts, expected.texts);
  // Fatal, because the loop below indexes both lists by the length of the first. It leaves only
  // this function; the caller goes on with the next file.
  ASSERT_EQ(actual.reads.size(), expected.reads.size());
  for (size_t i = 0; i < actual.reads.size(); ++i) {
    EXPECT_EQ(actual.reads[i], expected.reads[i]) << "read " << i;
    EXPECT_EQ(actual.reads[i].format(), expected.reads[i].format()) << "read " << i;
    EXPECT_EQ(actual.reads[i].devicePixelRatio(), expected.reads[i].devicePixelRatio()) << "read " << i;
    EXPECT_EQ(actual.reads[i].textKeys(), expected.reads[i].textKeys()) << "read " << i;
  }
  EXPECT_EQ(actual.scaled, expected.scaled);
  EXPECT_EQ(actual.iconSizes, expected.iconSizes);
  ASSERT_EQ(actual.iconPictures.size(), expected.iconPictures.size());
  for (size_t i = 0; i < actual.iconPictures.size(); ++i)
    EXPECT_EQ(actual.iconPictures[i], expected.iconPictures[i]) << "icon picture " << i;
}

class PngImagePluginTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    for (const Case& c : kCases) {
      QFile file(path(c));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
      if (c.written) {
        // The format is given outright, so the file's suffix has no say in what is written.
        QImageWriter writer(&file, c.written);
        if (QByteArray(c.name) == "texts.png") {
          // Two spaces and a tab in the text show any difference in how white space is treated.
          writer.setText(QStringLiteral("Title"), QStringLiteral("A  picture\twith texts"));
          writer.setText(QStringLiteral("Author"), QStringLiteral("Tessarine"));
        }
        ASSERT_TRUE(writer.write(sample(c.format))) << c.name;
      } else {
        file.write(c.bytes);
      }
    }
  }
  QString path(const Case& c) const { return m_dir.filePath(QString::fromLatin1(c.name)); }
  // The files: the cases, one that is not there, and the style's own images.
  QStringList files() const
  {
    QStringList all;
    for (const Case& c : kCases)
      all << path(c);
    all << m_dir.filePath(QStringLiteral("missing.png"));
    // Images from Qt's own resources add PNG files that this test did not write itself.
    QDirIterator styles(QStringLiteral(":/qt-project.org/styles/commonstyle/images"), {QStringLiteral("*.png")});
    while (styles.hasNext())
      all << styles.next();
    return all;
  }

  QTemporaryDir m_dir;
};

TEST_F(PngImagePluginTest, FilesAreReadAsQtReadsThemAlone)
{
  // The order is the point of the test: every expected answer is collected while Qt is on its own,
  // then the plug-in is registered, then the same files are seen again.
  const QStringList all = files();
  // With 14 cases and the missing file there are 15 paths, so more than 24 means at least 10 style
  // images. Without this check an empty resource folder would go unnoticed.
  ASSERT_GT(all.size(), int(std::size(kCases)) + 10) << "the style's images were not found";
  std::vector<Seen> expected;
  for (const QString& file : all)
    expected.push_back(see(file));
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  const QList<QByteArray> types = QImageReader::supportedMimeTypes();
  const QList<QByteArray> pngTypes = QImageReader::imageFormatsForMimeType("image/png");

  usePlugin();
  for (int i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].toStdString());
    expectSame(see(all[i]), expected[size_t(i)]);
  }
  EXPECT_EQ(QImageReader::supportedImageFormats(), formats);
  EXPECT_EQ(QImageReader::supportedMimeTypes(), types);
  EXPECT_EQ(QImageReader::imageFormatsForMimeType("image/png"), pngTypes);
  // It only reads.
  QImageWriter writer(m_dir.filePath(QStringLiteral("written.png")));
  // Written with the plug-in registered, so this fails if the plug-in takes over PNG writing
  // without being able to do it.
  EXPECT_TRUE(writer.write(sample(QImage::Format_ARGB32)));
  QImageReader back(m_dir.filePath(QStringLiteral("written.png")));
  EXPECT_EQ(back.read(), sample(QImage::Format_ARGB32));
}

const char kChildFolder[] = "JX_PNGPLUGIN_FOLDER";

// Writing the files loads plug-ins, so a child of this program reads them.
TEST_F(PngImagePluginTest, PngFilesLoadNoImagePlugin)
{
  // A skipped test also ends with exit code 0, but is not counted as passed; the helper looks for
  // one passed test, so a child that did not get its folder fails here. The helper waits for the
  // child, so the fixture's folder is still there while it reads.
  JxTest::ExpectChildTestPasses(kChildFolder, m_dir.path(), QStringLiteral("PngImagePluginChild.*"));
}

TEST(PngImagePluginChild, ReadsPngFilesWithoutImagePlugins)
{
  const QString folder = qEnvironmentVariable(kChildFolder);
  // Leaves before usePlugin(), so that an ordinary run of the whole program does not register the
  // plug-in here and spoil the comparison test's first readings.
  if (folder.isEmpty())
    GTEST_SKIP() << "run by PngFilesLoadNoImagePlugin";
  usePlugin();
  // Checked before any read, otherwise the check at the end could blame the plug-in for something
  // loaded at start.
  ASSERT_FALSE(JxTest::ImagePluginLoaded()) << "a plug-in was loaded before the test";
  int read = 0;
  for (const Case& c : kCases)
    if (c.written && QByteArray(c.written) == "png" && QByteArray(c.name).toLower().endsWith(".png")) {
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
      EXPECT_FALSE(QImageReader(file).read().isNull()) << c.name;
      EXPECT_FALSE(QIcon(file).pixmap(16).isNull()) << c.name;
      ++read;
    }
  EXPECT_EQ(read, 9);
  EXPECT_TRUE(QImageReader(folder + QStringLiteral("/broken.png")).read().isNull());
  EXPECT_FALSE(JxTest::ImagePluginLoaded());
}

// The started program reads the images of its window, tool bars and the
// style's buttons without loading an image plug-in.
TEST(PngImagePluginProgram, StartLoadsNoImagePlugin)
{
  JxTest::ProgramRun run;
  JxTest::RunOptions options;
  // Makes the dynamic loader report each library it looks for and loads on the error output, which
  // is searched below.
  options.env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
  const QString script = run.writeFile(QStringLiteral("exit.scr"), QByteArray("_EXIT\n"));
  const JxTest::RunResult result = run.startApplication({QStringLiteral("-b"), script}, options).finish(60000);
  ASSERT_TRUE(result.ended()) << result.describe();
  // The loader's report names what was loaded: the platform plug-in, and no
  // image plug-in.
  ASSERT_TRUE(result.err.contains(QStringLiteral("/platforms/libqoffscreen.so"))) << result.describe();
  EXPECT_FALSE(result.err.contains(QStringLiteral("/imageformats/"))) << result.describe();
}

} // namespace
