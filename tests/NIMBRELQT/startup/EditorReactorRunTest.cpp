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
