// The script wrappers end to end: the real program, headless with a drawing,
// its script server add-in started from the configuration folder, and a
// Python client (standard library only) drawing, reading back and saving
// over loopback; the saved drawing is then read with ezdxf. The client says
// SKIP (exit code 77) while a step's object isn't given by the application
// yet; the test is then skipped with the client's reason.
#include "jsAppRunKit.h"

namespace {

using namespace jsAppRun;

TEST(jsWrappersApp, AScriptDrawsReadsBackAndSavesADrawing)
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

  const PythonRun client = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_client.py"),
                            addin.clientArguments(), 240000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_check_drawing.py"),
                           {drawing}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace
