// Erased dimensions over the wire: the real program, headless with a new
// drawing, its script server add-in, and a Python client
// (e2e_erased_dimensions_client.py) that inserts a dimension of every kind,
// erases each through its general view and asks every reader again.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsErasedDimensionsApp, EveryKindReadsItsStoredValuesOnceErased)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString home = run.home();
  const AddinSetup addin(run);
  const QString drawing = home + QStringLiteral("/empty.dxf");
  newDrawing(run, drawing);
  if (HasFatalFailure())
    return;
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_erased_dimensions_client.py"),
           addin.clientArguments(), 120000);
  // "ExitApplication" ends the program once its reply is out.
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  EXPECT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << ended.describe();
}

} // namespace
