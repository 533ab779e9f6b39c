// A polyline split through the script server of the real program, headless
// with a drawing ezdxf writes, and the user's undo run once: the drawing
// saved afterwards, read by ezdxf, holds each polyline whole again and no
// piece.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

// Old-style polylines, open and closed, and a lightweight one: one undo
// takes the whole split back, whichever form was split.
TEST(jsPolyLineSplitApp, OneUndoTakesTheWholeSplitBack)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString drawing = home + QStringLiteral("/poly.dxf");
  const PythonRun made = python(
    run, QStringLiteral("-c"),
    {QStringLiteral("import ezdxf, sys\n"
                    "doc = ezdxf.new('R2010')\n"
                    "msp = doc.modelspace()\n"
                    "row = lambda y: [(x, y) for x in (0, 10, 20, 30, 40)]\n"
                    "a = msp.add_polyline2d(row(0))\n"
                    "b = msp.add_polyline2d(row(20), close=True)\n"
                    "c = msp.add_lwpolyline(row(40))\n"
                    "doc.saveas(sys.argv[1])\n"
                    "print(a.dxf.handle, b.dxf.handle, c.dxf.handle)\n"),
     drawing},
    60000);
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
  const QStringList handles = made.output.trimmed().split(QLatin1Char(' '));
  ASSERT_EQ(handles.size(), 3) << made.output.toStdString();

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const QString saved = home + QStringLiteral("/saved.dxf");
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_polyline_split_client.py"),
           addin.clientArguments() + QStringList{saved} + handles, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun read = python(
    run, QStringLiteral("-c"),
    {QStringLiteral("import ezdxf, sys\n"
                    "doc = ezdxf.readfile(sys.argv[1])\n"
                    "for e in doc.modelspace().query('POLYLINE LWPOLYLINE'):\n"
                    "    pts = [tuple(p)[:2] for p in (e.points() if e.dxftype() == 'POLYLINE' else e.get_points('xy'))]\n"
                    "    print(e.dxf.handle, int(e.is_closed), ' '.join('%g,%g' % p for p in pts))\n"),
     saved},
    60000);
  ASSERT_EQ(read.exitCode, 0) << read.output.toStdString();
  EXPECT_EQ(read.output.trimmed().toStdString(),
            (handles[0] + QStringLiteral(" 0 0,0 10,0 20,0 30,0 40,0\n") + handles[1] +
             QStringLiteral(" 1 0,20 10,20 20,20 30,20 40,20\n") + handles[2] +
             QStringLiteral(" 0 0,40 10,40 20,40 30,40 40,40"))
              .toStdString());
}

} // namespace
