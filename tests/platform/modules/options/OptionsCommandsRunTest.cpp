// LINEWEIGHT answered by a script, as on the command line with FILEDIA 0:
// its options one after the other, a weight that is no standard one
// refused, Enter alone to end; the display switch saved with the drawing
// and taken back by one undo, put back by a redo. ezdxf reads back what the run saved.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

TEST(OptionsCommandsRun, LineweightSetsTheDisplayTheUnitsAndTheDefault)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf\n"
                            "d = ezdxf.new('R2010')\n"
                            "d.header['$LWDISPLAY'] = 0\n"
                            "d.modelspace().add_line((0, 0), (10, 0))\n"
                            "d.saveas('weights.dxf')\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString report = QStringLiteral(
    "(princ (strcat \"\\nLW=\" (itoa (getvar \"LWDISPLAY\")) \",\" (itoa (getvar \"LWUNITS\")) \",\""
    " (itoa (getvar \"LWDEFAULT\")) \"\\n\"))\n");
  const QString script = QStringLiteral("_LINEWEIGHT\n_Display\n_ON\n_Units\n_Millimeters\n_Default\n0.33\n"
                                        "_Default\n0.35\n\n") +
                         report + QStringLiteral("_U\n") + report + QStringLiteral("_REDO\n_QSAVE\n");
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("weights.dxf")), script, 60000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("Enter a lineweight option [Display/Units/Default]:"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("0.33 is no standard lineweight."))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("LW=1,1,35"))) << r.describe();
  // One undo takes back what LINEWEIGHT set, the redo puts it back.
  EXPECT_TRUE(r.out.contains(QLatin1String("Undo LINEWEIGHT"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("LW=0,1,25"))) << r.describe();
  const QString saved = run.python(QStringLiteral("import ezdxf\n"
                                                  "print(ezdxf.readfile('weights.dxf').header.get('$LWDISPLAY'))\n"))
                          .trimmed();
  EXPECT_EQ(saved, QStringLiteral("1")) << r.describe();
}

} // namespace
