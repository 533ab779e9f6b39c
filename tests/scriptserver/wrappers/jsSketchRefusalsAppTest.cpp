// Refusals over the wire that leave the drawing as it was: the real program,
// headless with a drawing, its script server add-in, and a Python client
// (e2e_sketch_refusals_client.py). The sketch manager's edits that take
// their entities whole are sent a line with a released reference; the math
// utility and a plane are given a normal without length; a removed sheet's
// manager and a rich line of a style the drawing lacks are refused. The
// saved drawing is read back with ezdxf.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

// Runs the client in the mode given against the program with a new drawing;
// the drawing the client saves, when it saves one, is at saved.
void runClient(JxTest::ProgramRun& run, QString const& mode, QString const& saved)
{
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);
  if (::testing::Test::HasFatalFailure())
    return;
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_sketch_refusals_client.py"),
           addin.clientArguments() + QStringList{mode, saved}, 120000);
  // "ExitApplication" ends the program once its reply is out.
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

TEST(jsSketchRefusalsApp, AnEditGivenAReleasedReferenceAmongItsEntitiesChangesNothing)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString saved = run.home() + QStringLiteral("/refusals.dxf");
  runClient(run, QStringLiteral("lists"), saved);
  if (HasFatalFailure())
    return;
  // Three lines and nothing else: no copy, pattern or mirror was made and
  // none erased; the first line where the last move alone put it.
  const JxTest::RunResult read = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"),
     QStringLiteral("import ezdxf, sys\n"
                    "doc = ezdxf.readfile(sys.argv[1])\n"
                    "lines = sorted((tuple(e.dxf.start), tuple(e.dxf.end)) for e in doc.modelspace())\n"
                    "print(lines)\n"
                    "sys.exit(0 if lines == [((0, 2, 0), (10, 2, 0)), ((0, 5, 0), (10, 5, 0)), ((20, 0, 0), (30, 0, 0))]"
                    " and all(e.dxftype() == 'LINE' for e in doc.modelspace()) else 1)\n"),
     saved},
    60000);
  EXPECT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();
}

TEST(jsSketchRefusalsApp, ANormalWithoutLengthMakesNoPlaneAndChangesNone)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  runClient(run, QStringLiteral("planes"), QString());
}

// Reads the saved drawing back with ezdxf through the script given, which
// exits 0 when the drawing is as expected and prints what it found.
void readBack(JxTest::ProgramRun& run, QString const& saved, QString const& script)
{
  const JxTest::RunResult read =
    run.runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, saved}, 60000);
  EXPECT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();
}

TEST(jsSketchRefusalsApp, ARemovedSheetsManagerDrawsNowhereWhileTheModelAndALiveSheetDraw)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString saved = run.home() + QStringLiteral("/gonesheet.dxf");
  runClient(run, QStringLiteral("gonesheet"), saved);
  if (HasFatalFailure())
    return;
  // No sheet "GONE"; nothing but viewports on "Layout1"; the live sheet
  // holds its one line and the model its own.
  readBack(run, saved,
           QStringLiteral("import ezdxf, sys\n"
                          "doc = ezdxf.readfile(sys.argv[1])\n"
                          "def drawn(layout):\n"
                          "    return sorted((e.dxftype(), tuple(e.dxf.start), tuple(e.dxf.end)) if e.dxftype() == 'LINE'\n"
                          "                  else (e.dxftype(),) for e in layout if e.dxftype() != 'VIEWPORT')\n"
                          "names = sorted(doc.layouts.names())\n"
                          "found = {n: drawn(doc.layouts.get(n)) for n in names}\n"
                          "print(found)\n"
                          "ok = names == ['KEPT', 'Layout1', 'Model']\n"
                          "ok = ok and found.get('Layout1') == []\n"
                          "ok = ok and found.get('KEPT') == [('LINE', (1, 1, 0), (2, 2, 0))]\n"
                          "ok = ok and found.get('Model') == [('LINE', (5, 5, 0), (6, 6, 0))]\n"
                          "sys.exit(0 if ok else 1)\n"));
}

TEST(jsSketchRefusalsApp, ARichLineOfAStyleTheDrawingLacksIsRefused)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString saved = run.home() + QStringLiteral("/richstyle.dxf");
  runClient(run, QStringLiteral("richstyle"), saved);
  if (HasFatalFailure())
    return;
  // One multiline, of the style "Standard": none without a style.
  readBack(run, saved,
           QStringLiteral("import ezdxf, sys\n"
                          "doc = ezdxf.readfile(sys.argv[1])\n"
                          "lines = [(e.dxf.get('style_name', ''), e.dxf.get('style_handle', '')) for e in doc.modelspace().query('MLINE')]\n"
                          "print(lines)\n"
                          "style = doc.mline_styles.get('Standard')\n"
                          "sys.exit(0 if style is not None and lines == [('Standard', style.dxf.handle)] else 1)\n"));
}

} // namespace
