// VIEWPORT's polygonal viewports, headless on a drawing ezdxf wrote: the
// points given make a closed polyline on the sheet that clips a new
// viewport over its extents; too few points, or points that make no area,
// make nothing. ezdxf reads and audits the saved drawing. MODELMODE,
// SHEETMODE and ACTIVATEVIEWPORT set CVPORT, and LINE draws into the model
// or onto the sheet as they say.
#include "JxProgramRun.h"
#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(ViewportCommandRun, APolygonClipsTheNewViewportAndTooFewPointsMakeNone)
{
  struct Case
  {
    const char* what;
    const char* points; // the input after "_P", a line each
    const char* expected; // what ezdxf reads of the sheet
  } cases[] = {
      {"four points, closed", "20,20\n120,20\n120,90\n20,90\n_C\n",
       "clipped 1 outline 4 closed 1 centre 70.0 55.0 size 100.0 70.0"},
      {"three points, ended by an empty input", "0,0\n50,0\n25,40\n\n",
       "clipped 1 outline 3 closed 1 centre 25.0 20.0 size 50.0 40.0"},
      {"two points", "0,0\n50,0\n\n", "clipped 0 outline 0"},
      {"points on one line", "0,0\n10,0\n20,0\n\n", "clipped 0 outline 0"},
  };
  for (Case const& c : cases) {
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf, sys\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    const JxTest::RunResult r = run.runScript(
        drawing, QStringLiteral("TILEMODE\n0\n_VIEWPORT\n_P\n%1_QSAVE\n_EXIT\n").arg(QLatin1String(c.points)));
    ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
    JxTest::RunResult read;
    const QString seen = run.python(
        QStringLiteral("import ezdxf, sys\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "assert not doc.audit().has_errors, 'audit'\n"
                       "sheet = doc.layouts.get('Layout1')\n"
                       "outlines = {p.dxf.handle: p for p in sheet.query('LWPOLYLINE')}\n"
                       "clipped = [v for v in sheet.query('VIEWPORT')\n"
                       "           if v.dxf.flags & 65536 and v.dxf.get('clipping_boundary_handle') in outlines]\n"
                       "out = 'clipped %d' % len(clipped)\n"
                       "if clipped:\n"
                       "    v = clipped[0]\n"
                       "    p = outlines[v.dxf.clipping_boundary_handle]\n"
                       "    out += ' outline %d closed %d centre %.1f %.1f size %.1f %.1f' % (len(p), p.closed,\n"
                       "        v.dxf.center.x, v.dxf.center.y, v.dxf.width, v.dxf.height)\n"
                       "else:\n"
                       "    out += ' outline %d' % len(outlines)\n"
                       "print(out)\n"),
        {drawing}, &read);
    EXPECT_TRUE(read.ended() && read.exitCode == 0) << c.what << "\n" << read.describe();
    EXPECT_EQ(seen.trimmed().toStdString(), c.expected) << c.what << "\n" << r.out.toStdString();
    if (QByteArray(c.expected).endsWith("outline 0"))
      EXPECT_TRUE(r.out.contains(QStringLiteral("The points make no area; no viewport is made."))) << c.what;
  }
}

// A sheet of two viewports: on its paper CVPORT is 1; MODELMODE works in
// the model through the first (CVPORT its number), where LINE draws;
// SHEETMODE goes back to the paper, where LINE draws on the sheet;
// ACTIVATEVIEWPORT takes a viewport's number and refuses one the sheet
// lacks.
TEST(ViewportCommandRun, MODELMODEAndSHEETMODEChooseWhereLINEDraws)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "s = doc.layouts.get('Layout1')\n"
                            "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "for n, x in ((2, 80), (3, 220)):\n"
                            "    s.add_viewport(center=(x, 105), size=(100, 100), view_center_point=(0, 0),\n"
                            "                   view_height=100).dxf.id = n\n"
                            "doc.layouts.set_active_layout('Layout1')\n"
                            "doc.header['$TILEMODE'] = 0\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString show = QStringLiteral("(princ (strcat \"CVPORT=\" (itoa (getvar \"CVPORT\")) \"\\n\"))\n");
  const JxTest::RunResult r = run.runScript(
    drawing, show + QStringLiteral("_MODELMODE\n") + show + QStringLiteral("_LINE\n1,1\n5,5\n\n_SHEETMODE\n") + show +
               QStringLiteral("_LINE\n7,7\n9,9\n\n_ACTIVATEVIEWPORT\n3\n") + show +
               QStringLiteral("_ACTIVATEVIEWPORT\n9\n") + show + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList shown;
  for (const QString& line : r.out.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(QLatin1String("CVPORT=")))
      shown << line.trimmed();
  EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), "CVPORT=1 CVPORT=2 CVPORT=1 CVPORT=3 CVPORT=3")
    << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("The sheet has no viewport 9 that is on."))) << r.out.toStdString();
  JxTest::RunResult read;
  const QString seen = run.python(
    QStringLiteral("import ezdxf, sys\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "for name, space in (('model', doc.modelspace()), ('sheet', doc.layouts.get('Layout1'))):\n"
                   "    for l in space.query('LINE'):\n"
                   "        print(name, '%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y))\n"),
    {drawing}, &read);
  EXPECT_TRUE(read.ended() && read.exitCode == 0) << read.describe();
  EXPECT_EQ(seen.trimmed().toStdString(), "model 1,1-5,5\nsheet 7,7-9,9")
    << seen.toStdString() << "\n" << r.out.toStdString();
}

} // namespace
