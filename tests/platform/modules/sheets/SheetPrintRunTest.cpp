// PRINT prints the current sheet with its settings, as the preview's Print
// does, into the PDF file the user names (typed with FILEDIA 0, the name a
// script gives with FILEDIA 1): a name without an ending gets ".pdf", an
// empty answer takes the name proposed. The sample plan and a drawing of
// 100,000 entities are printed; each page is read back with pdftoppm and
// must show the model through the sheet's viewport.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A model of 100,000 lines and circles over 20,000 by 10,000 units.
const char* const kLargeModel =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "for i in range(50000):\n"
  "    x, y = 5000 + (i % 250) * 80, 2000 + (i // 250) * 50\n"
  "    msp.add_line((x, y), (x + 80, y + 50))\n"
  "    msp.add_circle((x + 40, y + 25), 10)\n"
  "doc.saveas(sys.argv[1])\n";

// What a page shows: the box around its inked pixels as shares of the
// page, and how many pixels are red and green.
struct Page {
  double width = 0, height = 0;
  int red = 0, green = 0, dark = 0;
};

Page pageOf(const QImage& image)
{
  Page page;
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      if (qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100)
        ++page.red;
      else if (qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100)
        ++page.green;
      else if (qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100)
        ++page.dark;
    }
  if (right >= left) {
    page.width = double(right - left + 1) / image.width();
    page.height = double(bottom - top + 1) / image.height();
  }
  return page;
}

TEST(SheetPrintRun, PRINTPrintsTheCurrentSheetIntoTheFileNamed)
{
  struct Case {
    const char* what;
    bool large;
    const char* answer;  // the lines after _PRINT
    int filedia;
    const char* file;    // the file that must be written
  } cases[] = {
    {"a name without an ending", false, "plan\n", 0, "plan.pdf"},
    {"the name proposed", false, "\n", 0, "model-Layout1.pdf"},
    {"a name given to the file dialog by the script", false, "named.pdf\n", 1, "named.pdf"},
    {"100,000 entities", true, "large\n", 0, "large.pdf"},
  };
  for (const Case& c : cases) {
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    const QString drawing = run.filePath(QStringLiteral("model.dxf"));
    if (c.large) {
      JxTest::RunResult made;
      run.python(QString::fromLatin1(kLargeModel), {drawing}, &made);
      ASSERT_TRUE(made.ended()) << made.describe();
    } else {
      ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
      QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    }
    const JxTest::RunResult r = run.runScript(
      drawing,
      QStringLiteral("FILEDIA\n%1\nTILEMODE\n0\n_PRINT\n%2_EXIT\n").arg(c.filedia).arg(QLatin1String(c.answer)),
      180000);
    ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
    const QString pdf = run.filePath(QLatin1String(c.file));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << c.what << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Sheet Layout1 printed to %1.").arg(pdf))) << c.what << "\n"
                                                                                          << r.out.toStdString();
    const JxTest::RunResult shown = run.runProgram(
      QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, run.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(shown.ended()) << shown.describe();
    const QImage image(run.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull()) << c.what;
    // The sheet is an upright A3 turned onto the landscape page: the model
    // fills the viewport's width, which runs up the page, and half of its
    // height or more across it.
    const Page page = pageOf(image);
    EXPECT_GT(page.height, 0.6) << c.what;
    EXPECT_GT(page.width, 0.25) << c.what;
    EXPECT_GT(page.dark, 100) << c.what << ": the walls, or the lines";
    if (!c.large) {
      EXPECT_GT(page.red, 10) << c.what << ": the doors";
      EXPECT_GT(page.green, 10) << c.what << ": the text";
    }
  }
}

} // namespace
