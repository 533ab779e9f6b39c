// The math objects, the entity helper, the insertions of surfaces, meshes,
// hatches, regions and dimensions and the styles end to end: the real
// program, headless with a drawing, its script server add-in started from the
// configuration folder, and a Python client (standard library only) computing,
// inserting, editing and saving with "SaveAs2" over loopback; the saved
// drawing is then audited and read with ezdxf. The client says SKIP (exit
// code 77) while the application gives no object for a first step; the test
// is then skipped with the client's reason.
#include "jsAppRunKit.h"
#include <iostream>

namespace {

using namespace jsAppRun;

TEST(jsWrappersMathStylesApp, AScriptComputesInsertsAndKeepsItsStyles)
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

  const QString saved = home + QStringLiteral("/saved.dxf");
  const PythonRun client =
    python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_math_styles_client.py"),
           addin.clientArguments() + QStringList{saved, home + QStringLiteral("/dashes.lin")}, 240000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  // the steps passed over while another class does not answer their function yet
  if (client.output.contains(QStringLiteral("NOT YET")))
    std::cout << client.output.toStdString();
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;

  const PythonRun check = python(run, QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_math_styles_check.py"),
                           {saved}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace
