// Records that their managers take out of the drawing while script objects
// still refer to them, and the drawing's layer "0", end to end: the real
// program, headless with a new drawing, its script server add-in started
// from the configuration folder, and a Python client over loopback. The
// client says SKIP (exit code 77) while the application gives no object for
// a first step; the test is then skipped with the client's reason.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

// The client's run in a mode against the program with a new drawing.
void runClient(QString const& mode)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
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
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_removed_styles_client.py"),
           addin.clientArguments() + QStringList{mode, home + QStringLiteral("/gone.lin")}, 120000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

// Line, rich line, text, table and dimension styles, layers and named
// coordinate systems: once the manager removed the record, every script
// object of it answers gone (the empty text for "Rename", the name and the
// handle), while other records' objects and a record made anew under the
// freed name answer as live.
TEST(jsRemovedStylesApp, ObjectsOfARemovedRecordAnswerGone)
{
  runClient(QStringLiteral("removed"));
}

// Layer "0" refuses a new name and stays; another layer is not renamed to
// "0" but to a free name.
TEST(jsRemovedStylesApp, LayerZeroKeepsItsName)
{
  runClient(QStringLiteral("layerzero"));
}

} // namespace
