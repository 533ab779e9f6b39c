// Ortho and polar tracking in a headless run with two drawings open, set
// from LISP: ortho turns polar tracking off, polar tracking turns ortho off
// in both drawings, and the drawings saved at the end say so in an outside
// reader.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

TEST(EditorReactorRun, OrthoAndPolarTrackingSwitchEachOtherOffInBothDrawings)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.useSanitizedProgram();
  // Both come with ortho on, so that ortho off in a saved file is the
  // run's doing.
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "for name in ('a.dxf', 'b.dxf'):\n"
                            "    doc = ezdxf.new('R2010')\n"
                            "    doc.header['$ORTHOMODE'] = 1\n"
                            "    doc.modelspace().add_line((0, 0), (10, 0))\n"
                            "    doc.saveas(name)\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();

  const QString report = QStringLiteral("(strcat \"%1 DYNASNAP=\" (itoa (getvar \"DYNASNAP\")) "
                                        "\" ORTHOMODE=\" (itoa (getvar \"ORTHOMODE\")))\n");
  const QString script = QStringLiteral("(setvar \"DYNASNAP\" 8)\n(setvar \"ORTHOMODE\" 1)\n") + report.arg(QStringLiteral("A1")) +
                         QStringLiteral("_OPEN\n%1\n").arg(run.filePath(QStringLiteral("b.dxf"))) + report.arg(QStringLiteral("B1")) +
                         QStringLiteral("(setvar \"DYNASNAP\" 8)\n") + report.arg(QStringLiteral("B2")) + QStringLiteral("_EXIT\n");
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("a.dxf")), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("A1 DYNASNAP=0 ORTHOMODE=1"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("B1 DYNASNAP=0 ORTHOMODE=1"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("B2 DYNASNAP=8 ORTHOMODE=0"))) << r.describe();

  // Both drawings changed and were saved at the end: ortho off in each.
  const QString saved = run.python(QStringLiteral("import ezdxf\n"
                                                  "for name in ('a.dxf', 'b.dxf'):\n"
                                                  "    doc = ezdxf.readfile(name)\n"
                                                  "    print(name, doc.header.get('$ORTHOMODE'))\n"));
  EXPECT_EQ(saved, QStringLiteral("a.dxf 0\nb.dxf 0\n"));
}

} // namespace

namespace {

// The pre-selection (set by LISP) and the commands run after it in a
// headless run: a command typed at the top level starts with nothing
// pre-selected; one that LISP's command function runs from a typed
// expression stands second on the command stack and keeps it, as do a
// command that takes the pick-first selection (ERASE) and the view
// commands. Each row starts from both lines pre-selected.
TEST(EditorReactorRun, ATopLevelCommandDropsThePreSelectionUnlessItTakesIt)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_line((0, 0), (10, 0))\n"
                            "doc.modelspace().add_line((0, 5), (10, 5))\n"
                            "doc.saveas('p.dxf')\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  struct Row {
    const char* name;
    QStringList lines;
    int kept;  // entities still pre-selected afterwards
    int lines_; // lines left in the drawing
  } rows[] = {
    {"typed LINE", {QStringLiteral("_LINE"), QStringLiteral("20,0"), QStringLiteral("30,0"), QString()}, 0, 3},
    {"LINE run by LISP", {QStringLiteral("(command \"_LINE\" \"20,0\" \"30,0\" \"\")")}, 2, 3},
    {"typed ZOOM", {QStringLiteral("_ZOOM"), QStringLiteral("_E")}, 2, 2},
    {"typed ERASE", {QStringLiteral("_ERASE")}, 0, 0},
  };
  QString script;
  int n = 0;
  for (const Row& row : rows) {
    // Each row on a drawing of its own, both lines pre-selected.
    script += QStringLiteral("(sssetfirst nil nil)\n(if (ssget \"X\") (command \"_ERASE\" (ssget \"X\") \"\"))\n"
                             "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))\n"
                             "(entmake '((0 . \"LINE\") (10 0.0 5.0 0.0) (11 10.0 5.0 0.0)))\n"
                             "(sssetfirst nil (ssget \"X\"))\n");
    script += row.lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    script += QStringLiteral("(progn (princ (strcat \"<row %1 \" (itoa (if (cadr (ssgetfirst)) (sslength (cadr "
                             "(ssgetfirst))) 0)) \" \" (itoa (if (ssget \"X\") (sslength (ssget \"X\")) 0)) \">\")) "
                             "(princ))\n")
                .arg(n++);
  }
  script += QStringLiteral("_EXIT\n");
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("p.dxf")), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  n = 0;
  for (const Row& row : rows) {
    const QString shown = QStringLiteral("<row %1 %2 %3>").arg(n++).arg(row.kept).arg(row.lines_);
    EXPECT_TRUE(r.out.contains(shown)) << row.name << ": " << shown.toStdString() << "\n" << r.describe();
  }
}

} // namespace
