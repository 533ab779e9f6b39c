// An add-in built against the exported headers only, loaded into the real
// program by (vqapiload ...), hears what a headless script does: two lines
// drawn, each saved with _QSAVE; its LISP function ADDSUM is called with
// typed arguments; two idle requests; then the program ends and the add-in
// is disconnected. The drawing is read back with ezdxf.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The add-in's lines, in order, without their prefix.
QStringList eventsOf(const QString& out)
{
  QStringList lines;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("events: ")))
      lines << line.mid(8).trimmed();
  return lines;
}

// The indexes of the lines equal to each text, in order.
QList<int> where(const QStringList& lines, const QString& text)
{
  QList<int> at;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i] == text)
      at << i;
  return at;
}

TEST(EventsAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinEvents.cpp")},
    120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

class EventsAddinRun : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      GTEST_SKIP() << "the API module that loads add-ins is not built";
    ASSERT_TRUE(run.valid());
    drawing = run.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    run.listAddin(QStringLiteral("events.xml"), QStringLiteral(TS_EVENTS_ADDIN), false, QStringLiteral("Events"));
  }

  QStringList runScript(const QString& body)
  {
    const QString script = QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n").arg(QStringLiteral(TS_EVENTS_ADDIN)) +
                           body + QStringLiteral("_EXIT\n");
    const JxTest::RunResult r = run.runScript(drawing, script, 120000);
    EXPECT_FALSE(r.timedOut) << r.describe();
    out = r.out;
    EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
    return eventsOf(out);
  }

  JxTest::ProgramRun run;
  QString drawing;
  QString out;
};

TEST_F(EventsAddinRun, DefinesAddsumWhichSeesTypedArgumentsAndAnswersTheSum)
{
  const QStringList events =
    runScript(QStringLiteral("(princ (strcat \"sum=\" (itoa (addsum 1 2 3))))\n"
                             "(princ (strcat \"sum2=\" (rtos (addsum 1 2.5 '(1 2)) 2 2)))\n"
                             "(princ (strcat \"sum3=\" (itoa (addsum '((1 2) 3)))))\n"
                             "(passing)\n"));
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  EXPECT_TRUE(events.contains(QStringLiteral("define ADDSUM true"))) << qPrintable(out);
  EXPECT_TRUE(events.contains(QStringLiteral("define addsum false CommandNameExisted"))) << qPrintable(out);
  EXPECT_TRUE(events.contains(QStringLiteral("the existing function handed out true"))) << qPrintable(out);
  EXPECT_EQ(events.filter(QStringLiteral("remove passing")),
            (QStringList{QStringLiteral("remove passing true"), QStringLiteral("remove passing again false")}));
  EXPECT_TRUE(out.contains(QStringLiteral("no function PASSING"))) << "gone from LISP\n" << qPrintable(out);
  const QStringList calls = events.filter(QRegularExpression(QStringLiteral("^addsum args")));
  ASSERT_EQ(calls.size(), 3) << qPrintable(out);
  EXPECT_EQ(calls[0], QStringLiteral("addsum args Integer Integer Integer"));
  EXPECT_EQ(calls[1], QStringLiteral("addsum args Integer Double List[Integer Integer]"));
  EXPECT_EQ(calls[2], QStringLiteral("addsum args List[List[Integer Integer] Integer]")) << "a nested list is one item";
  EXPECT_TRUE(out.contains(QStringLiteral("sum=6"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("sum2=6.50"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("sum3=6"))) << qPrintable(out);
  EXPECT_EQ(events.count(QStringLiteral("addsum returned")), 3);
}

TEST_F(EventsAddinRun, HearsCommandsAppendsSavesModificationsAndIdleRequestsInOrder)
{
  // A headless run handles its script without returning to the event
  // loop; a LISP evaluation that runs a while lets the application handle
  // what waits (the add-in's two idle requests among it) a few times a
  // second, as it looks for the user's Escape.
  const QStringList events = runScript(QStringLiteral("_LINE\n0,100\n10,100\n\n_QSAVE\n_LINE\n0,105\n10,105\n\n_QSAVE\n"
                                                      "(setq start (getvar \"DATE\"))\n"
                                                      "(while (< (* (- (getvar \"DATE\") start) 86400.0) 0.3))\n"));
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  ASSERT_TRUE(events.contains(QStringLiteral("define ADDSUM true"))) << qPrintable(out);

  // Each LINE: its start, the line appended, its end, in that order.
  const QList<int> pre = where(events, QStringLiteral("CommandPre LINE"));
  const QList<int> post = where(events, QStringLiteral("CommandPost LINE"));
  const QList<int> appended = where(events, QStringLiteral("ObjectAppend line true"));
  ASSERT_EQ(pre.size(), 2) << qPrintable(events.join(QLatin1Char('\n')));
  ASSERT_EQ(post.size(), 2) << qPrintable(events.join(QLatin1Char('\n')));
  ASSERT_EQ(appended.size(), 2) << qPrintable(events.join(QLatin1Char('\n')));
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(pre[i], appended[i]);
    EXPECT_LT(appended[i], post[i]);
  }
  // Each save: before, after, after with the name, in that order.
  const QList<int> savePre = where(events, QStringLiteral("FileSavePre named"));
  const QList<int> savePost = where(events, QStringLiteral("FileSavePost"));
  const QList<int> savePost2 = where(events, QStringLiteral("FileSavePost2 named"));
  ASSERT_EQ(savePre.size(), 2) << qPrintable(events.join(QLatin1Char('\n')));
  ASSERT_EQ(savePost.size(), 2);
  ASSERT_EQ(savePost2.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(post[i], savePre[i]) << "the line's command ended before its save";
    EXPECT_LT(savePre[i], savePost[i]);
    EXPECT_LT(savePost[i], savePost2[i]);
  }
  // The drawing became modified once before each save: at the first line,
  // and again at the second after the first save.
  const QList<int> modified = where(events, QStringLiteral("ModifyNotify"));
  ASSERT_EQ(modified.size(), 2) << qPrintable(events.join(QLatin1Char('\n')));
  EXPECT_LT(pre[0], modified[0]);
  EXPECT_LT(modified[0], savePre[0]);
  EXPECT_LT(savePost2[0], modified[1]);
  EXPECT_LT(modified[1], savePre[1]);
  // Two idle requests, two idle notices; the disconnection last.
  EXPECT_EQ(events.count(QStringLiteral("OnIdle")), 2) << qPrintable(events.join(QLatin1Char('\n')));
  ASSERT_FALSE(events.isEmpty());
  EXPECT_EQ(events.last(), QStringLiteral("disconnect"));

  // The saved drawing holds both lines.
  JxTest::RunResult check;
  const QString lines = run.python(
    QStringLiteral("import sys, ezdxf\n"
                   "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                   "print(sorted((round(l.dxf.start.y, 6), round(l.dxf.end.x, 6)) for l in msp.query('LINE')"
                   " if abs(l.dxf.start.x) < 1e-9 and abs(l.dxf.end.y - l.dxf.start.y) < 1e-9))\n"),
    {drawing}, &check);
  ASSERT_TRUE(check.ended()) << check.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("(100.0, 10.0)")) && lines.contains(QStringLiteral("(105.0, 10.0)")))
    << qPrintable(lines);
}

// Headless, what an add-in asks for while a script runs is handed over
// before the script's next line, as the window's event loop would after
// the command: each idle request gives one idle notice, at once and never
// again (two asked while loading, two more by (idleask)).
TEST_F(EventsAddinRun, IdleRequestsAreHeardBeforeTheScriptsNextLine)
{
  const QStringList events = runScript(QStringLiteral("(addsum 1)\n(idleask)\n(addsum 2.5)\n(addsum 3)\n"
                                                      "_LINE\n0,100\n10,100\n\n"));
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  const QString all = events.join(QLatin1Char('\n'));
  const QList<int> idle = where(events, QStringLiteral("OnIdle"));
  const QList<int> asked = where(events, QStringLiteral("idle asked twice"));
  const QList<int> first = where(events, QStringLiteral("addsum args Integer"));
  const QList<int> after = where(events, QStringLiteral("addsum args Double"));
  ASSERT_EQ(idle.size(), 4) << qPrintable(all);
  ASSERT_EQ(asked.size(), 1) << qPrintable(all);
  ASSERT_EQ(first.size(), 2) << qPrintable(all);
  ASSERT_EQ(after.size(), 1) << qPrintable(all);
  // The loading's two before the first line after it, (idleask)'s two
  // between it and the next line.
  EXPECT_LT(idle[1], first[0]) << qPrintable(all);
  EXPECT_LT(first[0], asked[0]) << qPrintable(all);
  EXPECT_LT(asked[0], idle[2]) << qPrintable(all);
  EXPECT_LT(idle[3], after[0]) << qPrintable(all);
}

} // namespace

// A variable of the drawing an option stands for is the document's option
// change; so is a variable of the application that is also a document
// option (EXPLMODE, PICKBOX), changed while the drawing is open: only the
// document hears it, never the application as well.
TEST_F(EventsAddinRun, OptionChangesReachTheDocumentOrTheApplication)
{
  const QStringList events = runScript(QStringLiteral("(setvar \"DIMTXT\" 0.35)\n"
                                                      "(setvar \"DIMCLRD\" 1)\n"
                                                      "(setvar \"ORTHOMODE\" 1)\n"
                                                      "(setvar \"INSBASE\" '(5 6 7))\n"
                                                      "(setvar \"EXPLMODE\" 0)\n"
                                                      "(setvar \"PICKBOX\" 5)\n"));
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  const QStringList options = events.filter(QRegularExpression(QStringLiteral("OptionInt16Change|OptionDoubleChange|"
                                                                              "OptionBoolChange|OptionPoint3DChange")));
  EXPECT_EQ(options, QStringList({QStringLiteral("CommandOptionDoubleChange 37"),
                                  QStringLiteral("CommandOptionInt16Change 67"),
                                  QStringLiteral("CommandOptionBoolChange 27"),
                                  QStringLiteral("CommandOptionPoint3DChange 12"),
                                  QStringLiteral("CommandOptionInt16Change 1"),
                                  QStringLiteral("CommandOptionInt16Change 108")}))
    << qPrintable(events.join(QLatin1Char('\n')));
}
