// The client layer of the application, document and service classes over the
// wire: the real program, headless with a drawing, its script server add-in,
// and a Python client calling their operations with wrong argument types,
// released objects and objects of another class; the drawing it saves is
// read back with ezdxf.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsWrappersClientLayerApp, ServiceObjectsAnswerWrongReleasedAndForeignArgumentsAndTheDrawingReadsBack)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);

  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);

  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_client_layer.py"),
           addin.clientArguments() + QStringList{drawing}, 240000);
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const JxTest::RunResult read = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"),
     QStringLiteral("import ezdxf, sys\n"
                    "doc = ezdxf.readfile(sys.argv[1])\n"
                    "kinds = sorted(e.dxftype() for e in doc.modelspace())\n"
                    "views = sorted(v.dxf.name for v in doc.views)\n"
                    "systems = sorted(u.dxf.name for u in doc.ucs)\n"
                    "print(kinds, views, systems)\n"
                    "sys.exit(0 if (kinds, views, systems) == (['CIRCLE', 'LINE', 'LINE'], ['V2'], ['U1']) else 1)\n"),
     drawing},
    60000);
  EXPECT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();
}

} // namespace
