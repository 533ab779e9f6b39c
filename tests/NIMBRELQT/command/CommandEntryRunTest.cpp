// The program run headless with a -b script and the add-in JxCommandTestApp
// loaded into the drawing's LISP: what the options of a text sent for
// execution echo, how a LISP token is echoed, how a LISP-defined command
// ends, commands run inside another token (a repetition, input a command
// sends) reading the script's later lines, the drawing's named histories,
// PREVCMD, and DIESEL's GETENV in a menu macro.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

const char* const kStopped = "The script did not run to its end: a line failed or a command was cancelled.";

class CommandEntryRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    drawing = run.filePath(QStringLiteral("plan.dxf"));
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\n"
                              "doc.modelspace().add_circle((50, 50), 5)\ndoc.saveas(sys.argv[1])\n"),
               {drawing}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  // Runs the lines after the add-in's loading.
  JxTest::RunResult runWithAddIn(const QString& lines)
  {
    const QString load = QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxCommandTestApp.so"));
    return run.runScript(drawing, load + lines, 60000);
  }
  static QStringList linesOf(const QString& out)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    return kept;
  }
  // The lines of the saved drawing, as ezdxf reads them.
  QString savedLines()
  {
    return run
      .python(QStringLiteral("import sys, ezdxf\n"
                             "for l in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE'):\n"
                             "  print('%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y))\n"),
              {drawing})
      .trimmed();
  }

  JxTest::ProgramRun run;
  QString drawing;
};

// Each option of the record goes to the parser as it is: suppressing the
// system output leaves the echo of the command's name, which only the
// suppression of command names takes away.
TEST_F(CommandEntryRun, EachOptionOfATextSentForExecutionActsAlone)
{
  struct Case {
    const char* options;
    bool nameEchoed;
    bool promptShown;
  } cases[] = {
    {"-", true, true}, {"S", true, false}, {"N", false, true}, {"SN", false, false},
  };
  QString lines;
  for (const Case& c : cases)
    lines += QStringLiteral("(cmdsendtext \"%1\" \"CMDSTR %1 \")\n").arg(QLatin1String(c.options));
  const JxTest::RunResult r = runWithAddIn(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList out = linesOf(r.out);
  for (const Case& c : cases) {
    const QString options = QLatin1String(c.options);
    const int sent = out.indexOf(QStringLiteral("(cmdsendtext \"%1\" \"CMDSTR %1 \")").arg(options));
    const int got = out.indexOf(QStringLiteral("[CMDSTR got %1]").arg(options));
    ASSERT_GE(sent, 0) << options.toStdString() << "\n" << r.describe();
    ASSERT_GT(got, sent) << options.toStdString() << "\n" << r.describe();
    const QStringList between = out.mid(sent + 1, got - sent - 1);
    EXPECT_EQ(between.contains(QStringLiteral("CMDSTR")), c.nameEchoed) << options.toStdString() << ": "
                                                                         << between.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(between.contains(QStringLiteral("Text: ") + options), c.promptShown)
      << options.toStdString() << ": " << between.join(QLatin1Char('|')).toStdString();
  }
}

// A text sent for execution goes to the macro parser, which submits what a
// blank, a semicolon or ^M ends: a last word without one waits on the
// command line (the next line of the script takes its place), and a
// command it names does not run.
TEST_F(CommandEntryRun, ATextSentForExecutionSubmitsOnlyWhatABlankEnds)
{
  struct Case {
    const char* text;
    const char* got;  // what CMDSTR wrote; null: it did not run
  } cases[] = {
    {"^C^CCMDSTR", nullptr}, {"^C^CCMDSTR one ", "one"}, {"CMDSTR", nullptr}, {"CMDSTR two;", "two"},
  };
  QString lines;
  for (const Case& c : cases)
    lines += QStringLiteral("(cmdsendtext \"-\" \"%1\")\n").arg(QLatin1String(c.text));
  lines += QStringLiteral("(princ \"END\")\n");
  const JxTest::RunResult r = runWithAddIn(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("[CMDSTR got")), 2) << r.describe();
  for (const Case& c : cases)
    if (c.got)
      EXPECT_TRUE(r.out.contains(QStringLiteral("[CMDSTR got %1]").arg(QLatin1String(c.got)))) << c.text << "\n"
                                                                                               << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("The script ended while a command waited"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("END\"END\""))) << r.describe();
}

// A LISP expression is echoed followed by the blanks and line feeds that
// ended its token (CommandEchoRun shows the script's lines): a token a
// command sends without them is followed at once by what it prints.
TEST_F(CommandEntryRun, ALispTokenSentWithoutALineEndIsEchoedWithoutOne)
{
  const JxTest::RunResult r = runWithAddIn(QStringLiteral("CMDSEND\n(princ 7)\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList out = linesOf(r.out);
  const int echoed = out.indexOf(QStringLiteral("(princ 7)77"));
  ASSERT_GE(echoed, 0) << r.describe();
  EXPECT_EQ(out.value(echoed + 1), QStringLiteral("[CMDSEND returned 5000]")) << r.describe();
}

// A command defined in LISP ends as its function did: cancelled, failed
// (both end the script) or normally (the script goes on).
TEST_F(CommandEntryRun, ALispDefinedCommandEndsAsItsFunctionDid)
{
  struct Case {
    const char* function;
    const char* answer;
    bool scriptEnds;
  } cases[] = {
    {"(defun c:lc () (getpoint \"Where: \"))", "^C", true},
    {"(defun c:lc () (car 1))", "", true},
    {"(defun c:lc () (getpoint \"Where: \"))", "3,4", false},
  };
  for (const Case& c : cases) {
    const QString script = QString::fromUtf8(c.function) + QStringLiteral("\nlc\n") +
                           (*c.answer ? QString::fromUtf8(c.answer) + QLatin1Char('\n') : QString()) +
                           QStringLiteral("(princ \"NEXT-LINE\")\n");
    const JxTest::RunResult r = run.runScript(drawing, script, 60000);
    ASSERT_FALSE(r.timedOut || r.signal) << r.describe();
    EXPECT_EQ(r.exitCode, c.scriptEnds ? 3 : 0) << script.toStdString() << "\n" << r.describe();
    EXPECT_EQ(r.out.contains(QStringLiteral("NEXT-LINE")), !c.scriptEnds) << script.toStdString() << "\n" << r.describe();
    EXPECT_EQ(r.out.contains(QLatin1String(kStopped)), c.scriptEnds) << r.describe();
  }
}

// A command that runs inside another token has a parser of its own that
// holds only its name: its prompts read the script's next lines. After
// _REPEAT each repetition takes the next line; the cancel that ends the
// repetition ends it for good (one cancel message, not one per remaining
// depth), and the script goes on after it.
TEST_F(CommandEntryRun, ACommandRunInsideAnotherTokenReadsTheScriptsLines)
{
  const JxTest::RunResult r = runWithAddIn(QStringLiteral("_REPEAT\nCMDSTR\none\ntwo\nthree\n^C\n"
                                                          "(princ \"AFTER-REPEAT\")\n"
                                                          "CMDSEND\n_LINE\n0,0\n10,0\n\n"
                                                          "CMDSEND\nCMDSTR\nfour\n"
                                                          "_QSAVE\n"
                                                          "_REPEAT\nCMDSTR\nfive\n"));
  ASSERT_FALSE(r.timedOut || r.signal) << r.describe();
  const QStringList out = linesOf(r.out);
  for (const char* line : {"[CMDSTR got one]", "[CMDSTR got two]", "[CMDSTR got three]", "[CMDSTR got four]",
                           "[CMDSTR got five]"})
    EXPECT_EQ(out.filter(QLatin1String(line)).size(), 1) << line << "\n" << r.describe();
  EXPECT_TRUE(out.contains(QStringLiteral("AFTER-REPEAT\"AFTER-REPEAT\""))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Exceeded maximum command stack depth"))) << r.describe();
  // The last repetition waits when the script has ended: cancelled once.
  EXPECT_EQ(r.out.count(QStringLiteral("The script ended while a command waited for input")), 1) << r.describe();
  EXPECT_EQ(savedLines().toStdString(), "0,0-10,0") << r.describe();
}

// Every drawing has the seven named histories; a name never added has none.
TEST_F(CommandEntryRun, ADrawingHasEveryNamedHistory)
{
  const JxTest::RunResult r = runWithAddIn(QStringLiteral("(cmdhistories)\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(linesOf(r.out).contains(QStringLiteral(
    "(\"VERTEXMARKER\" \"CCS\" \"REFEDIT\" \"REFEDITUNDO\" \"FINDFILEDATA\" \"LASTDIM\" \"AUTOSAVE\")")))
    << r.describe();
}

// PREVCMD is the newest name of the drawing's command names: the loading
// of the script, as the commands a script runs are not recorded.
TEST_F(CommandEntryRun, PrevcmdIsTheNewestRecordedCommandName)
{
  const JxTest::RunResult r =
    run.runScript(drawing, QStringLiteral("(princ (strcat \"[\" (getvar \"PREVCMD\") \"]\"))\n"
                                          "_LINE\n0,0\n5,5\n\n"
                                          "(princ (strcat \"[\" (getvar \"PREVCMD\") \"]\"))\n"),
                  60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("[LOADSCRIPT]\"[LOADSCRIPT]\"")), 2) << r.describe();
}

// DIESEL's GETENV in a menu macro reads any name of the environment: its
// value, nothing for a name without one, the overflow mark for a value of
// 236 characters or more.
TEST_F(CommandEntryRun, DieselGetenvReadsTheEnvironment)
{
  run.env().insert(QStringLiteral("TESS_GETENV_TEXT"), QStringLiteral("hello env"));
  run.env().remove(QStringLiteral("TESS_GETENV_NONE"));
  run.env().insert(QStringLiteral("TESS_GETENV_LONG"), QString(240, QLatin1Char('l')));
  run.env().insert(QStringLiteral("TESS_GETENV_SHORT"), QString(200, QLatin1Char('s')));
  struct Case {
    const char* name;
    QString output;
  } cases[] = {
    {"TESS_GETENV_TEXT", QStringLiteral("[hello env]")},
    {"TESS_GETENV_NONE", QStringLiteral("[]")},
    {"TESS_GETENV_LONG", QStringLiteral("[ $(++)")},
    {"TESS_GETENV_SHORT", QStringLiteral("[") + QString(200, QLatin1Char('s')) + QStringLiteral("]")},
  };
  QString lines = QStringLiteral("(setvar \"MENUECHO\" 8)\n");
  for (const Case& c : cases)
    lines += QStringLiteral("(cmdsendtext \"-\" \"$M=[$(getenv,%1)]\")\n").arg(QLatin1String(c.name));
  const JxTest::RunResult r = runWithAddIn(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList out = linesOf(r.out);
  for (const Case& c : cases) {
    const int input = out.indexOf(QStringLiteral("[$(getenv,%1)]").arg(QLatin1String(c.name)));
    ASSERT_GE(input, 0) << c.name << "\n" << r.describe();
    ASSERT_LT(input + 2, out.size()) << r.describe();
    EXPECT_EQ(out.at(input + 1), QStringLiteral("$M= output:")) << r.describe();
    // The evaluated text, then the macro's own echo of it on the same line.
    EXPECT_TRUE(out.at(input + 2).startsWith(c.output)) << c.name << ": " << out.at(input + 2).toStdString();
  }
}

} // namespace
