// The program run headless with a -b script, as a user automating it sees
// its output: each LISP expression as typed with the blank or line end that
// ended it, then what it printed and its value, blanks and all, and each
// answer of a prompt written once after its prompt, runs of blanks kept in
// what runs and in what is written.
#include "JxProgramRun.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

class CommandEchoRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(run.valid()); }

  // A drawing of one line that ezdxf wrote.
  QString makeDrawing()
  {
    const QString path = run.filePath(QStringLiteral("plan.dxf"));
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\n"
                              "doc.modelspace().add_line((0, 0), (1, 1))\ndoc.saveas(sys.argv[1])\n"),
               {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return path;
  }
  static QStringList linesOf(const QString& out)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    return kept;
  }

  JxTest::ProgramRun run;
};

TEST_F(CommandEchoRun, EachExpressionIsEchoedWithTheTextThatEndedItThenItsValue)
{
  const JxTest::RunResult r = run.runScript(makeDrawing(), QStringLiteral("(getvar \"CTAB\")\n"
                                                                          "(getvar\"CTAB\")\n"
                                                                          "(setq x nil) (setq y (+ 1 2))\n"
                                                                          "(princ \"x y\")\n"
                                                                          "(setq z nil)\n"
                                                                          "_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  const QStringList expected{QStringLiteral("(getvar \"CTAB\")"), QStringLiteral("\"Model\""),
                             QStringLiteral("(getvar\"CTAB\")"), QStringLiteral("\"Model\""),
                             // The blank that ended the first token of the
                             // line follows it, then its value.
                             QStringLiteral("(setq x nil) nil"),
                             QStringLiteral("(setq y (+ 1 2))"), QStringLiteral("3"),
                             QStringLiteral("(princ \"x y\")"), QStringLiteral("x y\"x y\""),
                             QStringLiteral("(setq z nil)"), QStringLiteral("nil"),
                             QStringLiteral("_QSAVE")};
  const int first = lines.indexOf(expected.first());
  ASSERT_GE(first, 0) << r.describe();
  EXPECT_EQ(lines.mid(first, expected.size()).join(QLatin1Char('\n')).toStdString(),
            expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(CommandEchoRun, EachAnswerOfAPromptIsWrittenOnce)
{
  const QString drawing = makeDrawing();
  const JxTest::RunResult r =
    run.runScript(drawing, QStringLiteral("_LINE\n1000,1000\n2000,2000\n\n(getstring \"Name: \")\nabc\n_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  EXPECT_EQ(lines.filter(QStringLiteral("1000,1000")), QStringList{QStringLiteral("Specify first point: 1000,1000")})
    << r.describe();
  EXPECT_EQ(lines.filter(QStringLiteral("2000,2000")),
            QStringList{QStringLiteral("Specify next point or [Undo]: 2000,2000")})
    << r.describe();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Name: » abc"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("\"abc\""))) << r.describe();
  const QString saved =
    run.python(QStringLiteral("import sys, ezdxf\nfor l in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE'):\n"
                              "  print('%g,%g %g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y))\n"),
               {drawing});
  EXPECT_TRUE(saved.contains(QStringLiteral("1000,1000 2000,2000"))) << saved.toStdString();
}

// Blanks in a script's LISP text reach the engine as written (a string of
// them keeps its length and goes into the drawing so), and what the run
// writes shows them: the echo of the expression, what it printed and its
// value, and a prompt's own text.
TEST_F(CommandEchoRun, RunsOfBlanksAreKeptInWhatRunsAndInWhatIsWritten)
{
  const QString drawing = makeDrawing();
  const JxTest::RunResult r = run.runScript(
    drawing, QStringLiteral("(princ (strcat \"\\nLEN=\" (itoa (strlen \"a  b\"))))\n"
                            "(entmake (list (cons 0 \"TEXT\") (cons 10 (list 0.0 0.0 0.0)) (cons 40 1.0) "
                            "(cons 1 \"a  b   c\")))\n"
                            "(princ \"[x  y   z]\")\n"
                            "(getstring \"Name   here: \")\nabc\n"
                            "_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  EXPECT_TRUE(lines.contains(QStringLiteral("LEN=4\"\\nLEN=4\""))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("(princ \"[x  y   z]\")"))) << r.describe();
  EXPECT_TRUE(lines.contains(QStringLiteral("[x  y   z]\"[x  y   z]\""))) << r.describe();
  EXPECT_FALSE(lines.filter(QStringLiteral("(cons 1 \"a  b   c\")")).isEmpty()) << r.describe();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Name   here: \u00bb abc"))) << r.describe();
  const QString saved =
    run.python(QStringLiteral("import sys, ezdxf\nfor t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
                              "  print('[' + t.dxf.text + ']')\n"),
               {drawing});
  EXPECT_EQ(saved.trimmed().toStdString(), "[a  b   c]");
}

// A command that keeps its own name off the command line (the harness's
// JXATF_TR, run with TESS_ATF=1) keeps it off for its own run only: every
// later line of the script is echoed as before it, a LISP expression as
// typed and a command's name.
TEST_F(CommandEchoRun, ACommandThatHidesItsNameHidesItForItsOwnRunOnly)
{
  run.env().insert(QStringLiteral("TESS_ATF"), QStringLiteral("1"));
  const JxTest::RunResult r = run.runScript(makeDrawing(), QStringLiteral("(princ \"before\")\n"
                                                                          "JXATF_TR\n"
                                                                          "(princ \"after\")\n"
                                                                          "_LINE\n0,0\n1,1\n\n"
                                                                          "(getvar \"CMDECHO\")\n"
                                                                          "JXATF_TR\n"
                                                                          "(princ \"again\")\n"
                                                                          "_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = linesOf(r.out);
  EXPECT_TRUE(QFile::exists(run.filePath(QStringLiteral("jxatf_tr.png")))) << "JXATF_TR did not run\n" << r.describe();
  EXPECT_TRUE(lines.filter(QStringLiteral("JXATF_TR")).isEmpty()) << r.describe();
  for (const char* echoed : {"(princ \"before\")", "(princ \"after\")", "_LINE", "(getvar \"CMDECHO\")",
                             "(princ \"again\")", "_QSAVE"})
    EXPECT_TRUE(lines.contains(QLatin1String(echoed))) << echoed << " is not echoed\n" << r.describe();
  EXPECT_EQ(lines.filter(QStringLiteral("Specify first point: 0,0")).size(), 1) << r.describe();
}

} // namespace
