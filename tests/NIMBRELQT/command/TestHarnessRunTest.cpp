// The harness of automated tests in the program run headless: with
// TESS_ATF=1 the default test context is installed, so a LISP test script
// can report, capture the drawing, compare pictures and read counters.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each test makes a small drawing, feeds the program a script and judges the run by the text it
// printed and the picture files it left. SetUp writes the drawing first, because the scripts run
// on it. linesOf cuts the output into trimmed lines, and valueAfter finds a result as the line
// after the echo of its expression, so the tests depend on the program echoing each script line.
// The switch must be in the run's environment before runScript is called. googletest builds a new
// fixture for each test, so a switch set in one does not reach the next.
class TestHarnessRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp makes googletest skip the test body, so no script runs without its
    // drawing.
    ASSERT_TRUE(run.valid());
    drawing = run.filePath(QStringLiteral("plan.dxf"));
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                              "msp.add_line((0, 0), (100, 50))\nmsp.add_circle((50, 25), 20)\ndoc.saveas(sys.argv[1])\n"),
               {drawing}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  // The lines the run printed, blanks cut.
  static QStringList linesOf(const QString& out)
  {
    QStringList kept;
    // Dropping blank lines lets valueAfter take the very next entry as the result; trimming lets
    // whole lines be compared exactly.
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l.trimmed();
    return kept;
  }
  // The line printed after the expression's own echo line.
  static QString valueAfter(const QStringList& lines, const QString& expression)
  {
    // The expression must be spelled exactly as in the script, case included, and its first echo
    // counts. With lines "(f)", "T" the index is 0 and the result "T"; a missing echo or one on
    // the last line gives an empty string.
    const int at = lines.indexOf(expression);
    return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1) : QString();
  }

  JxTest::ProgramRun run;
  QString drawing;
};

TEST_F(TestHarnessRun, AScriptReportsCapturesAndComparesPictures)
{
  run.env().insert(QStringLiteral("TESS_ATF"), QStringLiteral("1"));
  // The refused calls stand among the good ones, so the later checks also show that an error does
  // not stop the script.
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral(
    "(jxatf_reportteststatus \"report\" \"success\" \"ok\")\n"
    "(jxatf_reportteststatus \"report\" \"SuCcEsS\" \"mixed case\")\n"
    "(jxatf_reportteststatus \"report\" \"failed\" \"went wrong\")\n"
    "(jxatf_reportteststatus \"REPORT\" \"success\" \"refused\")\n"
    "(jxatf_reportteststatus \"report\" \"success\")\n"
    "(jxatf_statistics \"gs\" \"capture\" \"cap.png\")\n"
    "(jxatf_comparepictures \"cap.png\" \"cap.png\" \"\" 1)\n"
    "(jxatf_comparepictures \"cap.png\" \"cap.png\" \"diff.png\" 0)\n"
    "(jxatf_comparepictures \"cap.png\" \"none.png\" \"\" 1)\n"
    "(jxatf_statistics \"counters\" \"getTimer\" \"nosuch\")\n"
    "(jxatf_statistics \"COUNTERS\" \"nosuch\")\n"
    "(jxatf_statistics \"other\")\n"
    "(jxatf_statistics 1)\n"
    "(jxatf_getdestinationfolder)\n"
    "JXATF_TR\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  EXPECT_TRUE(lines.contains(QStringLiteral("SUCCESS: ok"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("SUCCESS: mixed case"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("FAILURE: went wrong"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("SUCCESS: refused"))) << r.describe();
  // The kind "report" is matched by case, while the status is not: "SuCcEsS" was accepted above.
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: No such type of command: REPORT"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: No comment parameter passed!"))) << r.describe();

  // The capture is a PNG of the drawing: more than the background.
  const QString capture = run.filePath(QStringLiteral("cap.png"));
  QFile file(capture);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r.describe();
  // Only the first four bytes of the signature are compared. The hex escape ends before P, which
  // is no hex digit.
  EXPECT_TRUE(file.read(8).startsWith("\x89PNG"));
  const QImage picture(capture);
  ASSERT_FALSE(picture.isNull());
  std::set<QRgb> colours;
  // Every second column and row is enough, a quarter of the pixels; a picture of background alone
  // would leave one colour in the set.
  for (int x = 0; x < picture.width(); x += 2)
    for (int y = 0; y < picture.height(); y += 2)
      colours.insert(picture.pixel(x, y));
  EXPECT_GE(colours.size(), 2u) << "an empty picture";

  EXPECT_EQ(valueAfter(lines, QStringLiteral("(jxatf_comparepictures \"cap.png\" \"cap.png\" \"\" 1)")),
            QStringLiteral("T")) << r.describe();
  // The same picture compared with itself must still give nil in the call that ends in 0.
  EXPECT_EQ(valueAfter(lines, QStringLiteral("(jxatf_comparepictures \"cap.png\" \"cap.png\" \"diff.png\" 0)")),
            QStringLiteral("nil")) << r.describe();
  const QImage difference(run.filePath(QStringLiteral("diff.png")));
  ASSERT_FALSE(difference.isNull());
  EXPECT_EQ(difference.size(), picture.size());
  // Opaque white, as QRgb holds alpha in the top byte.
  EXPECT_EQ(difference.pixel(difference.width() / 2, difference.height() / 2), 0xFFFFFFFFu);
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: Can't read reference image!"))) << r.describe();

  // Searched in the raw output with its line break, so the message must start a line.
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n*Error*: No such Timer: nosuch"))) << r.describe();
  // The kind was typed "COUNTERS" and the complaint is about the command, so here the kind is
  // taken in any case, unlike "report".
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: No such command: nosuch"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: No such type of command: other"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("*Error*: String parameter should be passed!"))) << r.describe();
  // An echo that is not found gives an empty string too, so this also fails when the call never
  // ran.
  EXPECT_FALSE(valueAfter(lines, QStringLiteral("(jxatf_getdestinationfolder)")).isEmpty()) << r.describe();

  const QImage trackers(run.filePath(QStringLiteral("jxatf_tr.png")));
  EXPECT_FALSE(trackers.isNull()) << r.describe();
}

TEST_F(TestHarnessRun, TheSourceFolderIsTheDrawingsAndTimersCountWhileEnabled)
{
  run.env().insert(QStringLiteral("TESS_ATF"), QStringLiteral("1"));
  // The order matters: one save while counting, two readings, then reset and disable before the
  // second save.
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral(
    "(jxatf_getsourcefolder)\n"
    "(jxatf_statistics \"counters\" \"enableAll\")\n"
    "_QSAVE\n"
    "(setq one (car (jxatf_statistics \"counters\" \"getTimer\" \"CJxDatabaseImpl::SaveFile\")))\n"
    "(setq size (length (jxatf_statistics \"counters\" \"gettimer\" \"CJxDatabaseImpl::SaveFile\")))\n"
    "(jxatf_statistics \"counters\" \"resetTimer\" \"CJxDatabaseImpl::SaveFile\")\n"
    "(jxatf_statistics \"counters\" \"disableAll\")\n"
    "_QSAVE\n"
    "(setq none (car (jxatf_statistics \"counters\" \"getTimer\" \"CJxDatabaseImpl::SaveFile\")))\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  const QString folder = QFileInfo(drawing).absolutePath();
  const QString source = valueAfter(lines, QStringLiteral("(jxatf_getsourcefolder)"));
  // The program prints a LISP string with its quotes, hence the quote before the folder; what
  // follows the folder is left open.
  EXPECT_TRUE(source.startsWith(QLatin1Char('"') + folder)) << source.toStdString() << "\n" << r.describe();
  EXPECT_EQ(valueAfter(lines, QStringLiteral("(jxatf_statistics \"counters\" \"enableAll\")")), QStringLiteral("nil"))
    << r.describe();
  EXPECT_EQ(valueAfter(lines, QStringLiteral("(setq one (car (jxatf_statistics \"counters\" \"getTimer\" "
                                             "\"CJxDatabaseImpl::SaveFile\")))")),
            QStringLiteral("1")) << r.describe();
  // "gettimer" in small letters must reach the same timer; the list has seven items, the count
  // first.
  EXPECT_EQ(valueAfter(lines, QStringLiteral("(setq size (length (jxatf_statistics \"counters\" \"gettimer\" "
                                             "\"CJxDatabaseImpl::SaveFile\")))")),
            QStringLiteral("7")) << r.describe();
  // Without the reset or without the disabling this would be 1, and without both 2.
  EXPECT_EQ(valueAfter(lines, QStringLiteral("(setq none (car (jxatf_statistics \"counters\" \"getTimer\" "
                                             "\"CJxDatabaseImpl::SaveFile\")))")),
            QStringLiteral("0")) << "reset, then not counted while disabled\n" << r.describe();
}

TEST_F(TestHarnessRun, WithoutTheSwitchTheFunctionsDoNotExist)
{
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral(
    "(jxatf_reportteststatus \"report\" \"success\" \"ok\")\n"
    "(jxatf_statistics \"gs\" \"capture\" \"cap.png\")\n"
    "JXATF_TR\n"));
  // Weaker than ended(), since these lines are meant to fail; only a hang is ruled out.
  ASSERT_FALSE(r.timedOut) << r.describe();
  // The search minds case, so the echoed "success" of the script does not match.
  EXPECT_FALSE(r.out.contains(QStringLiteral("SUCCESS"))) << r.describe();
  // The name comes back in capitals though the script typed it in small letters.
  EXPECT_TRUE(r.out.contains(QStringLiteral("no function JXATF_REPORTTESTSTATUS"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command JXATF_TR"))) << r.describe();
  EXPECT_FALSE(QFile::exists(run.filePath(QStringLiteral("cap.png"))));
  EXPECT_FALSE(QFile::exists(run.filePath(QStringLiteral("jxatf_tr.png"))));
}

} // namespace
