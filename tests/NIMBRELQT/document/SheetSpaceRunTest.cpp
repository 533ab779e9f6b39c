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

// Sheets made new (typed, and in the form the sheet tabs send) and copied
// have their paper (their viewport number 1) before they are ever shown:
// the drawing saved at once holds it, once, as ezdxf reads it. Shown
// afterwards, also again, a sheet keeps that one viewport: having its
// paper, it is no empty sheet that its first showing gives one.
TEST(SheetSpaceRun, NewAndCopiedSheetsHaveTheirPaperBeforeTheyAreShown)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  // Each sheet but the new drawing's own: its viewport numbers (ezdxf sorts
  // them) and the number of the one ezdxf takes for its main viewport.
  const QString papers = QStringLiteral(
    "import ezdxf, sys\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "out = []\n"
    "for l in doc.layouts:\n"
    "    if l.name in ('Model', 'Layout1'):\n"
    "        continue\n"
    "    main = l.main_viewport()\n"
    "    ids = ','.join(str(v.dxf.id) for v in l.viewports())\n"
    "    out.append('%s:%s:%s' % (l.name, ids, main.dxf.id if main else 'none'))\n"
    "print(' '.join(sorted(out)))\n");
  const QString drawing = run.filePath(QStringLiteral("s.dxf"));
  const JxTest::RunResult made =
    run.runScript(QString(), QStringLiteral("-SHEET\nN\nTyped\n"
                                            "._SHEET_CONTROL\n_NEW\nTabbed\n"
                                            "-SHEET\nC\nTyped\nCopied\n9\n"
                                            "(princ (strcat \"\\nCTAB=\" (getvar \"CTAB\")))\n"
                                            "_QSAVE\ns\n_EXIT\n"));
  ASSERT_TRUE(made.ended()) << made.describe();
  EXPECT_EQ(linesAfter(made.out, QStringLiteral("CTAB=")), QStringLiteral("Model")) << "no sheet was shown";
  JxTest::RunResult read;
  EXPECT_EQ(run.python(papers, {drawing}, &read).trimmed(),
            QStringLiteral("Copied:1:1 Tabbed:1:1 Typed:1:1"))
    << read.describe() << made.describe();

  const QString tab = QStringLiteral("(princ (strcat \"\\nCTAB=\" (getvar \"CTAB\")))\n");
  const JxTest::RunResult shown = run.runScript(
    drawing, QStringLiteral("-SHEET\nS\nTyped\n") + tab + QStringLiteral("-SHEET\nS\nModel\n-SHEET\nS\nTyped\n") + tab +
               QStringLiteral("-SHEET\nS\nCopied\n") + tab + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(shown.ended()) << shown.describe();
  EXPECT_EQ(linesAfter(shown.out, QStringLiteral("CTAB=")), QStringLiteral("Typed|Typed|Copied")) << shown.describe();
  EXPECT_EQ(run.python(papers, {drawing}, &read).trimmed(),
            QStringLiteral("Copied:1:1 Tabbed:1:1 Typed:1:1"))
    << read.describe() << shown.describe();
}

} // namespace

// With LIMCHECK on and the model's limits from (0,0) to (12,9), the
// sheet's paper takes every point (it has no limits to keep to); the model
// worked in through a viewport of the sheet keeps to its limits, and says
// so of a point outside them. The lines drawn are
// read back where they went.
TEST(SheetSpaceRun, ThePaperTakesEveryPointWhileTheModelKeepsItsLimits)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("limits.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.header['$LIMCHECK'] = 1\n"
                            "s = doc.layouts.get('Layout1')\n"
                            "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "s.add_viewport(center=(100, 100), size=(100, 80), view_center_point=(6, 4.5),\n"
                            "               view_height=9).dxf.id = 2\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r = run.runScript(
    drawing, QStringLiteral("(setvar \"LIMMIN\" '(0.0 0.0))\n(setvar \"LIMMAX\" '(12.0 9.0))\nTILEMODE\n0\n"
                            "_LINE\n150,150\n200,180\n\n_MODELMODE\n_LINE\n100,100\n1,1\n11,8\n\n_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Outside drawing boundaries")), 1) << r.out.toStdString();
  JxTest::RunResult read;
  const QString lines = run.python(
    QStringLiteral("import ezdxf, sys\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "for name, space in (('model', doc.modelspace()), ('sheet', doc.layouts.get('Layout1'))):\n"
                   "    for l in space.query('LINE'):\n"
                   "        print(name, '%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y))\n"),
    {drawing}, &read);
  EXPECT_EQ(lines.trimmed().toStdString(), "model 1,1-11,8\nsheet 150,150-200,180") << read.describe() << r.describe();
}
