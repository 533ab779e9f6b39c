// VIEWPORT's polygonal viewports, headless on a drawing ezdxf wrote: the
// points given make a closed polyline on the sheet that clips a new
// viewport over its extents; too few points, or points that make no area,
// make nothing. ezdxf reads and audits the saved drawing.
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

} // namespace
