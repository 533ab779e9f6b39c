// The program's millisecond timer as the family's libraries reach it: by
// name from an add-in loaded into a headless run, which switches it, resets
// it and asks it through the names it found.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

TEST(TimerRun, AnAddInFindsTheTimerByNameAndWorksIt)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("timer.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("(xload \"%1\")\n(princ (strcat \"\\nTIMER \" (timerrun)))\n_EXIT\n")
                           .arg(QStringLiteral(TS_BIN_DIR "/JxInputTestApp.so"));
  const JxTest::RunResult r = run.runScript(drawing, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("TIMER SetTimer=1 ResetTimer=1 IsTimerSet=1 gl_bTimer=1 gl_Counter=1 "
                                            "off=0 on=1 fresh=0 late=1 again=0")))
    << r.describe();
}
