// The program run headless on a new drawing: the paper limits are those of
// the sheet's paper, and TILEMODE goes between the model and the sheet by
// activating their layouts, so a sheet without a viewport gets one on its
// first activation. The drawing saved is read back with python3-ezdxf.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

QString linesAfter(const QString& output, const QString& prefix)
{
  QStringList found;
  for (const QString& l : output.split(QLatin1Char('\n')))
    if (l.trimmed().startsWith(prefix))
      found << l.trimmed().mid(prefix.size()).section(QLatin1Char('"'), 0, 0);
  return found.join(QLatin1Char('|'));
}

// A new metric drawing's sheet plots on paper of 420 by 297 mm without
// margins: the limits are the paper's, from the origin.
TEST(SheetSpaceRun, PaperLimitsFollowTheSheetsPaper)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString report = QStringLiteral(
    "(princ (strcat \"\\nPLIM=\" (rtos (car (getvar \"PLIMMIN\")) 2 4) \",\" (rtos (cadr (getvar \"PLIMMIN\")) 2 4)"
    " \" \" (rtos (car (getvar \"PLIMMAX\")) 2 4) \",\" (rtos (cadr (getvar \"PLIMMAX\")) 2 4)))\n");
  const JxTest::RunResult r = run.runScript(QString(), report + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(linesAfter(r.out, QStringLiteral("PLIM=")), QStringLiteral("0.0000,0.0000 420.0000,297.0000")) << r.describe();
}

// TILEMODE 0 activates the sheet (CTAB follows), which gets the viewport
// it lacked; TILEMODE 1 activates the model again, and the same value
// twice changes nothing.
TEST(SheetSpaceRun, TilemodeActivatesTheLayouts)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString tab = QStringLiteral("(princ (strcat \"\\nCTAB=\" (getvar \"CTAB\") \" \" (itoa (getvar \"TILEMODE\"))))\n");
  const JxTest::RunResult r = run.runScript(
    QString(), QStringLiteral("_CIRCLE\n0,0\n5\n") + tab + QStringLiteral("TILEMODE\n0\n") + tab +
                 QStringLiteral("TILEMODE\n0\n") + tab + QStringLiteral("TILEMODE\n1\n") + tab +
                 QStringLiteral("_QSAVE\ns\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(linesAfter(r.out, QStringLiteral("CTAB=")), QStringLiteral("Model 1|Layout1 0|Layout1 0|Model 1")) << r.describe();
  JxTest::RunResult py;
  const QString out = run.python(QStringLiteral("import ezdxf, sys\n"
                                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                                "vps = [v for v in doc.layouts.get('Layout1').query('VIEWPORT') if v.dxf.id != 1]\n"
                                                "print(len(vps))\n"),
                                 {run.filePath(QStringLiteral("s.dxf"))}, &py);
  EXPECT_EQ(out.trimmed(), QStringLiteral("1")) << py.describe() << r.describe();
}

} // namespace
