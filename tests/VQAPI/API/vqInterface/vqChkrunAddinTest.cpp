// An add-in built against the exported headers only, loaded into the real
// program by (vqapiload ...) on a drawing ezdxf wrote, registers CHKRUN; the
// script types it, and its hook reports what the document's events, command
// options, sketch inserts and queries, selection managers, coordinate
// systems, named views, view tiles and a closed document's wrappers answer.
// The saved drawing is read back with ezdxf.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Picks the add-in's reports out of everything else the program prints. The prefix "chkrun: " is
// eight characters long, so mid(8) leaves the text after it: "chkrun: save 3" becomes "save 3".
// The tests compare against these shortened lines, and trimmed() keeps stray white space at the
// ends out of that comparison.
QStringList linesOf(const QString& out)
{
  QStringList lines;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("chkrun: ")))
      lines << line.mid(8).trimmed();
  return lines;
}

// Checks the source without producing an object file. With -Werror a mere warning in the add-in or
// in an exported header ends in a non-zero exit code, and the compiler's messages become the
// failure text.
TEST(ChkrunAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinChkrun.cpp")},
    120000);
  // The exit code says something about the source only if the compiler came to its end, so the
  // timeout is ruled out first.
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// Runs the program once for the whole suite and lets every test read the same captured lines. The
// tests must not change the shared state, since each has to pass alone as well as after the
// others.
class ChkrunAddinRun : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // Leaving before run is created is the signal to SetUp(): a null run makes every test skip
    // instead of fail.
    if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      return;
    run = new JxTest::ProgramRun;
    ASSERT_TRUE(run->valid());
    drawing = run->filePath(QStringLiteral("chk.dxf"));
    saved = run->filePath(QStringLiteral("saved.dxf"));
    png = run->filePath(QStringLiteral("closed.png"));
    JxTest::RunResult made;
    // The drawing holds one line at y = 300, away from what the add-in inserts. The script's
    // crossing window from (-1, 299) to (81, 301) encloses just that strip, so the last selection
    // can be the template's line alone.
    run->python(QStringLiteral("import sys, ezdxf\n"
                               "doc = ezdxf.new('R2010')\n"
                               "doc.modelspace().add_line((0, 300), (80, 300))\n"
                               "doc.saveas(sys.argv[1])\n"),
                {drawing}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    run->listAddin(QStringLiteral("chkrun.xml"), QStringLiteral(TS_CHKRUN_ADDIN), false, QStringLiteral("Chkrun"));
    // The add-in takes its paths from the environment, which therefore has to be filled before
    // runScript() starts the program. The tests later look for the same paths, in the text of the
    // save hook and on disk.
    run->env().insert(QStringLiteral("CHKRUN_SAVE"), saved);
    run->env().insert(QStringLiteral("CHKRUN_PNG"), png);
    run->env().insert(QStringLiteral("CHKRUN_TEMPLATE"), drawing);
    // CHKSEL after the drawing's own selection has taken everything, then
    // only the template's line.
    const QString script = QStringLiteral("(vqapiload \"%1\")\nCHKRUN\n(sssetfirst nil (ssget \"X\"))\n"
                                          "(sssetfirst nil (ssget \"_C\" (list -1 299) (list 81 301)))\nCHKSEL\n_EXIT\n")
                             .arg(QStringLiteral(TS_CHKRUN_ADDIN));
    const JxTest::RunResult r = run->runScript(drawing, script, 240000);
    // Both streams are kept for failure messages, but the lines to be checked come from standard
    // output alone, so an error text cannot stand in for a report.
    out = new QString(r.out + QStringLiteral("\n--- stderr\n") + r.err);
    ended = r.ended();
    lines = new QStringList(linesOf(r.out));
  }
  // Also runs when the module was absent; deleting null pointers does nothing. Setting them back
  // to null lets a repeated run of the suite decide afresh whether to skip.
  static void TearDownTestSuite()
  {
    delete run;
    delete out;
    delete lines;
    run = nullptr;
    out = nullptr;
    lines = nullptr;
  }
  void SetUp() override
  {
    if (!run)
      GTEST_SKIP() << "the API module that loads add-ins is not built";
    // An unfinished program or a missing "done" means that the reports may be cut short. Stopping
    // here shows the whole output once, before a test complains about single lines.
    ASSERT_TRUE(ended) << qPrintable(*out);
    ASSERT_TRUE(lines->contains(QStringLiteral("done"))) << qPrintable(*out);
  }
  // The lines in the order given, each found after the one before.
  static void inOrder(const QStringList& wanted)
  {
    // Starts before the first line, so that the search begins at index 0. With lines a, x, b and
    // a, b wanted, a is found at 0, the search goes on from 1 and finds b at 2; lines in between
    // are allowed. Whole lines are compared, not beginnings.
    int at = -1;
    for (const QString& w : wanted) {
      const int found = lines->indexOf(w, at + 1);
      EXPECT_GT(found, at) << "'" << qPrintable(w) << "' after line " << at << "\n" << qPrintable(lines->join('\n'));
      // A line that is not found gives -1 and leaves the position alone, so the following ones are
      // still looked for after the last match and one missing line does not make all later ones
      // fail.
      if (found > at)
        at = found;
    }
  }

  // Stays alive until the suite ends, because a later test runs Python through it on the saved
  // drawing.
  static JxTest::ProgramRun* run;
  static QString drawing;
  static QString saved;
  static QString png;
  static QString* out;
  static QStringList* lines;
  static bool ended;
};

JxTest::ProgramRun* ChkrunAddinRun::run = nullptr;
QString ChkrunAddinRun::drawing;
QString ChkrunAddinRun::saved;
QString ChkrunAddinRun::png;
QString* ChkrunAddinRun::out = nullptr;
QStringList* ChkrunAddinRun::lines = nullptr;
bool ChkrunAddinRun::ended = false;

TEST_F(ChkrunAddinRun, AppendHooksRunNewestFirstEachWithItsOwnLineWrapper)
{
  // Hook B is registered after hook A but reports first, which is the newest-first order. Id 19 is
  // accepted with 1 although no event ever calls it.
  inOrder({QStringLiteral("CreateCommand 1"), QStringLiteral("register A 1"), QStringLiteral("register B 1"),
           QStringLiteral("register 19 1"), QStringLiteral("register null 0"), QStringLiteral("register typed null 0"),
           QStringLiteral("append B 21 true"), QStringLiteral("append A 21 true"), QStringLiteral("InsertLine 1"),
           QStringLiteral("append wrappers distinct same 1"), QStringLiteral("after B's is deleted A's answers 1")});
  // filter() matches anywhere in a line. The three matches are B's line, A's line and "append
  // wrappers distinct same 1"; a second append event would raise the number.
  EXPECT_EQ(lines->filter(QStringLiteral("append ")).size(), 3) << "one append, two hooks (and the comparison)";
  EXPECT_FALSE(lines->contains(QStringLiteral("id 19 called"))) << "a registration under an id no event bears";
}

TEST_F(ChkrunAddinRun, SaveAsRaisesThePlainSaveHookBeforeTheOneWithTheName)
{
  inOrder({QStringLiteral("save 3"), QStringLiteral("save 18 ") + saved, QStringLiteral("SaveAs2 1 error 0")});
  JxTest::RunResult check;
  // Rounding turns the coordinates into whole numbers, so an end point at 100.0, 50.0 prints as
  // "(100, 50)". The file is read by another library, which shows that the hooks' reports match
  // what was written.
  const QString found = run->python(QStringLiteral("import sys, ezdxf\n"
                                                   "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                   "print(sorted((round(l.dxf.end.x), round(l.dxf.end.y))"
                                                   " for l in msp.query('LINE')))\n"),
                                    {saved}, &check);
  ASSERT_TRUE(check.ended()) << check.describe();
  EXPECT_TRUE(found.contains(QStringLiteral("(100, 50)"))) << "the inserted line\n" << qPrintable(found);
  EXPECT_TRUE(found.contains(QStringLiteral("(80, 300)"))) << "ezdxf's line kept\n" << qPrintable(found);
}

TEST_F(ChkrunAddinRun, CommandOptionsSketchInsertsAndEntityQueries)
{
  inOrder({QStringLiteral("GetCommandOptionInt16 1 result 1"), QStringLiteral("InsertLinearDimension 1 type 55"),
           QStringLiteral("InsertAngularDimension2Line null 0 untouched"),
           QStringLiteral("AttachLinkToArea null 0 entities 0"), QStringLiteral("InsertHatchByEntities [] 0 null"),
           QStringLiteral("MoveEntities [] 0")});
  // The middle of this line is not fixed here, so inOrder(), which compares whole lines, cannot
  // check it. Its beginning and its end are checked instead, once it is known that there is
  // exactly one such line.
  const QStringList got = lines->filter(QStringLiteral("GetEntities null "));
  ASSERT_EQ(got.size(), 1) << qPrintable(*out);
  EXPECT_TRUE(got[0].startsWith(QStringLiteral("GetEntities null 1 line "))) << qPrintable(got[0]);
  EXPECT_TRUE(got[0].endsWith(QStringLiteral(" matching"))) << qPrintable(got[0]);
}

TEST_F(ChkrunAddinRun, EachSelectionManagerWrapperDeliversToItsOwnHook)
{
  inOrder({QStringLiteral("SelectByWindow 1 true"), QStringLiteral("GetSelectedObject 1 type 22 wrapper 22"),
           QStringLiteral("GetSelectedObject null 0 type 0"), QStringLiteral("done")});
  const QStringList hooks = lines->filter(QStringLiteral("selection hooks "));
  ASSERT_EQ(hooks.size(), 1);
  // "selection hooks " is 16 characters long; what follows is one count for each wrapper's hook,
  // so "selection hooks 2 2" gives "2" and "2".
  const QStringList counts = hooks[0].mid(16).split(QLatin1Char(' '));
  ASSERT_EQ(counts.size(), 2);
  // Without this lower bound two hooks that were never called would pass as equal, 0 and 0.
  EXPECT_GE(counts[0].toInt(), 1) << qPrintable(hooks[0]);
  EXPECT_EQ(counts[0], counts[1]) << "both dispatchers are delivered to";
}

// Inside each change hook the drawing's selection reads as it stands: the
// count is the number of objects listed, the last index gives an object and
// the one past it none, while everything is taken in and while all but the
// line are let go.
TEST_F(ChkrunAddinRun, ASelectionHookReadsTheSelectionAsItStands)
{
  const QStringList reads = lines->filter(QStringLiteral("selection reads "));
  ASSERT_EQ(reads.size(), 1) << qPrintable(*out);
  // Each entry is one hook call, written as count/listed/last/past. Three selected objects read
  // "3/3/1/0", an empty selection "0/0/0/0", where there is no last object to give.
  const QStringList each = reads[0].mid(16).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  ASSERT_FALSE(each.isEmpty()) << qPrintable(reads[0]);
  int most = 0;
  for (const QString& read : each) {
    const QStringList v = read.split(QLatin1Char('/'));
    ASSERT_EQ(v.size(), 4) << qPrintable(reads[0]);
    EXPECT_EQ(v[0], v[1]) << "count and list differ in " << qPrintable(reads[0]);
    EXPECT_EQ(v[2], v[0].toInt() > 0 ? QStringLiteral("1") : QStringLiteral("0")) << qPrintable(reads[0]);
    EXPECT_EQ(v[3], QStringLiteral("0")) << qPrintable(reads[0]);
    most = qMax(most, v[0].toInt());
  }
  // Proves that a hook saw the large selection too; reads of one object alone would satisfy the
  // checks in the loop.
  EXPECT_GE(most, 3) << qPrintable(reads[0]);
  // The script's last selection before CHKSEL leaves the template's line alone, hence one counted,
  // one listed, one at the last index and none past it.
  EXPECT_EQ(each.last(), QStringLiteral("1/1/1/0")) << qPrintable(reads[0]);
}

TEST_F(ChkrunAddinRun, CoordinateSystemsViewsBackgroundsAndTiles)
{
  // Refused calls stand on both sides of the successful GetViewTiles, so a null argument is also
  // shown not to disturb the calls after it.
  inOrder({QStringLiteral("GetWorldCustomCoordinateSystem null 0"), QStringLiteral("ByEntity null 0"),
           QStringLiteral("GetWindow null 0 untouched"), QStringLiteral("CreateGradientBackground null 0 untouched"),
           QStringLiteral("GetViewTiles 1 size 1 121"), QStringLiteral("colours 1:1 1:2 1:3"),
           QStringLiteral("Join null 0")});
}

TEST_F(ChkrunAddinRun, AClosedDocumentsWrappersAnswerTwoAndWriteNothing)
{
  // The answer is 2 here, not the 0 of a refused null argument. "kept" and "untouched" matter as
  // much as the number: the caller's variables hold what they held before the call.
  inOrder({QStringLiteral("CloseDocument 1"), QStringLiteral("closed GetCommandOptionPoint3D 2 untouched"),
           QStringLiteral("closed ExportToPng 2 false"), QStringLiteral("closed GetEntry 2 kept"),
           QStringLiteral("closed GetObjectByHandle 2 kept type 55"),
           QStringLiteral("closed GetSelectedObject 2 kept type 55"), QStringLiteral("done")});
  // An answer of 2 does not by itself rule out that a file was written, so the path handed to the
  // add-in is checked on disk.
  EXPECT_FALSE(QFileInfo::exists(png));
}

} // namespace
